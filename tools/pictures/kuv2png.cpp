// Shows a picture pair as a PNG: kuv2png BASE OUT.png [SCALE] reads BASE.pal and BASE.kuv.
#include <iostream>
#include <stdexcept>
#include <string>

#include "pictures/picture_files.h"
#include "toolkit/png_image.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: kuv2png BASE OUT.png [SCALE]   (reads BASE.pal and BASE.kuv)\n";
    return 2;
  }
  try {
    pictures::Canvas canvas;
    pictures::ReadPicture(argv[1], canvas);
    int scale = argc == 4 ? std::stoi(argv[3]) : 1;
    if (scale < 1 || scale > 8) throw std::runtime_error("SCALE is 1 to 8");
    tools::RgbImage image(pictures::Canvas::kWidth * scale, pictures::Canvas::kHeight * scale);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const pictures::Rgb& c = canvas.palette[canvas.At(x / scale, y / scale)];
        // 6-bit DAC components to 8 bits, as the card's converter spreads them.
        image.Set(x, y, static_cast<uint8_t>(c.r * 255 / 63), static_cast<uint8_t>(c.g * 255 / 63),
                  static_cast<uint8_t>(c.b * 255 / 63));
      }
    }
    tools::WritePng(argv[2], image);
  } catch (const std::exception& e) {
    std::cerr << "kuv2png: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
