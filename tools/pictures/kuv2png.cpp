// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a picture pair as a PNG: kuv2png BASE OUT.png [SCALE|4:3] reads BASE.pal and BASE.kuv.
// SCALE repeats each pixel SCALE times; 4:3 shows the picture at 640x480 as the monitor does.
#include <iostream>
#include <stdexcept>
#include <string>

#include "pictures/picture_files.h"
#include "toolkit/canvas_image.h"
#include "toolkit/display_image.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: kuv2png BASE OUT.png [SCALE|4:3]   (reads BASE.pal and BASE.kuv)\n";
    return 2;
  }
  try {
    pictures::Canvas canvas;
    pictures::ReadPicture(argv[1], canvas);
    const tools::RgbImage picture = tools::CanvasImage(canvas);
    const std::string how = argc == 4 ? argv[3] : "1";
    if (how == "4:3") {
      tools::WritePng(argv[2], tools::AsDisplayed(picture));
      return 0;
    }
    int scale = std::stoi(how);
    if (scale < 1 || scale > 8) throw std::runtime_error("SCALE is 1 to 8, or 4:3");
    tools::RgbImage image(picture.width * scale, picture.height * scale);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = &picture.rgb[(static_cast<size_t>(y / scale) * picture.width + x / scale) * 3];
        image.Set(x, y, p[0], p[1], p[2]);
      }
    }
    tools::WritePng(argv[2], image);
  } catch (const std::exception& e) {
    std::cerr << "kuv2png: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
