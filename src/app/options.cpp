// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "common/text.h"

namespace app {

namespace {

std::optional<long long> ParseTimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  return ((h * 60LL + m) * 60 + s) * 1'000'000LL;
}

bool OneOf(const std::string& v, std::initializer_list<const char*> choices) {
  for (const char* c : choices) {
    if (v == c) return true;
  }
  return false;
}

using Setter = bool (*)(Options&, const std::string&);

// The options that take a value, and what each does with it.
const std::map<std::string, Setter> kValued = {
    {"--frontend", [](Options& o, const std::string& v) {
       o.frontend = v;
       return OneOf(v, {"auto", "window", "terminal", "headless", "plain"});
     }},
    {"--dir", [](Options& o, const std::string& v) { return o.dir = v, !v.empty(); }},
    {"--data", [](Options& o, const std::string& v) { return o.data = v, !v.empty(); }},
    {"--keys", [](Options& o, const std::string& v) { return o.keys = v, true; }},
    {"--transcript", [](Options& o, const std::string& v) { return o.transcript = v, !v.empty(); }},
    {"--screens", [](Options& o, const std::string& v) { return o.screens = v, !v.empty(); }},
    {"--trace-ports", [](Options& o, const std::string& v) { return o.trace_ports = v, !v.empty(); }},
    {"--audio", [](Options& o, const std::string& v) {
       o.audio = v;
       return OneOf(v, {"auto", "none"}) || (v.starts_with("wav:") && v.size() > 4);
     }},
    {"--clock", [](Options& o, const std::string& v) { return o.clock = v, OneOf(v, {"real", "virtual"}); }},
    {"--time-of-day", [](Options& o, const std::string& v) {
       o.time_of_day_micros = ParseTimeOfDay(v);
       return o.time_of_day_micros.has_value();
     }},
    {"--screenshots", [](Options& o, const std::string& v) { return o.screenshots = v, !v.empty(); }},
    {"--journal", [](Options& o, const std::string& v) { return o.journal = v, !v.empty(); }},
    {"--replay", [](Options& o, const std::string& v) { return o.replay = v, !v.empty(); }},
    {"--language", [](Options& o, const std::string& v) {
       o.language = texts::LanguageOfCode(v);
       return o.language.has_value();
     }},
};

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--version") { o.version = true; continue; }
    if (arg == "--help" || arg == "-h") { o.help = true; continue; }
    if (arg == "--resume") { o.resume = true; continue; }
    std::string value;
    bool inline_value = false;
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_value = true;
    }
    auto it = kValued.find(arg);
    if (it == kValued.end()) {
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!it->second(o, value)) {
      error = "bad value '" + value + "' for " + arg;
      return std::nullopt;
    }
  }
  if (o.resume && o.replay) {
    error = "--resume and --replay both give the journal to play back; give one";
    return std::nullopt;
  }
  return o;
}

std::vector<std::string> OptionNames() {
  std::vector<std::string> names = {"--version", "--help", "-h", "--resume"};
  for (const auto& [name, setter] : kValued) names.push_back(name);
  return names;
}

// --- The help ---------------------------------------------------------------------------

const std::string_view kDescription =
    "Tolvio 2 is a Finnish menu-driven text adventure in the style of the MS-DOS freeware games of the "
    "late 1990s, played on an emulated PC of its own (text screen, keyboard, VGA, Sound Blaster, DMA and "
    "a small DOS). It plays in a window when there is a display, in the terminal when there is none, and "
    "headless, keeping only the records asked for, when neither its input nor its output is a terminal. "
    "A terminal must be at least 80x25: the text screen stays 80x25 in its middle, the pictures fill it "
    "at 4:3, and the last text screen (the credits, the closing wisdom) stays above the shell's prompt "
    "when the game ends. The game never touches your files: by default it plays in a fresh private "
    "folder that it removes at the end. It plays in Finnish, as it was made, or in English with "
    "--language en.";

namespace {

constexpr HelpEntry kOptionHelp[] = {
    {"--frontend auto|window|terminal|headless|plain",
     "Where the game is shown. auto (the default) takes the window when DISPLAY or WAYLAND_DISPLAY is "
     "set, else the terminal when standard input and output are one, else headless. headless shows "
     "nothing: it runs on the virtual clock, takes its keys from --keys and writes the records. plain "
     "is for screen readers and braille displays: every line the game prints is written once to "
     "standard output as plain UTF-8, the pictures and animations are told in words, and the keys come "
     "from standard input (a choice and Enter; Enter alone is Enter; its end ends the game)."},
    {"--dir DIR",
     "Plays in the folder DIR itself, as the DOS original did. DIR must hold the shipped files "
     "packless.pkl, not4u.n4u and TOLVIO2.TXT; only what the game unpacked there is deleted again."},
    {"--data DIR",
     "Takes the shipped files from DIR. Without it they are looked for next to the program (the build "
     "tree) and in the installed share/tolvio2 folder."},
    {"--keys KEYS",
     "Types KEYS as the game waits for them (see Keys for --keys). Headless runs and the window take "
     "them; in the window the player's own keys come besides."},
    {"--transcript FILE",
     "Writes a UTF-8 record of the run: each text screen before it is cleared, the video modes, the "
     "commands run, the files opened and the exit status, each line with its time in machine seconds."},
    {"--screens FILE", "Writes the same screens as JSON Lines, with their colours and the cursor."},
    {"--trace-ports FILE", "Writes every access to an I/O port, one a line: time, in or out, port, value."},
    {"--audio auto|none|wav:FILE",
     "Plays the sound card on the computer's audio device (auto, the default), not at all (none), or "
     "writes everything it plays to FILE as a 44,100 Hz 16-bit mono WAV file."},
    {"--clock real|virtual",
     "Runs the emulated PC on the computer's clock, or on a virtual clock that jumps over every wait so "
     "that a whole game takes milliseconds and every run is the same. The window, the terminal "
     "and the plain front end run on the real clock, headless runs on the virtual one."},
    {"--time-of-day HH:MM:SS",
     "Sets the time of day the emulated PC starts at; the game's dice are reseeded from it, so a "
     "virtual-clock run repeats exactly."},
    {"--screenshots DIR",
     "Saves a PNG of every picture shown and of each animation's first frame that shows anything and "
     "its last frame."},
    {"--journal FILE",
     "Writes the run's journal to FILE as it goes: everything it takes from outside (each key with the "
     "time and the place in the game it came at, each reading of the time of day, BLASTER), one event a "
     "line, so that the run can be played again exactly. A save is such a journal."},
    {"--replay FILE",
     "Plays the journal FILE back on the virtual clock, every screen, port access and roll of the dice "
     "as it was, then goes on with --keys or the player's own keys on the clock chosen. A journal of "
     "another version or other data, edited or cut short is refused; one that goes another way than "
     "the run is played up to its last good event, and standard error says so."},
    {"--language fi|en",
     "The language of the game: fi, Finnish, the game as it was made and the default whatever the "
     "locale, or en, English: every text, the pictures, the animations and the read-me. A replayed or "
     "resumed game plays in the language it was played in, and its journal says which."},
    {"--resume",
     "Goes on with the last game left unfinished in the window, the terminal or the plain front end "
     "(closed, Ctrl-C, a lost connection); a game that ended by itself leaves nothing to resume."},
    {"--version", "Prints the version and ends."},
    {"--help, -h", "Prints this help and ends."},
};

constexpr HelpEntry kKeyScriptHelp[] = {
    {"1 a ä", "A character is typed as it stands, the Finnish letters too."},
    {"{enter} {esc} {bs} {tab}", "Enter, Esc, Backspace and Tab."},
    {"{up} {down} {left} {right}", "The arrow keys."},
    {"{home} {end} {pgup} {pgdn} {ins} {del}", "The editing keys."},
    {"{f1} ... {f12}", "The function keys."},
    {"{lbrace} {rbrace}", "The braces themselves."},
    {"{sleep N}",
     "Holds the next key back until N seconds of machine time after the game first waits for it."},
    {"{at S}",
     "Presses the keys after it at machine time S (seconds, as in the transcript) whether or not the "
     "game waits, into the 15-key buffer as a player's keys go; a {sleep N} after it moves that time "
     "on, and a time already passed presses at once."},
};

constexpr HelpEntry kPlayHelp[] = {
    {"1 ... 9, 0", "Choose among the options a screen lists."},
    {"Enter", "Leaves a picture, goes on where the game waits, and ends a typed line."},
    {"letters, Backspace", "Type the line that the web search and the door's keypad ask for."},
    {"Esc", "Skips an animation and leaves the web chat."},
    {"Alt+Enter", "Switches the window to full screen and back."},
    {"Ctrl-C",
     "Ends the game at once, the orderly way: what it unpacked is removed and the terminal is given back."},
    {"Ctrl-Z", "In the terminal: hands the terminal back to the shell until the game is continued (fg)."},
    {"closing the window", "Ends the game at once, the orderly way."},
    {"F5",
     "Saves the game into the next save slot; the ten newest are kept. A line over the game confirms it "
     "for a moment; the game itself never sees F5, F9 or F4."},
    {"F9", "Restores the newest save: the game is played back to it in a few tens of milliseconds."},
    {"F4",
     "Undoes the last choice (the last key the game took at a menu, a picture or a typed line, passing "
     "over keys that changed nothing); again to go further back."},
};

constexpr HelpEntry kEnvironmentHelp[] = {
    {"TOLVIO2_PICTURES",
     "kitty, sixels, iterm, symbols or none: how the terminal draws the pictures. Unset, the game asks "
     "the terminal (the kitty graphics query, though not through tmux or screen, and the device "
     "attributes) and libchafa's terminal database; a terminal that says neither gets Unicode block "
     "symbols. A protocol named here is used even when "
     "the terminal does not say that it shows it, and standard error then says so at the end."},
    {"BLASTER",
     "The sound card as DOS programs find it: A its port (hexadecimal), I its interrupt, D its DMA "
     "channel. Unset, it describes the emulated card, A220 I7 D1 H5 T6; a value that names another card "
     "leaves the game silent, as on a PC without that card."},
    {"COLORTERM",
     "truecolor or 24bit: the terminal shows 24-bit colour. Otherwise TERM decides: 256 colours for xterm "
     "and the terminals that name 256 colours, the 16 ANSI colours for the rest."},
    {"DISPLAY, WAYLAND_DISPLAY", "A display to open the window on; without one, auto plays in the terminal."},
    {"TMPDIR", "Where the private folder is made (/tmp when unset)."},
    {"XDG_STATE_HOME",
     "Where the saves and the current game are kept, in tolvio2/ (made with mode 0700); unset, "
     "~/.local/state."},
};

constexpr HelpEntry kExitHelp[] = {
    {"0", "The game ended the normal way."},
    {"1",
     "A run-time error (a missing or damaged file), no data found, or a window or terminal that could not "
     "be used."},
    {"2", "Bad options, or a journal for --replay that this program does not play."},
    {"3",
     "The keys of --keys were used up while the game waited for one (in the plain front end: standard "
     "input ended)."},
    {"128+N", "Ended by signal N: 130 after Ctrl-C, 143 after SIGTERM."},
};

constexpr HelpSection kHelpSections[] = {
    {"Options", "An option's value is the next word, or follows an = (--dir=DIR).", kOptionHelp},
    {"Keys for --keys",
     "Each key is offered when the game next waits for the keyboard with nothing in its buffer; a pause "
     "of some seconds runs its time without one. When the game waits for a key and the keys are used up, "
     "a headless run ends with status 3.",
     kKeyScriptHelp},
    {"Keys of play", "", kPlayHelp},
    {"Environment", "", kEnvironmentHelp},
    {"Exit status", "", kExitHelp},
};

constexpr int kHelpWidth = 79;
constexpr int kTermColumn = 2, kTextColumn = 26;

// `text` in lines of at most `width` characters, each after `indent` blanks.
void AppendWrapped(std::string& out, std::string_view text, int indent, int width) {
  std::istringstream words{std::string(text)};
  std::string word, line;
  while (words >> word) {
    if (!line.empty() && text::Utf8Length(line) + 1 + text::Utf8Length(word) > width - indent) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
}

}  // namespace

std::span<const HelpSection> HelpSections() { return kHelpSections; }

std::string Usage() {
  const std::string lead = "usage: tolvio2";
  std::string out = lead, line;
  for (const HelpEntry& e : kOptionHelp) {
    std::string item = "[" + std::string(e.term.substr(0, e.term.find(','))) + "]";
    if (static_cast<int>(out.size() - out.rfind('\n') + item.size()) > kHelpWidth) {
      out += "\n" + std::string(lead.size(), ' ');
    }
    out += " " + item;
  }
  return out + "\n";
}

std::string HelpText() {
  std::string out = Usage() + "\n";
  AppendWrapped(out, kDescription, 0, kHelpWidth);
  for (const HelpSection& section : kHelpSections) {
    out += "\n" + std::string(section.title) + ":\n";
    if (!section.intro.empty()) AppendWrapped(out, section.intro, kTermColumn, kHelpWidth);
    for (const HelpEntry& e : section.entries) {
      std::string term = std::string(kTermColumn, ' ') + std::string(e.term);
      // A long term gets a line of its own; a short one has its text beside it.
      std::string text;
      AppendWrapped(text, e.text, kTextColumn, kHelpWidth);
      if (text::Utf8Length(term) + 2 > kTextColumn) {
        out += term + "\n" + text;
      } else {
        out += term + text.substr(static_cast<size_t>(text::Utf8Length(term)));
      }
    }
  }
  return out;
}

}  // namespace app
