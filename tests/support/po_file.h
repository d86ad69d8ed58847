// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages of a PO file as the tests read them: context, Finnish text, translation and
// the comments beside them (the translators' notes). Enough of the format for our own files.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

struct PoMessage {
  std::string context, finnish, translation;
  std::string comments;  // the "#." lines, joined
  bool obsolete = false;
};

namespace po_detail {

// The text of one quoted PO string, its escapes undone.
inline std::string Unquote(const std::string& quoted) {
  std::string out;
  size_t start = quoted.find('"'), end = quoted.rfind('"');
  for (size_t i = start + 1; i < end; ++i) {
    if (quoted[i] != '\\') {
      out += quoted[i];
      continue;
    }
    char c = quoted[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

}  // namespace po_detail

inline std::vector<PoMessage> ReadPo(const std::string& path) {
  std::ifstream in(path);
  std::vector<PoMessage> messages;
  PoMessage current;
  std::string* field = nullptr;
  bool any = false;
  auto finish = [&] {
    if (any && !(current.finnish.empty() && current.context.empty())) messages.push_back(current);
    current = {};
    field = nullptr;
    any = false;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      finish();
    } else if (line.starts_with("#~")) {
      current.obsolete = any = true;
    } else if (line.starts_with("#. ")) {
      current.comments += (current.comments.empty() ? "" : " ") + line.substr(3);
    } else if (line.starts_with("msgctxt ")) {
      field = &current.context, any = true, *field = po_detail::Unquote(line);
    } else if (line.starts_with("msgid ")) {
      field = &current.finnish, any = true, *field = po_detail::Unquote(line);
    } else if (line.starts_with("msgstr ")) {
      field = &current.translation, any = true, *field = po_detail::Unquote(line);
    } else if (line.starts_with("\"") && field) {
      *field += po_detail::Unquote(line);
    }
  }
  finish();
  return messages;
}

}  // namespace test_support
