// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window/window.h"

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/program_end.h"
#include "frontend/window/sdl_keys.h"

namespace frontend {
namespace {

constexpr const char* kTitle = "Tolvio 2";
// The VGA's own frame rate: never more frames than the monitor got.
constexpr machine::Micros kFrame = machine::kMicrosPerSecond / 70;
constexpr int kFrameCostFactor = 4;
// The VGA blinks its cursor every 8 frames.
constexpr machine::Micros kCursorBlink = 8 * kFrame;

int TimeoutMs(machine::Micros now, machine::Micros wake) {
  if (wake == machine::kForever) return -1;
  machine::Micros left = wake - now;
  if (left <= 0) return 0;
  return static_cast<int>(std::min<machine::Micros>((left + 999) / 1000, INT_MAX));
}

bool Offered(machine::KeyWait keys) {
  return keys == machine::KeyWait::kOffered || keys == machine::KeyWait::kRequired;
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(std::string audio, std::optional<std::vector<ScriptKey>> keys)
    : audio_choice_(std::move(audio)) {
  if (keys) script_.emplace(std::move(*keys));
}

WindowFrontEnd::~WindowFrontEnd() { Close(); }

bool WindowFrontEnd::Open(std::string& error) {
  if (const char* shots = std::getenv(kShotsVariable); shots && *shots) shots_ = shots;
  audio_ = OpenCardAudio(audio_choice_);
  if (audio_) audio_->SetGain(Gain());
  if (!view_.Open(kTitle, {Settings().scale, Settings().full_screen}, error)) {
    audio_.reset();
    return false;
  }
  wake_event_ = SDL_RegisterEvents(1);
  // Without it a signal still ends the run, only at the next wake-up.
  if (wake_event_ != static_cast<Uint32>(-1)) wake_.Start(wake_event_);
  started_ = true;
  return true;
}

void WindowFrontEnd::Attach(machine::Machine& machine) {
  const bool first = machine_ == nullptr;
  machine_ = &machine;
  AttachCardAudio(machine, audio_.get());
  shown_.reset();
  next_frame_ = next_tick_ = 0;
  audio_wants_ = machine::kForever;
  // The window is black from its opening, as the machine's screen is: the first frame
  // drawn is the game's own, not a black one that would hold it back a frame.
  if (first) shown_ = Shown{machine.vga.Mode(), machine.vga.Changes(), {}, Notice()};
}

void WindowFrontEnd::Stop() {
  if (!started_ || holding_) return;
  if (FoundNoSoundDevice(audio_.get(), audio_choice_) && !std::exchange(no_sound_device_told_, true)) {
    std::fprintf(stderr, "tolvio2: %s\n", std::string(kNoSoundDevice).c_str());
  }
  bool script_used_up = script_ && !script_->Left();
  holding_ = machine::PendingSignal() == 0 && !closed_ && !script_used_up;
  if (!holding_) Close();
}

void WindowFrontEnd::Close() {
  if (!started_) return;
  started_ = false;
  holding_ = false;
  wake_.Stop();
  view_.Close();
}

void WindowFrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  if (holding_) {
    HoldFinalScreen(machine);
    Close();
  }
  // Closing the window ends its sound too.
  PlayOutThrough(machine, audio_.get(), audio_choice_, limit, closed_);
}

void WindowFrontEnd::Busy(machine::Machine& machine) {
  if (!started_) return;
  machine::Micros now = machine.clock.Now();
  if (now < next_tick_) return;
  next_tick_ = now + kFrame;
  TakeEvents();
  if (script_) script_->PressDue(machine, false);  // timed keys come while the game is busy too
  if (Dirty() && machine.clock.Now() >= next_frame_) Present();
  PumpAudio();
}

void WindowFrontEnd::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  const uint64_t presses = machine.keyboard.Presses();
  TakeEvents();
  if (keys != machine::KeyWait::kIgnore && machine.keyboard.Presses() != presses) return;
  if (Dirty() && machine.clock.Now() >= next_frame_) Present();
  PumpAudio();
  if (keys == machine::KeyWait::kRequired) Shoot();

  machine::Micros wake = deadline;
  if (PressScriptedKeys(keys, wake)) return;
  // Block until the deadline or an event; wake early only for what needs it.
  machine::Micros now = machine.clock.Now();
  if (Dirty()) wake = std::min(wake, next_frame_);
  wake = std::min(wake, NextCursorBlink());
  if (audio_ && machine.blaster.Playing()) wake = std::min(wake, now + SdlAudio::kPumpInterval);
  wake = std::min(wake, audio_wants_);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, UntilNoticeChanges(TimeoutMs(now, wake)))) {
    Handle(event);
    TakeEvents();
  }
}

void WindowFrontEnd::Poll(machine::Machine& machine) {
  TakeEvents();
  if (Dirty() && machine.clock.Now() >= next_frame_) Present();
  PumpAudio();
  machine::Micros wake = machine::kForever;
  PressScriptedKeys(machine::KeyWait::kOffered, wake);
}

bool WindowFrontEnd::PressScriptedKeys(machine::KeyWait keys, machine::Micros& wake) {
  if (!script_) return false;
  // An untimed key waits until the window shows what it answers; a timed one comes at
  // its time.
  bool offered = Offered(keys) && !Dirty();
  if (script_->PressDue(*machine_, offered)) return true;
  if (std::optional<machine::Micros> due = script_->Due(machine_->clock.Now(), offered)) wake = std::min(wake, *due);
  return false;
}

void WindowFrontEnd::TakeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

void WindowFrontEnd::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window ends the game as quitting it would: cleaned up, status 0.
      if (!closed_) {
        closed_ = true;
        throw ProgramEnd{exit_status::kNormal};
      }
      break;
    case SDL_WINDOWEVENT:
      NoteWindowEvent(event);
      break;
    case SDL_KEYDOWN: {
      SdlKeyPress press = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
      switch (press.kind) {
        case SdlKeyPress::Kind::kKey: machine_->PressKey(press.key); break;
        case SdlKeyPress::Kind::kInterrupt: machine::NoteSignal(SIGINT); break;
        case SdlKeyPress::Kind::kToggleFullScreen: ToggleFullScreen(); break;
        case SdlKeyPress::Kind::kNone: break;
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (const machine::Key& key : KeysFromText(event.text.text)) machine_->PressKey(key);
      break;
    default:
      break;  // the signal wake-up and the rest: nothing to do but return from the wait
  }
}

void WindowFrontEnd::NoteWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
      redraw_ = true;
      break;
    default: break;
  }
}

void WindowFrontEnd::HoldFinalScreen(machine::Machine& machine) {
  // What was typed before the end was typed at the game, not at its last screen.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  // A signal wakes the wait with an event of its own, and ends the hold.
  while (machine::PendingSignal() == 0) {
    machine::Micros now = machine.clock.Now();
    if (Dirty() && now >= next_frame_) Present();
    Shoot();
    machine::Micros wake = std::min(NextCursorBlink(), Dirty() ? next_frame_ : machine::kForever);
    // The farewell goes on beside the last screen.
    if (machine.blaster.Playing()) {
      machine.blaster.Advance(now);
      if (audio_) wake = std::min(wake, now + SdlAudio::kPumpInterval);
    }
    PumpAudio();
    wake = std::min(wake, audio_wants_);
    if (script_) {
      std::optional<machine::Micros> due = script_->Due(now, true);
      if (due && now >= *due) {
        script_->PressDue(machine, true);
        return;
      }
      if (due) wake = std::min(wake, *due);
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, TimeoutMs(now, wake))) {
      do {
        if (AnswersFinalScreen(event)) return;
      } while (SDL_PollEvent(&event));
    }
  }
}

bool WindowFrontEnd::AnswersFinalScreen(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return true;
    case SDL_KEYDOWN: {
      // A held key's repeats were meant for the game; a modifier alone answers nothing.
      if (event.key.repeat || IsModifierKey(event.key.keysym.scancode)) return false;
      SdlKeyPress press = KeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod);
      if (press.kind != SdlKeyPress::Kind::kToggleFullScreen) return true;
      ToggleFullScreen();
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
      return true;
    default:
      NoteWindowEvent(event);
      return false;
  }
}

TextCursor WindowFrontEnd::GameCursor() const {
  const machine::Vga& vga = machine_->vga;
  if (!vga.IsText() || !vga.cursor_visible) return {};
  bool lit = (machine_->clock.Now() / kCursorBlink) % 2 == 0;
  if (!lit) return {};
  // A full row leaves the cursor past its end until the next character: show it on the last cell.
  return {true, vga.cursor_row, std::min(vga.cursor_col, vga.Columns() - 1)};
}

machine::Micros WindowFrontEnd::NextCursorBlink() const {
  const machine::Vga& vga = machine_->vga;
  if (!vga.IsText() || !vga.cursor_visible) return machine::kForever;
  return (machine_->clock.Now() / kCursorBlink + 1) * kCursorBlink;
}

bool WindowFrontEnd::Dirty() const {
  if (!shown_ || redraw_) return true;
  const machine::Vga& vga = machine_->vga;
  return *shown_ != Shown{vga.Mode(), vga.Changes(), GameCursor(), Notice()};
}

void WindowFrontEnd::Present() {
  const machine::Vga& vga = machine_->vga;
  machine::Micros began = machine_->clock.Now();
  Shown now{vga.Mode(), vga.Changes(), GameCursor(), Notice()};
  if (!shown_ || *shown_ != now) {
    DrawFrame(vga, now.cursor, frame_);
    if (now.confirmation.empty()) {
      view_.Show(frame_);
    } else {
      // Over the window's picture only: frame_ stays what the VGA shows.
      Frame with_line = frame_;
      DrawStatusLine(now.confirmation, with_line);
      view_.Show(with_line);
    }
  } else {
    view_.Redraw();
  }
  shown_ = now;
  redraw_ = false;
  // Where a frame takes long (no graphics card: the drawing is done on the CPU) the next
  // one waits a few times as long, so a palette fade runs slower by a third at most.
  machine::Micros cost = machine_->clock.Now() - began;
  next_frame_ = began + std::max(kFrame, kFrameCostFactor * cost);
}

void WindowFrontEnd::Shoot() {
  if (shots_.empty() || Dirty()) return;
  Shown screen = *shown_;
  screen.cursor = {};  // one picture of a screen, whatever the cursor's blink
  screen.confirmation.clear();
  if (shot_of_ == screen) return;
  shot_of_ = screen;
  char name[32];
  std::snprintf(name, sizeof name, "%03d", ++shot_count_);
  Frame contents;
  view_.Redraw(&contents);
  // Each file appears whole: a test may be reading the folder as it fills.
  auto write = [&](const Frame& frame, const std::string& file) {
    std::filesystem::path part = shots_ / (file + ".part");
    std::error_code ec;
    bool written = frame.width > 0 && WriteFramePng(frame, part);
    if (written) std::filesystem::rename(part, shots_ / file, ec);
    return written && !ec;
  };
  bool ok = write(frame_, std::string(name) + ".png");
  ok = write(contents, std::string(name) + "-window.png") && ok;
  if (!ok) std::fprintf(stderr, "tolvio2: cannot write the window's picture %s to %s\n", name, shots_.c_str());
}

void WindowFrontEnd::SetGain(int percent) {
  if (audio_) audio_->SetGain(percent);
}

void WindowFrontEnd::ToggleFullScreen() {
  view_.ToggleFullScreen();
  FullScreenChanged(view_.FullScreen());
}

void WindowFrontEnd::PumpAudio() {
  if (audio_) audio_wants_ = audio_->Pump(machine_->clock.Now());
}

}  // namespace frontend
