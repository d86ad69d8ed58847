// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words the pictures and the cut-scenes draw, in the language of the catalog the tool
// was given (--catalog FILE.mo), Finnish without one. Each drawing is its own context in
// the catalog, so a word drawn in two places can fit each of them.
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

// Reads the catalog every later Words() takes its words from; throws when it cannot.
void UseCatalogFile(const std::string& mo_file);

// `finnish`, drawn in `drawing`, in the catalog's language. A word the catalog lacks
// throws: a picture is never drawn half in one language and half in the other.
std::string Words(std::string_view drawing, std::string_view finnish);

// The tools' common arguments: "[--catalog FILE.mo] OUT_DIR"; the folder, or "" when the
// arguments are not those.
std::string CatalogAndFolder(int argc, char** argv);
// The same with any number of folders after the catalog: the folders given, in order.
std::vector<std::string> CatalogAndFolders(int argc, char** argv);

}  // namespace pictures
