/*
 * Turns the command-line arguments into an Options value, or into a message saying what is wrong
 * with them, and holds the usage and help texts. ParseOptions goes through the arguments once:
 * flags are compared by name, and an option with a value is looked up in a table whose function
 * stores the value and says whether it will do. The first bad argument ends the parse with
 * nullopt, so a half-filled Options does not get out. Paths are checked just for being non-empty;
 * no file is opened here.
 */
#include "frontend/options.h"

#include <cstdio>
#include <map>

namespace frontend {

// Kept by hand beside the table in ParseOptions: an option added there has to be added here too,
// or the usage will not show it.
const char* const kUsage =
    "usage: tolvio2 [--frontend auto|window|terminal|headless|plain] [--dir DIR] [--data DIR]\n"
    "               [--keys KEYS] [--transcript FILE] [--screens FILE] [--trace-ports FILE]\n"
    "               [--audio auto|none|wav:FILE] [--clock real|virtual] [--time-of-day HH:MM:SS]\n"
    "               [--screenshots DIR] [--journal FILE] [--replay FILE] [--resume]\n"
    "               [--version] [--help]\n"
    "--keys: characters as they stand, {enter} {esc} {bs} {tab} {up} {down} {left} {right}\n"
    "  {f1}..{f12}; {sleep N} holds the next key back N seconds; {at S} presses the keys\n"
    "  after it at machine time S (seconds, as in the transcript), waited for or not.\n";

const char* const kHelp =
    "\n"
    "Keys while playing, in every front end (the game never sees them):\n"
    "  F5  save the game; the ten newest saves are kept in $XDG_STATE_HOME/tolvio2\n"
    "      (~/.local/state/tolvio2)\n"
    "  F9  restore the newest save\n"
    "  F4  undo the last choice; again to go further back\n"
    "\n"
    "  --journal FILE  write everything the run takes from outside (keys, the time of day,\n"
    "                  BLASTER) as it goes, so that the run can be played again exactly\n"
    "  --replay FILE   play such a journal back on the virtual clock, then go on with\n"
    "                  --keys or the player's own keys\n"
    "  --resume        go on with the last game left unfinished (the window closed, Ctrl-C,\n"
    "                  a lost connection)\n";

namespace {

std::optional<long long> ParseTimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The %c catches anything after the seconds: "13:45:30" fills three fields and passes, while
  // "13:45:30x" fills four and "13:45" two, and both are refused.
  if (std::sscanf(text.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3) return std::nullopt;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
  // "13:45:30" is 49,530 seconds, so 49,530,000,000 microseconds, which is past the range of 32
  // bits; hence the long long constants.
  return ((h * 60LL + m) * 60 + s) * 1'000'000LL;
}

bool OneOf(const std::string& v, std::initializer_list<const char*> choices) {
  for (const char* c : choices) {
    if (v == c) return true;
  }
  return false;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  using Setter = bool (*)(Options&, const std::string&);
  static const std::map<std::string, Setter> kValued = {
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
         // "wav:" alone is four characters long and is refused: a file name has to follow.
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
  };
  // Starts at 0, so `args` must not hold the program's name, which would be taken for an unknown
  // option.
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--version") { o.version = true; continue; }
    if (arg == "--help" || arg == "-h") { o.help = true; continue; }
    if (arg == "--resume") { o.resume = true; continue; }
    std::string value;
    bool inline_value = false;
    // Splits at the first "=", so "--journal=a=b" gives the value "a=b". The flags were compared
    // whole above, so "--resume=1" comes down here and is unknown.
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
      // The next argument is taken whatever it looks like: "--keys --help" gives the keys
      // "--help".
      value = args[++i];
    }
    // An option given twice keeps the later value, but each one has to pass its check.
    if (!it->second(o, value)) {
      error = "bad value '" + value + "' for " + arg;
      return std::nullopt;
    }
  }
  // Checked after the loop, so the order of the two on the command line does not matter.
  if (o.resume && o.replay) {
    error = "--resume and --replay both give the journal to play back; give one";
    return std::nullopt;
  }
  return o;
}

}  // namespace frontend
