// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What of the Finnish game is left in an English text: the texts of the catalog's template
// standing as words of their own, and Finnish letters outside the names that have them.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/catalog.h"
#include "support/game_fixture.h"
#include "support/po_file.h"

namespace test_support {

inline bool IsWordCharacter(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

// The Finnish texts of the catalog's template, by their longest word, so that a screen is
// searched only for the texts whose word it has; and what English says for each.
struct FinnishTexts {
  std::map<std::string, std::string> translated;  // Finnish, trimmed -> English
  std::multimap<std::string, std::string> by_word;
};

// Texts that English says just as Finnish does.
inline const std::set<std::string> kSameInEnglish = {"3 = Disco", "8 = TV"};

inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (unsigned char c : text + " ") {
    if (IsWordCharacter(c)) {
      word += static_cast<char>(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

inline std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

inline const FinnishTexts& Finnish() {
  static const FinnishTexts texts = [] {
    FinnishTexts t;
    const texts::Catalog& catalog = EnglishCatalog();
    for (const PoMessage& m : ReadPo(TOLVIO2_SOURCE_DIR "/po/tolvio2.pot")) {
      if (!m.context.empty()) continue;  // a drawing's or the page's words
      std::string finnish = Trimmed(m.finnish);
      const std::string* english = catalog.Find("", m.finnish);
      if (finnish.empty() || kSameInEnglish.contains(finnish)) continue;
      if (english) t.translated[finnish] = Trimmed(*english);
      std::vector<std::string> words = Words(finnish);
      if (words.empty()) continue;
      std::string longest = *std::max_element(words.begin(), words.end(),
                                              [](auto& a, auto& b) { return a.size() < b.size(); });
      t.by_word.emplace(longest, finnish);
    }
    return t;
  }();
  return texts;
}

// Finnish catalog texts that stand on the English screen as words of their own.
inline std::vector<std::string> FinnishLeft(const std::vector<std::string>& screen) {
  std::string text;
  for (const std::string& row : screen) text += row + "\n";
  std::vector<std::string> left;
  std::set<std::string> words;
  for (const std::string& w : Words(text)) words.insert(w);
  for (const std::string& word : words) {
    auto [from, to] = Finnish().by_word.equal_range(word);
    for (auto it = from; it != to; ++it) {
      const std::string& finnish = it->second;
      for (size_t at = text.find(finnish); at != std::string::npos; at = text.find(finnish, at + 1)) {
        bool starts = at == 0 || !IsWordCharacter(text[at - 1]) || !IsWordCharacter(finnish.front());
        size_t end = at + finnish.size();
        bool ends = end == text.size() || !IsWordCharacter(text[end]) || !IsWordCharacter(finnish.back());
        if (starts && ends) {
          left.push_back(finnish);
          break;
        }
      }
    }
  }
  return left;
}

// Finnish letters, where a name has none of its own there.
inline bool HasFinnishLetters(std::string row) {
  for (std::string_view name : {"RÖÖÖLLIIII-PEEEIIIKKOOOO", "Rölli", "Pimeä Pörssi"}) {
    for (size_t at = row.find(name); at != std::string::npos; at = row.find(name)) row.erase(at, name.size());
  }
  for (std::string_view letter : {"ä", "ö", "Ä", "Ö"}) {
    if (row.find(letter) != std::string::npos) return true;
  }
  return false;
}

}  // namespace test_support
