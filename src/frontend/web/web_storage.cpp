// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/web/web_storage.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "frontend/web/page_calls.h"

namespace frontend {
namespace {

// A string the page made with malloc, freed when it goes.
using PageString = std::unique_ptr<char, decltype(&std::free)>;

// Null may come in: the pointer is then empty and frees nothing.
PageString Take(char* text) { return PageString(text, &std::free); }

}  // namespace

std::vector<std::string> WebStorage::List() {
  std::vector<std::string> names;
  PageString list = Take(tolvio2_storage_list());
  // `rest` looks into the buffer that `list` owns, so `list` has to outlive the loop; the names
  // are copies.
  std::string_view rest = list ? list.get() : "";
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) end = rest.size();
    if (end > 0) names.emplace_back(rest.substr(0, end));
    // The last name may lack a newline: for "ab", end + 1 is 3 and is cut to 2.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return names;
}

// A missing item also loses its remembered copy, so that a later Append cannot write old text
// back. An empty item is still a value, not nullopt.
std::optional<std::string> WebStorage::Read(std::string_view name, std::string&) {
  PageString text = Take(tolvio2_storage_read(std::string(name).c_str()));
  if (!text) {
    known_.erase(std::string(name));
    return std::nullopt;
  }
  return known_[std::string(name)] = text.get();
}

// Null from the page means success, a string is the reason for failure. known_ changes only after
// success, so Append never builds on text that was refused.
bool WebStorage::Replace(std::string_view name, std::string_view contents, std::string& error) {
  PageString problem = Take(tolvio2_storage_write(std::string(name).c_str(), std::string(contents).c_str()));
  if (problem) {
    error = "cannot write " + std::string(name) + ": " + problem.get();
    return false;
  }
  known_[std::string(name)] = contents;
  return true;
}

// False with `taken` set means the name is in use; false without it means the write failed.
bool WebStorage::Create(std::string_view name, std::string_view contents, std::string& error, bool& taken) {
  PageString there = Take(tolvio2_storage_read(std::string(name).c_str()));
  taken = there != nullptr;
  if (taken) {
    error = std::string(name) + " is kept already";
    return false;
  }
  return Replace(name, contents, error);
}

// Builds on the remembered text and reads the page only when there is none; a name with no item
// starts empty.
bool WebStorage::Append(std::string_view name, std::string_view text, std::string& error) {
  auto known = known_.find(name);
  std::string contents = known != known_.end() ? known->second : Read(name).value_or("");
  contents += text;
  return Replace(name, contents, error);
}

bool WebStorage::Remove(std::string_view name) {
  tolvio2_storage_remove(std::string(name).c_str());
  known_.erase(std::string(name));
  return true;
}

bool WebStorage::Lock(std::string_view name) { return tolvio2_storage_held(); }

}  // namespace frontend
