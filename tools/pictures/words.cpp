// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/words.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/catalog.h"

namespace pictures {
namespace {

// Hands the drawings their words from one catalog shared by the whole program. It is null until
// UseCatalogFile loads one, and Words then returns the Finnish it was given. CatalogAndFolders
// loads it while reading the arguments, so a tool has to call that before it draws.
std::unique_ptr<texts::Catalog> g_catalog;

}  // namespace

void UseCatalogFile(const std::string& mo_file) {
  std::ifstream in(mo_file, std::ios::binary);
  if (!in) throw std::runtime_error(mo_file + ": cannot open");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  std::optional<texts::Catalog> catalog = texts::Catalog::Read(bytes, error);
  if (!catalog) throw std::runtime_error(mo_file + ": " + error);
  // Replaced only once the new file has been read and parsed, so a throw above leaves the earlier
  // catalog in use.
  g_catalog = std::make_unique<texts::Catalog>(std::move(*catalog));
}

std::string Words(std::string_view drawing, std::string_view finnish) {
  if (!g_catalog) return std::string(finnish);
  const std::string* words = g_catalog->Find(drawing, finnish);
  if (!words) throw std::runtime_error("no translation of \"" + std::string(finnish) + "\" in " + std::string(drawing));
  return *words;
}

std::vector<std::string> CatalogAndFolders(int argc, char** argv) {
  int first = 1;
  if (argc >= 3 && std::string(argv[1]) == "--catalog") {
    UseCatalogFile(argv[2]);
    first = 3;
  }
  return std::vector<std::string>(argv + first, argv + argc);
}

std::string CatalogAndFolder(int argc, char** argv) {
  std::vector<std::string> folders = CatalogAndFolders(argc, argv);
  // Two or more folders give "" just as none does, though a catalog named before them is loaded by
  // then.
  return folders.size() == 1 ? folders[0] : "";
}

}  // namespace pictures
