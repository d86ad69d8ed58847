// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character set of the player's locale, for what a front end writes to a terminal and
// reads from it. UTF-8 goes as it stands. Any other set goes through iconv, after our own
// table has put a near character for each one the set lacks (in ASCII ä is a, the boxes'
// lines + - | and the blocks #), one column for one, so the screen keeps its layout. A byte
// in 0x80..0x9F is never written: a terminal in 8-bit mode takes it for a control.
#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace frontend {

class Charset {
 public:
  // The set LC_ALL, LC_CTYPE or LANG names (nl_langinfo's CODESET). A locale that is not
  // installed counts by its name: "fi_FI.UTF-8" is UTF-8 all the same, "C" or none is ASCII.
  static Charset OfLocale();
  // By nl_langinfo's name: "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968".
  explicit Charset(std::string codeset);
  ~Charset();
  Charset(Charset&&) noexcept;
  Charset& operator=(Charset&&) noexcept;

  bool IsUtf8() const { return utf8_; }
  const std::string& Name() const { return name_; }

  // Appends one character in this set, or its stand-in.
  void Append(std::string& out, char32_t c);
  // A whole UTF-8 text.
  std::string FromUtf8(std::string_view utf8);
  // What the terminal sent, in UTF-8; escape sequences and ASCII pass as they are, a byte
  // the set does not know is dropped.
  std::string ToUtf8(std::string_view bytes);

  // Whether a character had to be shown as a stand-in, and the line that says so.
  bool UsedStandIns() const { return stand_in_kinds_ != 0; }
  std::string StandInNote() const;

 private:
  struct Encoded {
    std::string bytes;
    int stand_in_kind = 0;  // 0: the set's own character
  };
  Encoded Encode(char32_t c);

  std::string name_;
  bool utf8_ = false;
  iconv_t to_set_ = reinterpret_cast<iconv_t>(-1);  // iconv_open's "none"
  std::unordered_map<char32_t, Encoded> encoded_;
  std::unique_ptr<std::string[]> decoded_;  // the bytes 0x80..0xFF in UTF-8, once looked up
  int stand_in_kinds_ = 0;                  // which kinds of character had stand-ins
};

// The character written for `c` where the set lacks it: one ASCII character.
char StandIn(char32_t c);

}  // namespace frontend
