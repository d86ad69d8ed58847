// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the manual page tolvio2.6 from the help that --help prints, so the two say the
// same: mkmanual VERSION DATADIR OUT (DATADIR: where the install puts the shipped files).
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/options.h"

namespace {

// Plain text as troff reads it: backslashes and minus signs escaped, characters past
// ASCII by their code point, and no line taken for a request.
std::string Escape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (i == 0 || text[i - 1] == '-' || std::isspace(static_cast<unsigned char>(text[i - 1])) ||
                            text[i - 1] == '[' || text[i - 1] == '(')) {
      out += "\\-";  // an option's dashes are minus signs, so that they can be searched for and copied
    } else if (c >= 0x80) {
      // UTF-8 to \[uXXXX].
      int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      uint32_t code = c & (0xFF >> (length + 1));
      for (int k = 1; k < length && i + 1 < text.size(); ++k) code = (code << 6) | (text[++i] & 0x3F);
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\[u%04X]", code);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A paragraph of text: the start of each line is never read as a request.
std::string Text(std::string_view text) { return "\\&" + Escape(text) + "\n"; }

// An option's names in bold, its value in italics: "--dir DIR", "--help, -h". The
// synopsis keeps an option and its value on one line.
std::string OptionTerm(std::string_view term, std::string_view blank = " ") {
  std::string out;
  size_t space = term.find(' ');
  bool has_value = space != std::string_view::npos && term.find(',') == std::string_view::npos;
  std::string_view names = has_value ? term.substr(0, space) : term;
  out += "\\fB" + Escape(names) + "\\fR";
  if (has_value) out += std::string(blank) + "\\fI" + Escape(term.substr(space + 1)) + "\\fR";
  return out;
}

// A section's title in capitals, as manual pages have them; an option in it stays as typed.
std::string Title(std::string_view text) {
  std::string out(text);
  bool in_option = false;
  for (size_t i = 0; i < out.size(); ++i) {
    if (i == 0 || out[i - 1] == ' ') in_option = out[i] == '-';
    if (!in_option) out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mkmanual VERSION DATADIR OUT\n";
    return 2;
  }
  std::string page;
  page += ".\\\" Made by tools/manual/mkmanual from the help of tolvio2 --help; edit that instead.\n";
  page += ".TH TOLVIO2 6 \"\" \"tolvio2 " + Escape(argv[1]) + "\" \"Games\"\n";
  page += ".nh\n.ad l\n";  // no hyphens inside option names, no stretched blanks between them
  page += ".SH NAME\ntolvio2 \\- a Finnish menu-driven text adventure on an emulated MS-DOS PC\n";

  page += ".SH SYNOPSIS\n.B tolvio2\n";
  const std::span<const app::HelpSection> sections = app::HelpSections();
  for (const app::HelpEntry& e : sections.front().entries) {
    page += "[" + OptionTerm(e.term.substr(0, e.term.find(',')), "\\ ") + "]\n";
  }

  page += ".SH DESCRIPTION\n" + Text(app::kDescription);

  for (const app::HelpSection& section : sections) {
    bool options = &section == &sections.front();
    page += ".SH \"" + Escape(Title(section.title)) + "\"\n";
    if (!section.intro.empty()) page += Text(section.intro);
    for (const app::HelpEntry& e : section.entries) {
      page += ".TP\n";
      page += options ? OptionTerm(e.term) + "\n" : "\\fB" + Escape(e.term) + "\\fR\n";
      page += Text(e.text);
    }
  }

  page += ".SH FILES\n";
  struct File {
    std::string path;
    std::string_view what;
  };
  const File files[] = {
      {argv[2],
       "The shipped files: packless.pkl (the unpacker), not4u.n4u (the game's pictures, sounds and animations) "
       "and TOLVIO2.TXT (the game's read-me, in Finnish); descriptions/ holds the words for the pictures and "
       "the animations."},
      {"$XDG_STATE_HOME/tolvio2/save-NNNN.journal",
       "The saves (F5), numbered from 1, the ten newest kept; tolvio2 --saves lists them. The folder is "
       "~/.local/state/tolvio2 when XDG_STATE_HOME is unset, made with mode 0700."},
      {"$XDG_STATE_HOME/tolvio2/current.journal",
       "The current game of the window, the terminal or the plain front end, for --resume; gone once a "
       "game ends by itself."},
      {"$XDG_STATE_HOME/tolvio2/current.lock",
       "Held by the one run that keeps the current game; another at the same time plays without."},
      {"$XDG_CONFIG_HOME/tolvio2/tolvio2.conf",
       "The settings (see SETTINGS); ~/.config/tolvio2/tolvio2.conf when XDG_CONFIG_HOME is unset."},
      {"$TMPDIR/tolvio2-XXXXXX/",
       "The private folder a run plays in (/tmp when TMPDIR is unset), removed at its end; a killed run's "
       "is removed by the next start."},
      {"DIR/.tolvio2-lock, DIR/.tolvio2-unpacked",
       "In the folder of --dir while the game runs there: the lock that keeps a second run out, and the "
       "record of what the run unpacked, by which the next start cleans up after a killed run."},
      {"tolvio2-YYYY-MM-DD-HHMMSS.png",
       "F12's screenshots, in the pictures folder (xdg-user-dir PICTURES), else in the state folder."},
  };
  for (const File& f : files) page += ".TP\n\\fI" + Escape(f.path) + "\\fR\n" + Text(f.what);
  page += ".SH \"SEE ALSO\"\n\\fBxdg-user-dir\\fR(1), \\fBtmux\\fR(1), \\fBxterm\\fR(1)\n";

  std::ofstream out(argv[3], std::ios::binary);
  out << page;
  if (!out.flush()) {
    std::cerr << "mkmanual: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
