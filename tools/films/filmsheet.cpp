// Lays every n-th frame of a cut-scene side by side in one PNG, for looking the film over:
//   filmsheet FILE.anm OUT.png [EVERY [FROM [COUNT]]]
// FILE is one of the game's names (intro.anm); EVERY defaults to 5, FROM to frame 0.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <iostream>
#include <string>

#include "films/films.h"
#include "toolkit/png_image.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 6) {
    std::cerr << "usage: filmsheet FILE.anm OUT.png [EVERY [FROM [COUNT]]]\n";
    return 2;
  }
  int every = std::max(1, argc > 3 ? std::stoi(argv[3]) : 5);
  int from = std::max(0, argc > 4 ? std::stoi(argv[4]) : 0);
  int count = argc > 5 ? std::stoi(argv[5]) : 1 << 30;
  try {
    for (auto make : films::kAllFilms) {
      films::Film film = make();
      if (std::strcmp(film.file, argv[1]) != 0) continue;
      constexpr int kColumns = 4, kW = pictures::Canvas::kWidth, kH = pictures::Canvas::kHeight;
      int available = static_cast<int>(film.frames.size()) - from;
      int shown = std::min(count, std::max(0, (available + every - 1) / every));
      if (shown == 0) throw std::runtime_error("no frames there");
      int columns = std::min(kColumns, shown);
      int rows = (shown + kColumns - 1) / kColumns;
      tools::RgbImage sheet(columns * (kW + 2), rows * (kH + 2));
      for (int n = 0; n < shown; ++n) {
        const pictures::Canvas& c = film.frames[from + n * every];
        int ox = (n % kColumns) * (kW + 2), oy = (n / kColumns) * (kH + 2);
        for (int y = 0; y < kH; ++y) {
          for (int x = 0; x < kW; ++x) {
            const pictures::Rgb& rgb = c.palette[c.At(x, y)];
            sheet.Set(ox + x, oy + y, static_cast<uint8_t>(rgb.r * 255 / 63),
                      static_cast<uint8_t>(rgb.g * 255 / 63), static_cast<uint8_t>(rgb.b * 255 / 63));
          }
        }
      }
      tools::WritePng(argv[2], sheet);
      std::cout << film.file << ": " << film.frames.size() << " frames of " << film.frame_ms
                << " ms\n";
      return 0;
    }
    std::cerr << "filmsheet: no film called " << argv[1] << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "filmsheet: " << e.what() << "\n";
    return 1;
  }
}
