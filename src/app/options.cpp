// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>

#include "app/settings.h"
#include "common/text.h"
#include "frontend/common/front_end_keys.h"

namespace app {

namespace {

// Turns the words of the command line into an Options, and holds the help as data and lays it out
// as text. A map ties each option that takes a value to a setter, which stores the value and says
// whether it is acceptable; ParseOptions walks the words and stops at the first one it cannot use.
// The help comes from fixed tables and from two built at run time out of the front-end keys and
// the settings, all joined by Sections. The map and the option table are separate lists, so a new
// option goes into both.
std::optional<long long> ParseTimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The %c catches whatever follows the seconds: 12:30:05 fills three fields and passes, 12:30:05x
  // fills four and 12:30 only two, so both are refused.
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  // The LL makes the arithmetic 64-bit from the first product on. 01:02:03 is 3,723 seconds, or
  // 3,723,000,000 microseconds, which a 32-bit int could not hold.
  return ((h * 60LL + m) * 60 + s) * 1'000'000LL;
}

// The comparison is exact, letter case included, so "Auto" is no match for "auto".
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
       // The setters may store a value before judging it. A refused value then stays in o, but
       // ParseOptions answers with nullopt and the whole Options is dropped.
       o.frontend = v;
       o.frontend_given = true;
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
       // "wav:" alone is four characters and names no file, so it is refused; "wav:a" is five and
       // passes. Whether the file can be written is not looked at here.
       return OneOf(v, {"auto", "none"}) || (v.starts_with("wav:") && v.size() > 4);
     }},
    {"--clock", [](Options& o, const std::string& v) { return o.clock = v, OneOf(v, {"real", "virtual"}); }},
    {"--time-of-day", [](Options& o, const std::string& v) {
       // The optional is both the value and the verdict: a time that does not parse leaves it
       // empty, and that is what the setter reports.
       o.time_of_day_micros = ParseTimeOfDay(v);
       return o.time_of_day_micros.has_value();
     }},
    {"--screenshots", [](Options& o, const std::string& v) { return o.screenshots = v, !v.empty(); }},
    {"--journal", [](Options& o, const std::string& v) { return o.journal = v, !v.empty(); }},
    {"--replay", [](Options& o, const std::string& v) { return o.replay = v, !v.empty(); }},
    {"--restore", [](Options& o, const std::string& v) {
       int n = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
       // The number must take up the whole value: for "12a" end stops at the a, and the value is
       // refused. A number too large for an int sets ec, and 0 or -3 parses but is no save number.
       if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
       // The comma stores the number and then yields true as the verdict; without it the int
       // itself would be turned into the bool.
       return o.restore = n, true;
     }},
    {"--set", [](Options& o, const std::string& v) {
       // Only the first = divides key from value, so the value may hold more of them: a=b=c is the
       // key a with the value b=c.
       size_t eq = v.find('=');
       if (eq == std::string::npos) return false;
       // The setting is tried on a throwaway Settings merely to learn whether it is acceptable.
       // The reason in why goes no further; the user gets the general message about a bad value
       // from ParseOptions.
       Settings scratch;
       std::string why;
       if (!ApplySetting(scratch, v.substr(0, eq), v.substr(eq + 1), why)) return false;
       // Kept as text and in the order given, repeats included, so whoever applies the list meets
       // a later value for the same key after the earlier one.
       o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
       return true;
     }},
    {"--language", [](Options& o, const std::string& v) {
       o.language = texts::LanguageOfCode(v);
       return o.language.has_value();
     }},
};

}  // namespace

// The words must come without the program's own name, since the first one is already read as an
// option. An option given twice keeps its last value, except --set, which adds to a list. Whether
// options go together is checked only after the loop, when all of them are known.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // The switches are compared whole, before any = is looked for, so --version=1 does not match
    // here and ends as an unknown option.
    if (arg == "--version") { o.version = true; continue; }
    if (arg == "--help" || arg == "-h") { o.help = true; continue; }
    if (arg == "--resume") { o.resume = true; continue; }
    if (arg == "--saves") { o.list_saves = true; continue; }
    std::string value;
    bool inline_value = false;
    // Divided at the first = only, so --set=volume=50 becomes the option --set with the value
    // volume=50.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      // The value is taken before arg is cut down to the name, because eq is a position in the
      // whole word.
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inline_value = true;
    }
    auto it = kValued.find(arg);
    if (it == kValued.end()) {
      // Names the word as it was typed, with any =value, which arg has lost by now.
      error = "unknown option '" + args[i] + "'";
      return std::nullopt;
    }
    // The flag, not an empty value, decides whether to take the next word. So --keys= gives an
    // empty script, and --dir= is refused for its empty value instead of swallowing the word after
    // it.
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      // The next word is the value whatever it looks like: in "--dir --saves" the folder is called
      // --saves. Moving i on keeps the loop from reading that word again as an option.
      value = args[++i];
    }
    if (!it->second(o, value)) {
      error = "bad value '" + value + "' for " + arg;
      return std::nullopt;
    }
  }
  // Each condition counts as 0 or 1, so --resume with --restore 3 makes 2 and is refused, while
  // one of them or none passes.
  if (int(o.resume) + int(o.replay.has_value()) + int(o.restore.has_value()) > 1) {
    error = "--resume, --replay and --restore each give the journal to play back; give one";
    return std::nullopt;
  }
  return o;
}

// The switches are written out by hand because ParseOptions compares them itself; the rest come
// from the map, in its sorted order. A new switch has to be added here too.
std::vector<std::string> OptionNames() {
  std::vector<std::string> names = {"--version", "--help", "-h", "--resume", "--saves"};
  for (const auto& [name, setter] : kValued) names.push_back(name);
  return names;
}

// --- The help ---------------------------------------------------------------------------

const std::string_view kDescription =
    "Tolvio 2 is a Finnish menu-driven text adventure in the style of the MS-DOS freeware games of the "
    "late 1990s, played on an emulated PC of its own (text screen, keyboard, VGA, Sound Blaster, DMA and "
    "a small DOS). It plays in a window when there is a display; without one in the terminal when its input "
    "and its output are both a terminal (as plain lines of text where the terminal cannot move its cursor, "
    "as TERM=dumb), and else headless, keeping only the records asked for. "
    "A terminal must be at least 80x25: the text screen stays 80x25 in its middle, the pictures fill it "
    "at 4:3, and the last text screen (the credits, the closing wisdom) stays above the shell's prompt "
    "when the game ends. The game never touches your files: by default it plays in a fresh private "
    "folder that it removes at the end. It plays in Finnish, as it was made, or in English with "
    "--language en.";

namespace {

// The order here is the order in both the usage line and the help. Usage puts each term in
// brackets up to its first comma, so an alternative name belongs after a comma and a placeholder
// before it.
constexpr HelpEntry kOptionHelp[] = {
    {"--frontend auto|window|terminal|headless|plain",
     "Where the game is shown. auto (the default) takes the window when DISPLAY or WAYLAND_DISPLAY is "
     "set, else the terminal when standard input and output are both one, else headless; a terminal that "
     "cannot move its cursor (TERM=dumb, or a terminfo entry without cup) gets plain, and standard error "
     "says so. headless shows nothing: it runs on the virtual clock, takes its keys from --keys and writes "
     "the records; chosen by auto with no --keys, it ends at the first wait and says why. plain "
     "is for screen readers and braille displays: every line the game prints is written once to "
     "standard output as plain UTF-8, the pictures and animations are told in words, what the game waits "
     "for is said in brackets ([1–4], [Enter]), and the keys come from standard input (a choice and Enter; "
     "Enter alone is Enter; a function key or an arrow as the terminal sends it, then Enter; a line !s is "
     "F2 and !t is F3, so such a line cannot be typed into the game; the end of the input ends the game "
     "and says whether it was kept for --resume)."},
    {"--dir DIR",
     "Plays in the folder DIR itself, as the DOS original did. DIR must hold the shipped files "
     "packless.pkl, not4u.n4u and TOLVIO2.TXT; only what the game unpacked there is deleted again, and "
     "only while it is as it was unpacked: a file changed during the run stays, and is named."},
    {"--data DIR",
     "Takes the shipped files from DIR. Without it they are looked for next to the program (the build "
     "tree) and in the installed share/tolvio2 folder."},
    {"--keys KEYS",
     "Types KEYS as the game waits for them (see Keys for --keys). Headless runs and the window take "
     "them; in the window the player's own keys come besides."},
    {"--transcript FILE",
     "Writes a UTF-8 record of the run: each text screen before it is cleared, the video modes, the "
     "commands run, the files opened and the exit status, each line with its time in machine seconds. "
     "This and the other files named here are written in place, as any program's output file is (a "
     "FIFO or a device gets a stream); a write that fails is said once and ends the run with status 1."},
    {"--screens FILE", "Writes the same screens as JSON Lines, with their colours and the cursor."},
    {"--trace-ports FILE", "Writes every access to an I/O port, one a line: time, in or out, port, value."},
    {"--audio auto|none|wav:FILE",
     "Plays the sound card on the computer's audio device (auto, the default; without a device the game "
     "plays silently, and standard error says so at the end), not at all (none), or writes everything it "
     "plays to FILE as a 44,100 Hz 16-bit mono WAV file."},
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
     "line, so that the run can be played again exactly; keys the game dropped are a line however many. "
     "A save is such a journal."},
    {"--replay FILE",
     "Plays the journal FILE back on the virtual clock, every screen, port access and roll of the dice "
     "as it was, then goes on with --keys or the player's own keys on the clock chosen. A journal of "
     "another version or other data, edited or cut short is refused, and so is what is no journal "
     "(read no further than its first line, 64 KiB a line or 64 MiB); one that goes another way than "
     "the run is played up to its last good event, and standard error says so."},
    {"--language fi|en",
     "The language of the game: fi, Finnish, the game as it was made and the default whatever the "
     "locale, or en, English: every text, the pictures, the animations and the read-me. A replayed or "
     "resumed game plays in the language it was played in, and its journal says which."},
    {"--resume",
     "Goes on with the last game left unfinished in the window, the terminal or the plain front end "
     "(closed, Ctrl-C, a lost connection); a game that ended by itself leaves nothing to resume."},
    {"--saves",
     "Lists the saves kept (F5), the newest last: each one's number, when it was made and the title of "
     "the screen it was made at; then ends."},
    {"--restore N",
     "Starts from save N, as F9 does in play: an older save than the newest is restored this way (its "
     "number as --saves lists it)."},
    {"--set KEY=VALUE",
     "Takes VALUE for the setting KEY for this run, over the settings file (see Settings); may be given "
     "more than once."},
    {"--version", "Prints the version and ends."},
    {"--help, -h", "Prints this help and ends."},
};

// Only words for the help: changing an entry here changes what is printed, not how a key script is
// read.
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
};

// The front-end keys' table as help entries: its key, and where it works when not everywhere.
std::span<const HelpEntry> FrontEndKeyHelp() {
  // A HelpEntry only views its strings, so the texts put together here need an owner that outlives
  // them. This vector is built at the first call and not changed afterwards, which keeps the views
  // good.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const frontend::FrontEndKey& k : frontend::kFrontEndKeys) {
      // The place follows in brackets only when the key has one; a key without it gets the bare
      // description.
      t.push_back(std::string(k.what) + (k.where.empty() ? "" : " (" + std::string(k.where) + ")"));
    }
    return t;
  }();
  // Has to be built after texts, which its entries point into. Both follow the order of
  // kFrontEndKeys, so the same index joins a name to its text.
  static const std::vector<HelpEntry> entries = [] {
    std::vector<HelpEntry> e;
    for (size_t i = 0; i < std::size(frontend::kFrontEndKeys); ++i) e.push_back({frontend::kFrontEndKeys[i].name, texts[i]});
    return e;
  }();
  return entries;
}

// The settings' table as help entries: "volume = 0-100" and what it is.
std::span<const HelpEntry> SettingsHelp() {
  // Here both the term and the text are composed, so both are kept as strings for the entries
  // below to view.
  static const std::vector<std::pair<std::string, std::string>> texts = [] {
    std::vector<std::pair<std::string, std::string>> t;
    for (const SettingRow& row : SettingRows()) {
      std::string what(row.what);
      // toupper takes only values that fit an unsigned char (or EOF), and a plain char may be
      // negative, hence the inner cast.
      what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
      Settings defaults;
      // The default is read from a newly made Settings, so the help follows when a default changes
      // and no second copy of it has to be kept in step.
      t.emplace_back(std::string(row.key) + " = " + std::string(row.values), what + "; " + row.write(defaults) + " when unset.");
    }
    return t;
  }();
  static const std::vector<HelpEntry> entries = [] {
    std::vector<HelpEntry> e;
    // Bound by reference on purpose: the entry views the strings themselves, and a copied pair
    // would be gone at the end of each turn of the loop, leaving the views dangling.
    for (const auto& [term, text] : texts) e.push_back({term, text});
    return e;
  }();
  return entries;
}

constexpr HelpEntry kEnvironmentHelp[] = {
    {"TOLVIO2_PICTURES",
     "kitty, sixels, iterm, symbols or none: how the terminal draws the pictures. Unset, the game asks "
     "the terminal (the kitty graphics query, though not through tmux or screen, and the device "
     "attributes) and libchafa's terminal database; a terminal that says neither gets Unicode block "
     "symbols, with the words of the pictures written over them as text. Sixels stay within the largest "
     "image the terminal says it shows (XTSMGRAPHICS), 1000x1000 pixels where it does not say, as xterm "
     "drops a larger one. A protocol named here is used even when "
     "the terminal does not say that it shows it, and standard error then says so at the end."},
    {"LANG, LC_ALL, LC_CTYPE",
     "The locale, whose character set the terminal and the plain front end are written in: UTF-8 as it "
     "stands; any other set (ISO-8859-1, or ASCII in the C locale) with the nearest characters it has for "
     "those it lacks, one for one: in ASCII a for ä, o for ö, + - | for the box lines and # for the blocks. "
     "Standard error says so at the end."},
    {"TERM",
     "dumb, or a terminal whose terminfo entry cannot move the cursor: auto plays as plain text. linux (the "
     "console): the pictures use only the blocks and shades of its fonts."},
    {"BLASTER",
     "The sound card as DOS programs find it: A its port (hexadecimal), I its interrupt, D its DMA "
     "channel. Unset, it describes the emulated card, A220 I7 D1 H5 T6; a value that names another card "
     "leaves the game silent, as on a PC without that card."},
    {"COLORTERM",
     "truecolor or 24bit: the terminal shows 24-bit colour. Otherwise TERM decides: 256 colours for xterm "
     "and the terminals that name 256 colours, the 16 ANSI colours for the rest."},
    {"DISPLAY, WAYLAND_DISPLAY",
     "A display to open the window on; without one (or when the window cannot open), auto plays in the "
     "terminal."},
    {"TMPDIR", "Where the private folder is made (/tmp when unset)."},
    {"XDG_STATE_HOME",
     "Where the saves and the current game are kept, in tolvio2/ (made with mode 0700); unset, "
     "~/.local/state."},
    {"XDG_CONFIG_HOME", "Where the settings file is kept, in tolvio2/; unset, ~/.config."},
};

// The statuses are written out as text, not taken from the exit_status constants, so a change to
// those has to be made here as well.
constexpr HelpEntry kExitHelp[] = {
    {"0", "The game ended the normal way."},
    {"1",
     "A run-time error (a missing or damaged file), no data found, a window or terminal that could not "
     "be used, or a file named on the command line that could not be written."},
    {"2", "Bad options, or a journal for --replay or --resume that this program does not play."},
    {"3",
     "The keys of --keys were used up while the game waited for one (in the plain front end: standard "
     "input ended)."},
    {"128+N", "Ended by signal N: 130 after Ctrl-C, 143 after SIGTERM."},
};

// Built at the first call and kept until the program ends, so the spans into it stay good.
// Building it on use also keeps the settings' and keys' tables from being read during static
// initialization, whose order between source files is not fixed.
const std::vector<HelpSection>& Sections() {
  static const std::vector<HelpSection> sections = {
      {"Options", "An option's value is the next word, or follows an = (--dir=DIR).", kOptionHelp},
      {"Keys for --keys",
       "Each key is offered when the game next waits for the keyboard with nothing in its buffer; a pause "
       "of some seconds runs its time without one. When the game waits for a key and the keys are used up, "
       "a headless run ends with status 3.",
       kKeyScriptHelp},
      {"Keys of play", "", kPlayHelp},
      {"Front-end keys",
       "The game itself never sees these, in any front end. A line over the game confirms each for a "
       "moment (\"Tallennettu (3)\", \"Palautettu (3)\", \"Peruttu\"); the plain front end says it as a "
       "line in brackets. Where a browser keeps a key for itself, a button of the page does the same.",
       FrontEndKeyHelp()},
      {"Saves",
       "F5 saves the game into the next numbered slot, and the ten newest saves are kept. F9 restores the "
       "newest; pressed again while its confirmation shows, the one before it, and so on. From the "
       "command line, 'tolvio2 --saves' lists them (number, time, the screen's title) and "
       "'tolvio2 --restore N' starts from save N. A save is a journal: 'tolvio2 --replay FILE' plays one "
       "too.",
       {}},
      {"Settings",
       "The file $XDG_CONFIG_HOME/tolvio2/tolvio2.conf (~/.config/tolvio2/tolvio2.conf) keeps these, one "
       "\"key = value\" a line, # starting a comment. --frontend and --set KEY=VALUE override them for a "
       "run. A damaged or unknown line is named on standard error and skipped. The game writes the file "
       "when the volume or full screen changes in play, whole, its other lines as they were.",
       SettingsHelp()},
      {"Environment", "", kEnvironmentHelp},
      {"Exit status", "", kExitHelp},
  };
  return sections;
}

// One short of 80 columns, so that a full line leaves the last column free.
constexpr int kHelpWidth = 79;
// Terms start after 2 blanks and texts after 26, which leaves a text 79 - 26 = 53 characters a
// line.
constexpr int kTermColumn = 2, kTextColumn = 26;

// `text` in lines of at most `width` characters, each after `indent` blanks.
void AppendWrapped(std::string& out, std::string_view text, int indent, int width) {
  // Reading by >> treats any run of blanks or line breaks as one gap, so the spacing of the source
  // text does not matter and a text without words adds nothing.
  std::istringstream words{std::string(text)};
  std::string word, line;
  while (words >> word) {
    // Lengths are in characters, not bytes, so ä counts once; the 1 is the blank between. With
    // room for 53, a line of 48 takes a word of 4 but not one of 5. A word longer than the room is
    // not cut: it gets a line of its own and runs over.
    if (!line.empty() && text::Utf8Length(line) + 1 + text::Utf8Length(word) > width - indent) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // The loop writes a line only when the next word does not fit, so the last one is still waiting
  // here.
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
}

}  // namespace

// A view of the vector kept in Sections, not a copy, so callers may hold on to it for the whole
// run.
std::span<const HelpSection> HelpSections() { return Sections(); }

std::string Usage() {
  const std::string lead = "usage: tolvio2";
  std::string out = lead, line;
  for (const HelpEntry& e : kOptionHelp) {
    // Turns "--help, -h" into [--help]. Where there is no comma, find gives npos and substr takes
    // the whole term.
    std::string item = "[" + std::string(e.term.substr(0, e.term.find(','))) + "]";
    // The difference is the length of the current line plus one, and that one pays for the blank
    // before the item. On the first line rfind gives npos, and the unsigned subtraction wraps
    // round to size + 1, the same count. The first two items bring the line to 63 and then 75
    // characters; [--data DIR] would make it 88 and starts a new line.
    if (static_cast<int>(out.size() - out.rfind('\n') + item.size()) > kHelpWidth) {
      // As many blanks as lead is long, and the blank added next puts the item straight under the
      // first one.
      out += "\n" + std::string(lead.size(), ' ');
    }
    out += " " + item;
  }
  return out + "\n";
}

std::string HelpText() {
  // Usage ends its own last line, so this newline makes the empty line before the description.
  std::string out = Usage() + "\n";
  AppendWrapped(out, kDescription, 0, kHelpWidth);
  for (const HelpSection& section : Sections()) {
    out += "\n" + std::string(section.title) + ":\n";
    if (!section.intro.empty()) AppendWrapped(out, section.intro, kTermColumn, kHelpWidth);
    for (const HelpEntry& e : section.entries) {
      std::string term = std::string(kTermColumn, ' ') + std::string(e.term);
      // A long term gets a line of its own; a short one has its text beside it.
      std::string text;
      // The text is wrapped on its own first, all its lines indented by 26, so that the term can
      // then take the place of the first line's blanks.
      AppendWrapped(text, e.text, kTextColumn, kHelpWidth);
      // A term of up to 22 characters fits beside its text with its 2 blanks before and at least 2
      // after; one of 23 goes on a line of its own. The local string text does not hide the
      // namespace, as a name before :: is not looked up among variables.
      if (text::Utf8Length(term) + 2 > kTextColumn) {
        out += term + "\n" + text;
      } else {
        // Drops as many leading blanks as the term is wide: "--dir DIR" with its indent is 11, so
        // 15 blanks remain and the text still starts after column 26. The count is in characters
        // though substr cuts bytes, which agrees because only blanks are cut. An entry with a
        // short term must have a text, since substr throws on a start beyond the end.
        out += term + text.substr(static_cast<size_t>(text::Utf8Length(term)));
      }
    }
  }
  return out;
}

}  // namespace app
