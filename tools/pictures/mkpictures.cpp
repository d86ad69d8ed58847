// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the three pictures of the main menu as NAME.pal and NAME.kuv into a folder, their
// words in the catalog's language (Finnish without one), and where a second folder is given
// the place of those words as NAME.txt into it (for the terminal):
//   mkpictures [--catalog LANG.mo] OUT_DIR [WORDS_DIR]
#include <iostream>
#include <string>
#include <vector>

#include "pictures/picture_files.h"
#include "pictures/pictures.h"
#include "pictures/words.h"

int main(int argc, char** argv) {
  struct Named {
    const char* name;
    pictures::Canvas (*draw)();
  };
  const Named all[] = {{"menu", pictures::MenuPicture},
                       {"info", pictures::InfoPicture},
                       {"story", pictures::StoryPicture}};
  try {
    const std::vector<std::string> folders = pictures::CatalogAndFolders(argc, argv);
    if (folders.empty() || folders.size() > 2) {
      std::cerr << "usage: mkpictures [--catalog LANG.mo] OUT_DIR [WORDS_DIR]\n";
      return 2;
    }
    const std::string& dir = folders[0];
    const std::string words_dir = folders.size() == 2 ? folders[1] : "";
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
