// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/language.h"

namespace app {

struct Options {
  std::string frontend = "auto";  // auto, window, terminal, headless, plain
  bool frontend_given = false;    // on the command line, over the settings file's
  std::optional<std::string> dir;
  std::optional<std::string> data;
  std::optional<std::string> keys;
  std::optional<std::string> transcript;
  std::optional<std::string> screens;
  std::optional<std::string> trace_ports;
  std::string audio = "auto";     // auto, none, wav:FILE
  std::optional<std::string> clock;  // real, virtual; the front end's choice when unset
  std::optional<long long> time_of_day_micros;
  std::optional<std::string> screenshots;
  std::optional<std::string> journal;  // write the run's journal here
  std::optional<std::string> replay;   // play this journal back first
  bool resume = false;                 // play back the current game of the state folder
  bool list_saves = false;             // --saves: list them and end
  std::optional<int> restore;          // --restore N: start from save N
  std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
  // The language; unset, Finnish, or the language of the journal played back.
  std::optional<texts::Language> language;
  bool version = false;
  bool help = false;
};

// Parses argv; nullopt and a message in `error` for bad options.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// Every option the parser knows, for the help's sake ("--dir", "-h"...).
std::vector<std::string> OptionNames();

// The help, as data: --help prints it, the manual page tolvio2.6 is made from it.
// An entry is a term ("--dir DIR", "{enter}", "BLASTER") and a sentence or two on it;
// a term of its own on a line is written as in the synopsis: names as they are typed,
// placeholders in capitals.
struct HelpEntry {
  std::string_view term, text;
};
struct HelpSection {
  std::string_view title;  // "Options", "Keys of play"...
  std::string_view intro;  // a paragraph before the entries, or empty
  std::span<const HelpEntry> entries;
};
// What the game is, a paragraph.
extern const std::string_view kDescription;
std::span<const HelpSection> HelpSections();

// "usage: tolvio2 [--frontend ...] ...", wrapped to the terminal's 80 columns.
std::string Usage();
// Everything --help prints.
std::string HelpText();

}  // namespace app
