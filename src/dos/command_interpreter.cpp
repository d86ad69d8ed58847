// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/command_interpreter.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/cp437.h"
#include "common/events.h"

namespace dos {
namespace {

// DOS's own words.
constexpr std::string_view kBadCommand = "Bad command or file name";
constexpr std::string_view kDuplicateOrNotFound = "Duplicate file name or file not found";
constexpr std::string_view kFileNotFound = "File not found";
constexpr std::string_view kParameterMissing = "Required parameter missing";
// Ends in a blank because the callers append the first argument that was too many.
constexpr std::string_view kTooManyParameters = "Too many parameters - ";
constexpr std::string_view kFileCreationError = "File creation error";
constexpr std::string_view kSyntaxError = "Syntax error";

// Program files, in the order DOS tries them.
constexpr std::array<std::string_view, 3> kSearchOrder = {".COM", ".EXE", ".BAT"};
// Enough of a program file to hold its first line.
constexpr size_t kImageHeaderLimit = 256;

std::string Upper(std::string_view text) {
  std::string upper(text);
  // Only ASCII letters change. Other bytes pass through, so the result has the same length as the
  // text.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return upper;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A run of blanks separates like a single one, and blanks at either end make no empty word: "  REN
// A B " gives REN, A and B.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// Where a program's output goes.
enum class Target { kConsole, kNull, kFile };

// The defaults stand for a line without any redirection. `file` is filled in only for
// Target::kFile.
struct Redirection {
  Target target = Target::kConsole;
  std::string file;
  bool append = false;
};

// Device names a redirection may name instead of a file.
struct Device {
  std::string_view name;
  Target target;
};
// Compared with an upper-case name without its colon, so the entries must be in capitals. CON
// leads to the same target as no redirection at all.
constexpr std::array<Device, 2> kDevices = {{{"NUL", Target::kNull}, {"CON", Target::kConsole}}};

struct CommandLine {
  std::vector<std::string> words;
  Redirection redirection;
  bool well_formed = true;
};

// Takes ">target" and ">>target" out of the line, wherever they stand; the last one counts.
CommandLine Parse(std::string_view line) {
  // "PROG a >>out.txt b" gives the words PROG, a and b, with out.txt as the file and append set:
  // the words after a target are still arguments.
  CommandLine parsed;
  std::string rest;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '>') {
      rest += line[i++];
      continue;
    }
    // Made afresh for each '>', so that neither the file nor the append flag of an earlier
    // redirection carries over into a later one.
    Redirection redirection;
    ++i;
    if (i < line.size() && line[i] == '>') {
      redirection.append = true;
      ++i;
    }
    while (i < line.size() && IsBlank(line[i])) ++i;
    // The name ends at a blank or at the next '>', so ">a>b" holds two redirections, and b is the
    // one kept.
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i]) && line[i] != '>') ++i;
    std::string name(line.substr(start, i - start));
    // Never set back to true, so one '>' without a name spoils the whole line, even when a good
    // one follows: "PROG > >x" is a syntax error.
    if (name.empty()) parsed.well_formed = false;
    std::string device = Upper(name);
    // "nul:" means the device as "nul" does. The colon goes only from the copy used for comparing;
    // a file name keeps its spelling and its colon, which Drive then refuses.
    if (!device.empty() && device.back() == ':') device.pop_back();
    redirection.target = Target::kFile;
    for (const Device& known : kDevices) {
      if (device == known.name) redirection.target = known.target;
    }
    if (redirection.target == Target::kFile) redirection.file = std::move(name);
    parsed.redirection = std::move(redirection);
    rest += ' ';
  }
  parsed.words = Words(rest);
  return parsed;
}

// A program's output into a file of the drive, as DOS text: code page 437, CR LF.
class FileOutput : public Output {
 public:
  // Keeps a reference to the drive, which must outlive this object. The text gathers as UTF-8 and
  // is converted in one piece at the flush, so a character split over two writes is whole again by
  // then.
  FileOutput(Drive& drive, std::string name) : drive_(drive), name_(std::move(name)) {}
  ~FileOutput() override { Flush(); }
  void Write(std::string_view text) override { text_ += text; }
  void Flush() {
    // A program that printed nothing leaves the file just as Run prepared it.
    if (text_.empty()) return;
    std::string bytes;
    for (char c : cp437::FromUtf8(text_)) {
      // A bare line feed gets its carriage return, while one that already has it stays: "a\nb\r\n"
      // becomes "a\r\nb\r\n".
      if (c == '\n' && (bytes.empty() || bytes.back() != '\r')) bytes += '\r';
      bytes += c;
    }
    // Appends even for a plain ">", since Run has already emptied the file. Replacing it here
    // would lose what ">>" has to keep.
    drive_.Write(name_, bytes, /*append=*/true);
    text_.clear();
  }

 private:
  Drive& drive_;
  std::string name_;
  std::string text_;
};

// Too few arguments are reported before too many, and of the surplus ones only the first is named:
// "REN a b c d" complains about c.
void Rename(Drive& drive, Output& console, const std::vector<std::string>& args) {
  if (args.size() < 2) return console.Line(kParameterMissing);
  if (args.size() > 2) return console.Line(std::string(kTooManyParameters) + args[2]);
  // Drive::Rename gives one false for a missing source, a bad new name, a taken one and a refusal
  // by the host, so all of them end in this message.
  if (!drive.Rename(args[0], args[1])) console.Line(kDuplicateOrNotFound);
}

void Delete(Drive& drive, Output& console, const std::vector<std::string>& args) {
  if (args.empty()) return console.Line(kParameterMissing);
  if (args.size() > 1) return console.Line(std::string(kTooManyParameters) + args[1]);
  // Drive::Remove also returns true for an unpacked file that it kept because it had changed, so
  // nothing is printed then.
  if (!drive.Remove(args[0])) console.Line(kFileNotFound);
}

struct Builtin {
  std::string_view name;
  void (*run)(Drive& drive, Output& console, const std::vector<std::string>& args);
};
constexpr std::array<Builtin, 4> kBuiltins = {{
    {"REN", Rename},
    {"RENAME", Rename},
    {"DEL", Delete},
    {"ERASE", Delete},
}};

const Builtin* FindBuiltin(std::string_view word) {
  std::string upper = Upper(word);
  for (const Builtin& builtin : kBuiltins) {
    // Points into the constant table, so the pointer stays good for the whole run.
    if (upper == builtin.name) return &builtin;
  }
  return nullptr;
}

// `extension` includes its dot, as the entries of kSearchOrder do.
bool IsProgramExtension(std::string_view extension) {
  std::string upper = Upper(extension);
  return std::find(kSearchOrder.begin(), kSearchOrder.end(), upper) != kSearchOrder.end();
}

// The drive's file that running `name` means, by DOS's search order.
std::optional<std::string> FindProgramFile(const Drive& drive, std::string_view name) {
  if (!Drive::ValidName(name)) return std::nullopt;
  size_t dot = name.rfind('.');
  // A name with a dot is taken as complete and no other extension is tried. "GAME.TXT" is no
  // program even when the file exists.
  if (dot != std::string_view::npos) {
    if (!IsProgramExtension(name.substr(dot)) || !drive.Exists(name)) return std::nullopt;
    return std::string(name);
  }
  // "GAME" means GAME.COM if that exists, then GAME.EXE, then GAME.BAT. The first hit decides,
  // even if its contents turn out not to be a program image.
  for (std::string_view extension : kSearchOrder) {
    std::string candidate = std::string(name) + std::string(extension);
    if (drive.Exists(candidate)) return candidate;
  }
  return std::nullopt;
}

// The program name a program image's first line carries, if it is one.
std::optional<std::string> ImageProgramName(const Drive& drive, const std::string& file) {
  std::optional<std::string> start = drive.ReadStart(file, kImageHeaderLimit);
  if (!start) return std::nullopt;
  std::string_view first_line(*start);
  // Without a line feed, find gives npos and all of the bytes read count as the first line.
  first_line = first_line.substr(0, first_line.find('\n'));
  if (!first_line.empty() && first_line.back() == '\r') first_line.remove_suffix(1);
  std::vector<std::string> words = Words(first_line);
  // The line must hold exactly the magic, the name and the version, with the magic in its exact
  // case: "TOLVIO2-PROGRAM setup 1.0" gives SETUP.
  if (words.size() != 3 || words[0] != kProgramImageMagic) return std::nullopt;
  return Upper(words[1]);
}

}  // namespace

CommandInterpreter::CommandInterpreter(Drive& drive, Output& console, EventSink& events)
    : drive_(drive), console_(console), events_(events) {}

void CommandInterpreter::Register(std::string name, Program program) {
  // The key is stored in capitals because ImageProgramName returns capitals and the map compares
  // exactly. Registering a name again replaces the earlier program.
  programs_[Upper(name)] = std::move(program);
}

void CommandInterpreter::Run(std::string_view command_line) {
  // Comes before parsing, so empty lines and lines with a syntax error are reported too.
  events_.Event("command " + std::string(command_line));
  CommandLine line = Parse(command_line);
  if (!line.well_formed) return console_.Line(kSyntaxError);
  // A line with nothing but a redirection, such as ">x", also ends here, and x is not made.
  if (line.words.empty()) return;
  std::vector<std::string> args(line.words.begin() + 1, line.words.end());

  // Built-ins come before the search of the drive, so a file REN.COM is not reached by typing REN.
  // They write to the console itself; the redirection is applied to programs only.
  if (const Builtin* builtin = FindBuiltin(line.words[0])) {
    return builtin->run(drive_, console_, args);
  }

  std::optional<std::string> file = FindProgramFile(drive_, line.words[0]);
  // The first line of the image chooses the program, not the name of the file. A program file that
  // was renamed therefore still runs as the same program, under its new file name.
  std::optional<std::string> name = file ? ImageProgramName(drive_, *file) : std::nullopt;
  auto program = name ? programs_.find(*name) : programs_.end();
  // Covers a file not found, a file that is no program image and a name nobody registered. It
  // stands before the redirection, so a mistyped command neither makes nor empties a file.
  if (program == programs_.end()) return console_.Line(kBadCommand);

  switch (line.redirection.target) {
    case Target::kConsole:
      program->second(args, console_);
      return;
    case Target::kNull: {
      NullOutput nothing;
      program->second(args, nothing);
      return;
    }
    case Target::kFile: {
      // DOS makes (or empties) the file before the program starts.
      const Redirection& redirection = line.redirection;
      // Writing nothing is enough to make or empty the file, and with append set it leaves the
      // contents alone. It also finds out before the program starts whether the file can be
      // written.
      if (!drive_.Write(redirection.file, "", redirection.append)) {
        return console_.Line(kFileCreationError);
      }
      // Its destructor writes the gathered text when this block is left, also when the program
      // ends by an exception that is caught further up.
      FileOutput file_output(drive_, redirection.file);
      program->second(args, file_output);
      return;
    }
  }
}

}  // namespace dos
