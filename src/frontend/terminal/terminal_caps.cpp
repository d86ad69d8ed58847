// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/terminal/terminal_caps.h"

#include <chafa.h>

#include <algorithm>
#include <charconv>
#include <vector>

extern char** environ;

namespace frontend {
namespace {

// TERM names, before their first '-', of terminals that draw 256 colours whatever
// their terminfo entry is called; a suffix naming fewer colours still wins.
constexpr std::string_view kTerms256[] = {"xterm", "foot", "alacritty", "wezterm", "contour", "mlterm", "kitty"};
constexpr std::string_view kFewerColours[] = {"color", "16color", "8color", "mono"};

// Device attributes: the class comes first; 62 and up are VT220 and later, where the
// further numbers are features and 4 is sixel graphics. (In a VT100's reply a 4 means
// something else.)
constexpr int kFirstVt200Class = 62;
constexpr int kSixelAttribute = 4;
constexpr std::string_view kAttributesStart = "\x1b[?";
constexpr std::string_view kKittyStart = "\x1b_G";
constexpr std::string_view kStringEnd = "\x1b\\";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Reads "62;4;22" into what it says about sixels.
bool SaysSixels(std::string_view parameters) {
  bool first = true, vt200 = false;
  while (!parameters.empty()) {
    size_t end = parameters.find(';');
    std::string_view item = parameters.substr(0, end);
    int value = -1;
    std::from_chars(item.data(), item.data() + item.size(), value);
    if (first) vt200 = value >= kFirstVt200Class;
    else if (vt200 && value == kSixelAttribute) return true;
    first = false;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

// XTSMGRAPHICS's item for the sixel geometry, and its status for success.
constexpr int kSixelGeometryItem = 2, kGraphicsSuccess = 0;

std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  while (true) {
    size_t end = parameters.find(';');
    std::string_view item = parameters.substr(0, end);
    int value = -1;
    std::from_chars(item.data(), item.data() + item.size(), value);
    numbers.push_back(value);
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return numbers;
}

enum class Reply { kNone, kIncomplete, kAttributes, kGraphics, kKitty };

// Looks at `rest`, which starts with ESC: a whole reply, the start of one, or neither.
Reply LookAtReply(std::string_view rest, size_t& length) {
  auto cut_short = [&](std::string_view start) { return rest.size() < start.size() && start.starts_with(rest); };
  if (cut_short(kAttributesStart) || cut_short(kKittyStart)) return Reply::kIncomplete;
  if (rest.starts_with(kAttributesStart)) {
    size_t i = kAttributesStart.size();
    while (i < rest.size() && ((rest[i] >= '0' && rest[i] <= '9') || rest[i] == ';')) ++i;
    if (i == rest.size()) return Reply::kIncomplete;
    if (rest[i] != 'c' && rest[i] != 'S') return Reply::kNone;
    length = i + 1;
    return rest[i] == 'c' ? Reply::kAttributes : Reply::kGraphics;
  }
  if (rest.starts_with(kKittyStart)) {
    size_t end = rest.find(kStringEnd);
    if (end == std::string_view::npos) return Reply::kIncomplete;
    length = end + kStringEnd.size();
    return Reply::kKitty;
  }
  return Reply::kNone;
}

}  // namespace

ColourDepth DetectColourDepth(const char* colorterm, const char* term) {
  std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::kTrue;
  std::string_view t = term ? term : "";
  if (Contains(t, "direct")) return ColourDepth::kTrue;
  if (Contains(t, "256col")) return ColourDepth::k256;
  size_t dash = t.find('-');
  std::string_view family = t.substr(0, dash);
  std::string_view suffix = dash == std::string_view::npos ? "" : t.substr(dash + 1);
  for (std::string_view fewer : kFewerColours) {
    if (suffix == fewer) return ColourDepth::k16;
  }
  for (std::string_view name : kTerms256) {
    if (family == name) return ColourDepth::k256;
  }
  return ColourDepth::k16;
}

std::optional<PictureProtocol> ParsePictureProtocol(std::string_view name) {
  if (name == "kitty") return PictureProtocol::kKitty;
  if (name == "sixels" || name == "sixel") return PictureProtocol::kSixels;
  if (name == "iterm" || name == "iterm2") return PictureProtocol::kIterm;
  if (name == "symbols") return PictureProtocol::kSymbols;
  if (name == "none") return PictureProtocol::kNone;
  return std::nullopt;
}

std::string_view DescribePictureProtocol(PictureProtocol protocol) {
  switch (protocol) {
    case PictureProtocol::kKitty: return "kitty images";
    case PictureProtocol::kSixels: return "sixels";
    case PictureProtocol::kIterm: return "iTerm2 images";
    case PictureProtocol::kSymbols: return "symbols";
    case PictureProtocol::kNone: return "no pictures";
  }
  return "";
}

PictureProtocol DetectPictureProtocol() {
  // This libchafa predates its own protocol choice: ask the database for the sequences.
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  PictureProtocol best = PictureProtocol::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    best = PictureProtocol::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    best = PictureProtocol::kSixels;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    best = PictureProtocol::kIterm;
  }
  chafa_term_info_unref(info);
  return best;
}

bool MayAskForKitty(const char* term, const char* tmux, const char* sty) {
  if ((tmux && *tmux) || (sty && *sty)) return false;
  std::string_view t = term ? term : "";
  return !(t.starts_with("screen") || t.starts_with("tmux") || t == "linux");
}

bool IsLinuxConsole(const char* term) { return term && std::string_view(term) == "linux"; }

void TakeAnswers(std::string& input, TerminalAnswers& answers) {
  std::string kept;
  size_t i = 0;
  while (i < input.size()) {
    if (input[i] != '\x1b') {
      kept += input[i++];
      continue;
    }
    std::string_view rest(input.data() + i, input.size() - i);
    size_t length = 0;
    Reply reply = LookAtReply(rest, length);
    if (reply == Reply::kIncomplete) break;
    if (reply == Reply::kNone) {
      kept += input[i++];
      continue;
    }
    std::string_view body = rest.substr(0, length);
    std::string_view parameters = body.substr(kAttributesStart.size(), length - kAttributesStart.size() - 1);
    if (reply == Reply::kAttributes) {
      answers.attributes = true;
      answers.sixels = SaysSixels(parameters);
    } else if (reply == Reply::kGraphics) {
      // ESC [ ? 2 ; 0 ; width ; height S; a failure (mlterm's names item 1 whatever was
      // asked) says nothing. Of the two answers the larger is the limit at all.
      std::vector<int> n = Numbers(parameters);
      if (n.size() == 4 && n[0] == kSixelGeometryItem && n[1] == kGraphicsSuccess && n[2] > 0 && n[3] > 0) {
        answers.sixel_width = std::max(answers.sixel_width, n[2]);
        answers.sixel_height = std::max(answers.sixel_height, n[3]);
      }
    } else if (Contains(body, ";OK")) {
      answers.kitty = true;
    }
    i += length;
  }
  kept.append(input, i, std::string::npos);
  input = std::move(kept);
}

PictureProtocol ChoosePictureProtocol(const TerminalAnswers& answers, PictureProtocol from_environment) {
  if (answers.kitty) return PictureProtocol::kKitty;
  if (from_environment == PictureProtocol::kIterm) return from_environment;  // its own, before sixels
  if (answers.sixels) return PictureProtocol::kSixels;
  // A terminal that answered without naming the environment's protocol (a multiplexer
  // in front of kitty, say) would not show it.
  return answers.attributes ? PictureProtocol::kSymbols : from_environment;
}

bool TerminalShows(PictureProtocol protocol, const TerminalAnswers& answers, PictureProtocol from_environment) {
  switch (protocol) {
    case PictureProtocol::kKitty: return answers.kitty;
    case PictureProtocol::kSixels: return answers.sixels;
    case PictureProtocol::kIterm: return from_environment == PictureProtocol::kIterm;
    case PictureProtocol::kSymbols:
    case PictureProtocol::kNone: return true;
  }
  return true;
}

}  // namespace frontend
