// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the three pictures of the main menu as NAME.pal and NAME.kuv into a folder, and
// where a second folder is given their words as NAME.txt into it (for the terminal):
//   mkpictures OUT_DIR [WORDS_DIR]
#include <iostream>
#include <string>

#include "pictures/picture_files.h"
#include "pictures/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: mkpictures OUT_DIR [WORDS_DIR]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const std::string words_dir = argc == 3 ? argv[2] : "";
  struct Named {
    const char* name;
    pictures::Canvas (*draw)();
  };
  const Named all[] = {{"menu", pictures::MenuPicture},
                       {"info", pictures::InfoPicture},
                       {"story", pictures::StoryPicture}};
  try {
    for (const Named& picture : all) {
      pictures::Canvas canvas = picture.draw();
      pictures::WritePalette(dir + "/" + picture.name + ".pal", canvas.palette);
      pictures::WriteMemoryImage(dir + "/" + picture.name + ".kuv", canvas);
      if (!words_dir.empty()) pictures::WriteWords(words_dir + "/" + picture.name + ".txt", canvas);
    }
  } catch (const std::exception& e) {
    std::cerr << "mkpictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
