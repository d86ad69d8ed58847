// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the three pictures of the main menu as NAME.pal and NAME.kuv into a folder, their
// words in the catalog's language (Finnish without one):
//   mkpictures [--catalog LANG.mo] OUT_DIR
#include <iostream>
#include <string>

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
    const std::string dir = pictures::CatalogAndFolder(argc, argv);
    if (dir.empty()) {
      std::cerr << "usage: mkpictures [--catalog LANG.mo] OUT_DIR\n";
      return 2;
    }
    for (const Named& picture : all) {
      pictures::Canvas canvas = picture.draw();
      pictures::WritePalette(dir + "/" + picture.name + ".pal", canvas.palette);
      pictures::WriteMemoryImage(dir + "/" + picture.name + ".kuv", canvas);
    }
  } catch (const std::exception& e) {
    std::cerr << "mkpictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
