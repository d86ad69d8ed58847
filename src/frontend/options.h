#pragma once
// The command line.
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct Options {
  std::string frontend = "auto";  // auto, window, terminal, headless, plain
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
  bool version = false;
  bool help = false;
};

// Parses argv; nullopt and a message in `error` for bad options.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;
// What --help says besides the usage: the front-end keys and the journal.
extern const char* const kHelp;

}  // namespace frontend
