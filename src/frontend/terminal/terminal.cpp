// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/language.h"
#include "frontend/terminal/terminal.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "common/text.h"

namespace frontend {
namespace {

constexpr int kScreenColumns = 80, kScreenRows = 25;
constexpr machine::Micros kFrame = machine::kMicrosPerSecond / 60;
// A picture frame may take long to make and to send (sixels over ssh): the next one
// waits a few times as long, so a fade slows down by a quarter at most.
constexpr int kPictureCostFactor = 4;
constexpr machine::Micros kEscTimeout = KeyDecoder::kEscTimeoutMs * 1000;
// Long enough for a terminal across a slow ssh link; a terminal that never answers
// costs the start-up this much once.
constexpr int kQueryTimeoutMs = 250;
// TRANSLATORS: said in a terminal too small for the game, wrapped to its width.
constexpr std::string_view kTooSmall = N_("Tolvio 2 tarvitsee vähintään 80×25 merkin päätteen");


int TimeoutMs(machine::Micros now, machine::Micros wake) {
  if (wake == machine::kForever) return -1;
  machine::Micros left = wake - now;
  if (left <= 0) return 0;
  return static_cast<int>(std::min<machine::Micros>((left + 999) / 1000, INT_MAX));
}

// Splits a text at blanks into lines of at most `width` characters.
std::vector<std::string> WrapWords(std::string_view utf8, int width) {
  std::vector<std::string> lines;
  std::string line;
  int line_length = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t end = utf8.find(' ', i);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view word = utf8.substr(i, end - i);
    int word_length = text::Utf8Length(word);
    if (line_length > 0 && line_length + 1 + word_length > width) {
      lines.push_back(line);
      line.clear();
      line_length = 0;
    }
    if (line_length > 0) line += ' ', ++line_length;
    line += word;
    line_length += word_length;
    i = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd(std::string audio)
    : audio_choice_(std::move(audio)), charset_(Charset::OfLocale()) {}

TerminalFrontEnd::~TerminalFrontEnd() { Stop(); }

std::string TerminalFrontEnd::PictureSettingError() {
  const char* name = std::getenv("TOLVIO2_PICTURES");
  if (!name || ParsePictureProtocol(name)) return "";
  return std::string("TOLVIO2_PICTURES is \"") + name + "\"; give kitty, sixels, iterm, symbols or none";
}

void TerminalFrontEnd::PictureWatch::Event(std::string_view text) {
  constexpr std::string_view kPicture = "picture ";
  if (text.starts_with(kPicture)) {
    std::string_view file = text.substr(kPicture.size());
    picture_ = std::string(file.substr(0, file.rfind('.')));
  } else if (text.starts_with("mode ")) {
    picture_.clear();
  }
}

void TerminalFrontEnd::SetDataFolder(const std::filesystem::path& folder) { words_ = LoadPictureWords(folder); }

bool TerminalFrontEnd::Open(std::string& error) {
  if (error = PictureSettingError(); !error.empty()) return false;
  // TOLVIO2_PICTURES, else the settings' pictures, else what the terminal says.
  std::optional<PictureProtocol> chosen;
  if (const char* name = std::getenv("TOLVIO2_PICTURES")) {
    chosen = ParsePictureProtocol(name);
  } else if (!Settings().pictures.empty()) {
    chosen = ParsePictureProtocol(Settings().pictures);
  }
  const char* term = std::getenv("TERM");
  ColourDepth depth = DetectColourDepth(std::getenv("COLORTERM"), term);

  // Before the terminal is taken: whatever an audio library prints goes to the shell's screen.
  audio_ = OpenCardAudio(audio_choice_);
  if (audio_) audio_->SetGain(Gain());
  if (!io_.Open(error)) {
    audio_.reset();
    return false;
  }

  // Ask the terminal what it shows; keys typed meanwhile go to the game once it runs.
  TerminalAnswers answers;
  std::string query(kAttributesQuery);
  if (!IsLinuxConsole(term)) query.insert(0, kSixelGeometryQuery);
  if (MayAskForKitty(term, std::getenv("TMUX"), std::getenv("STY"))) query.insert(0, kKittyQuery);
  io_.Ask(query, kQueryTimeoutMs, typed_early_, [&](std::string& input) {
    TakeAnswers(input, answers);
    return answers.attributes;
  });
  PictureProtocol from_environment = DetectPictureProtocol();
  PictureProtocol protocol = chosen.value_or(ChoosePictureProtocol(answers, from_environment));
  if (chosen && !TerminalShows(*chosen, answers, from_environment)) {
    picture_note_ = "pictures went out as " + std::string(DescribePictureProtocol(*chosen)) + ", as " +
                    (std::getenv("TOLVIO2_PICTURES") ? "TOLVIO2_PICTURES asks" : "the settings ask") +
                    ", though the terminal did not say that it shows them";
  }

  // The symbols the terminal's font and character set have.
  SymbolSet symbols = !charset_.IsUtf8() ? SymbolSet::kBlanks
                      : IsLinuxConsole(term) ? SymbolSet::kCodePageBlocks
                                             : kGameSymbols;
  cells_.emplace(depth, charset_);
  picture_.emplace(protocol, depth, symbols, charset_);
  // Unsaid, xterm's default: a larger sixel image it would drop whole.
  picture_->SetPixelLimit({answers.sixel_width > 0 ? answers.sixel_width : kUnsaidSixelWidth,
                           answers.sixel_height > 0 ? answers.sixel_height : kUnsaidSixelHeight});
  size_ = io_.Size();
  Relayout();
  started_ = true;
  return true;
}

void TerminalFrontEnd::Attach(machine::Machine& machine) {
  const bool first = machine_ == nullptr;
  machine_ = &machine;
  AttachCardAudio(machine, audio_.get());
  redraw_all_ = true;
  next_frame_ = next_tick_ = esc_deadline_ = 0;
  audio_wants_ = machine::kForever;
  if (!first) return;
  // The first run: the keys typed while the terminal answered, and its first frame.
  if (!typed_early_.empty()) BringInput(std::exchange(typed_early_, {}));
  Present();
}

void TerminalFrontEnd::Stop() {
  if (!started_) return;
  started_ = false;
  std::string out;
  picture_->Forget(out);
  io_.Write(out);
  io_.Close();
  // The last screen stays above the shell's prompt, as on DOS, for the credits and the
  // closing wisdom. Not after a signal: Ctrl-C at a menu wants the shell back, not the menu.
  // Nor in a terminal too narrow for its rows, which showed the notice instead.
  if (machine_ && machine::PendingSignal() == 0 && machine_->vga.IsText() && size_.columns >= kScreenColumns) {
    io_.Write(ScreenAsLines(machine_->vga, cells_->Depth(), charset_));
  }
  if (!picture_note_.empty()) std::fprintf(stderr, "tolvio2: %s\n", picture_note_.c_str());
  if (charset_.UsedStandIns()) std::fprintf(stderr, "tolvio2: %s\n", charset_.StandInNote().c_str());
  if (FoundNoSoundDevice(audio_.get(), audio_choice_)) std::fprintf(stderr, "tolvio2: %s\n", std::string(kNoSoundDevice).c_str());
}

void TerminalFrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  PlayOutThrough(machine, audio_.get(), audio_choice_, limit, false);
}

void TerminalFrontEnd::Busy(machine::Machine&) {
  if (!started_) return;
  machine::Micros now = machine_->clock.Now();
  if (now < next_tick_) return;
  next_tick_ = now + kFrame;
  LookAtSignals();
  ReadWaitingInput();
  if (Dirty() && machine_->clock.Now() >= next_frame_) Present();
  PumpAudio();
}

void TerminalFrontEnd::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  LookAtSignals();
  if (Dirty() && machine.clock.Now() >= next_frame_) Present();
  PumpAudio();

  // Block until the deadline, a key or a signal; wake early only for what needs it.
  machine::Micros now = machine.clock.Now();
  machine::Micros wake = deadline;
  if (Dirty()) wake = std::min(wake, next_frame_);
  if (audio_ && machine.blaster.Playing()) wake = std::min(wake, now + SdlAudio::kPumpInterval);
  wake = std::min(wake, audio_wants_);
  if (decoder_.Holding()) wake = std::min(wake, esc_deadline_);

  std::string input;
  TerminalIo::Woken woken = io_.Wait(UntilNoticeChanges(TimeoutMs(now, wake)), input);
  if (woken == TerminalIo::Woken::kGone) {
    machine::NoteSignal(SIGHUP);  // the terminal hung up: end as the hang-up signal would
    return;
  }
  if (!input.empty()) BringInput(input);
  if (decoder_.Holding() && machine.clock.Now() >= esc_deadline_) {
    decoder_.Expire();
    Deliver();
  }
  LookAtSignals();
}

void TerminalFrontEnd::Poll(machine::Machine& machine) {
  LookAtSignals();
  ReadWaitingInput();
  if (decoder_.Holding() && machine.clock.Now() >= esc_deadline_) {
    decoder_.Expire();
    Deliver();
  }
  if (Dirty() && machine.clock.Now() >= next_frame_) Present();
  PumpAudio();
}

void TerminalFrontEnd::ReadWaitingInput() {
  std::string input;
  TerminalIo::Woken woken = io_.Wait(0, input);
  if (woken == TerminalIo::Woken::kGone) machine::NoteSignal(SIGHUP);
  if (!input.empty()) BringInput(input);
}

void TerminalFrontEnd::BringInput(std::string_view bytes) {
  bool was_holding = decoder_.Holding();
  decoder_.Feed(charset_.ToUtf8(bytes));
  if (decoder_.Holding() && !was_holding) esc_deadline_ = machine_->clock.Now() + kEscTimeout;
  Deliver();
}

void TerminalFrontEnd::Deliver() {
  for (const TerminalInput& input : decoder_.Take()) {
    switch (input.kind) {
      case TerminalInput::Kind::kKey:
        // Keys typed at the size notice would act on a screen nobody sees.
        if (!notice_shown_) machine_->PressKey(input.key);
        break;
      case TerminalInput::Kind::kInterrupt:
        machine::NoteSignal(SIGINT);
        break;
      case TerminalInput::Kind::kSuspend:
        Suspend();
        break;
    }
  }
}

void TerminalFrontEnd::LookAtSignals() {
  if (io_.TakeStopRequest()) Suspend();
  if (io_.TakeContinued()) {
    // Stopped and continued from outside: the shell may have had the terminal meanwhile.
    io_.Reenter();
    Relayout();
  }
  if (io_.TakeResized()) Relayout();
}

void TerminalFrontEnd::Suspend() {
  std::string out;
  picture_->Forget(out);
  io_.Write(out);
  io_.Suspend();
  io_.TakeContinued();
  Relayout();
}

void TerminalFrontEnd::Relayout() {
  size_ = io_.Size();
  cells_->SetOrigin(std::max(0, (size_.rows - kScreenRows) / 2), std::max(0, (size_.columns - kScreenColumns) / 2));
  picture_->Layout(size_);
  redraw_all_ = true;
}

bool TerminalFrontEnd::TooSmall() const { return size_.columns < kScreenColumns || size_.rows < kScreenRows; }

TerminalFrontEnd::CursorState TerminalFrontEnd::GameCursor() const {
  const machine::Vga& vga = machine_->vga;
  if (!vga.IsText() || !vga.cursor_visible) return {};
  // A full row leaves the cursor past its end until the next character: show it on the last cell.
  return {true, vga.cursor_row, std::min(vga.cursor_col, vga.Columns() - 1)};
}

bool TerminalFrontEnd::Dirty() const {
  const machine::Vga& vga = machine_->vga;
  if (TooSmall()) return redraw_all_ || !notice_shown_;
  return redraw_all_ || vga.Changes() != shown_changes_ || shown_mode_ != vga.Mode() ||
         GameCursor() != shown_cursor_ || Notice() != confirmation_shown_;
}

void TerminalFrontEnd::Present() {
  machine::Clock& clock = machine_->clock;
  machine::Micros began = clock.Now();
  const machine::Vga& vga = machine_->vga;
  std::string out;
  bool drew_picture = false;

  if (TooSmall()) {
    if (!notice_shown_ || redraw_all_) DrawNotice(out);
    notice_shown_ = true;
    picture_shown_ = false;
    shown_mode_.reset();
  } else {
    if (notice_shown_ || redraw_all_ || shown_mode_ != vga.Mode()) {
      picture_->Forget(out);
      cells_->Clear(out);
      notice_shown_ = false;
      picture_shown_ = false;
    }
    // A picture under a confirmation that went away is drawn again.
    if (!vga.IsText() && !confirmation_shown_.empty() && Notice() != confirmation_shown_) picture_shown_ = false;
    if (vga.IsText()) {
      cells_->Render(vga, out);
      DrawConfirmation(out);
      CursorState cursor = GameCursor();
      cells_->PlaceCursor(cursor.visible, cursor.row, cursor.col, out);
    } else {
      cells_->PlaceCursor(false, 0, 0, out);
      if (vga.Mode() == machine::VideoMode::kVga256 && (!picture_shown_ || vga.Changes() != shown_changes_)) {
        auto words = words_.find(picture_watch_.Picture());
        picture_->SetWords(words == words_.end() ? nullptr : &words->second);
        size_t before = out.size();
        picture_->Draw(vga, out);
        if (out.size() != before) cells_->Invalidate();  // the picture moved the cursor and the pen
        picture_shown_ = true;
        drew_picture = true;
      }
      // Mode 12h is only passed through on the way back to text: it stays black.
      DrawConfirmation(out);
    }
    shown_mode_ = vga.Mode();
  }
  io_.Write(out);

  redraw_all_ = false;
  confirmation_shown_ = TooSmall() ? confirmation_shown_ : Notice();
  shown_changes_ = vga.Changes();
  shown_cursor_ = GameCursor();
  machine::Micros cost = clock.Now() - began;
  next_frame_ = began + (drew_picture ? std::max(kFrame, kPictureCostFactor * cost) : kFrame);
}

void TerminalFrontEnd::DrawNotice(std::string& out) {
  out += "\x1b[0m\x1b[?25l\x1b[2J";
  std::vector<std::string> lines = WrapWords(texts::Tr(kTooSmall), std::max(1, size_.columns));
  int top = std::max(0, (size_.rows - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size(); ++i) {
    int left = std::max(0, (size_.columns - text::Utf8Length(lines[i])) / 2);
    out += "\x1b[" + std::to_string(top + static_cast<int>(i) + 1) + ";" + std::to_string(left + 1) + "H";
    out += charset_.FromUtf8(lines[i]);
  }
  cells_->Invalidate();
}

void TerminalFrontEnd::DrawConfirmation(std::string& out) {
  std::string text = Notice();
  if (!text.empty()) cells_->Overlay(kScreenRows - 1, text, out);
}

void TerminalFrontEnd::SetGain(int percent) {
  if (audio_) audio_->SetGain(percent);
}

void TerminalFrontEnd::PumpAudio() {
  if (audio_) audio_wants_ = audio_->Pump(machine_->clock.Now());
}

}  // namespace frontend
