// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/web/web_front_end.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/common/descriptions.h"
#include "frontend/web/page_calls.h"

namespace frontend {
namespace {

// The VGA's own frame rate: never more frames than the monitor got.
constexpr machine::Micros kFrame = machine::kMicrosPerSecond / 70;
// Room for the longest DOM key value the page hands over ("ArrowRight") or a character in UTF-8.
constexpr int kKeyTextSize = 32;

bool Offered(machine::KeyWait keys) {
  return keys == machine::KeyWait::kOffered || keys == machine::KeyWait::kRequired;
}

// 0xAARRGGBB to the canvas's bytes R, G, B, A.
uint32_t ToRgbaBytes(uint32_t argb) {
  return (argb & 0xFF00FF00) | ((argb >> 16) & 0xFF) | ((argb & 0xFF) << 16);
}

}  // namespace

WebFrontEnd::WebFrontEnd(bool virtual_clock, bool sound, std::optional<std::vector<ScriptKey>> keys)
    : sound_(sound && !virtual_clock), narrator_([](std::string_view line) { tolvio2_page_say(std::string(line).c_str()); }) {
  if (virtual_clock) {
    headless_.emplace(keys ? std::move(*keys) : std::vector<ScriptKey>{});
  } else if (keys) {
    script_.emplace(std::move(*keys));
  }
}

void WebFrontEnd::SetDataFolder(const std::filesystem::path& folder) {
  narrator_.SetDescriptions(LoadDescriptions(folder));
}

void WebFrontEnd::Attach(machine::Machine& machine) {
  const bool first = machine_ == nullptr;
  machine_ = &machine;
  narrator_.SetMachine(&machine);
  if (sound_) {
    audio_.Drop();
    machine.blaster.SetAudioSink(&audio_);
  }
  shown_.reset();
  next_frame_ = next_tick_ = 0;
  tolvio2_page_busy();
  if (first) Present();
}

void WebFrontEnd::PlayingBack(machine::Machine& machine, bool playing) {
  // The live region hears the screen the journal reached, not the game played to it; the
  // confirmation first.
  if (!playing) TellNotice();
  narrator_.SetQuiet(playing);
}

void WebFrontEnd::Stop() {
  if (!machine_) return;
  narrator_.Finish();
  // The last screen stays on the page, without a cursor.
  if (Dirty()) Present();
  if (cursor_told_.place.shown) tolvio2_page_cursor(false, 0, 0, 0);
  cursor_told_ = {};
  if (line_input_) tolvio2_page_line_input(false);
  line_input_ = false;
}

void WebFrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  if (!sound_) return;
  // The farewell after game over plays on, as the card did after the program.
  machine::Clock& clock = machine.clock;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), clock.Now() + limit);
  while (machine.blaster.Playing() && clock.Now() < until) {
    clock.AdvanceTo(std::min(clock.Now() + WebAudio::kPumpInterval, until));
    machine.blaster.Advance(clock.Now());
    audio_.Pump();
  }
  audio_.Pump();
  machine.blaster.SetAudioSink(nullptr);
}

void WebFrontEnd::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  narrator_.ProgramWaits(keys == machine::KeyWait::kRequired);
  TellNotice();
  if (headless_) {
    if (keys == machine::KeyWait::kRequired && Dirty()) Present();
    headless_->Idle(machine, deadline, keys);
    return;
  }
  // Only a key pressed now ends the wait: one already waiting in the buffer lets it run on.
  const uint64_t presses = machine.keyboard.Presses();
  TakeKeys();
  if (keys != machine::KeyWait::kIgnore && machine.keyboard.Presses() != presses) return;
  PresentIfDue();
  TellLineInput();
  audio_.Pump();

  machine::Micros wake = deadline;
  if (PressScriptedKeys(keys, wake)) return;
  // Yield until the deadline or a key; wake early only for what needs it.
  machine::Micros now = machine.clock.Now();
  if (Dirty()) wake = std::min(wake, next_frame_);
  if (sound_ && machine.blaster.Playing()) wake = std::min(wake, now + WebAudio::kPumpInterval);
  tolvio2_page_wait(wake == machine::kForever ? -1.0 : static_cast<double>(std::max<machine::Micros>(wake - now, 0)) / 1000.0);
  TakeKeys();
}

void WebFrontEnd::Poll(machine::Machine& machine) {
  // A program that looks for keys without waiting (the chat) has printed what it will.
  narrator_.ProgramWaits(false);
  TellNotice();
  if (headless_) {
    headless_->Poll(machine);
    return;
  }
  TakeKeys();
  PresentIfDue();
  audio_.Pump();
  machine::Micros wake = machine::kForever;
  PressScriptedKeys(machine::KeyWait::kOffered, wake);
}

void WebFrontEnd::Busy(machine::Machine& machine) {
  if (!machine_) return;
  tolvio2_page_busy();
  if (headless_) {
    headless_->Busy(machine);  // timed keys come while the game is busy too
    return;
  }
  machine::Micros now = machine.clock.Now();
  if (now < next_tick_) return;
  next_tick_ = now + kFrame;
  TakeKeys();
  if (script_) script_->PressDue(machine, false);
  PresentIfDue();
  audio_.Pump();
}

void WebFrontEnd::TakeKeys() {
  char text[kKeyTextSize];
  while (tolvio2_page_next_key(text, sizeof text)) {
    if (std::optional<machine::Key> key = KeyFromDom(text)) machine_->PressKey(*key);
  }
  TellNotice();
}

void WebFrontEnd::TellNotice() {
  if (NoticeNumber() == notices_told_) return;
  notices_told_ = NoticeNumber();
  if (std::string text = Notice(); !text.empty()) {
    narrator_.Aside("[" + text + "]");
    tolvio2_page_notice(text.c_str(), static_cast<int>(kNoticeTime.count()));
  }
}

void WebFrontEnd::SetGain(int percent) { tolvio2_page_volume(percent); }

std::optional<std::string> WebFrontEnd::Screenshot(machine::Machine&, std::string& error) {
  char* name = tolvio2_page_screenshot();
  std::string file = name ? name : "";
  std::free(name);
  if (file.empty()) {
    error = "the page has no picture yet";
    return std::nullopt;
  }
  return file;
}

bool WebFrontEnd::PressScriptedKeys(machine::KeyWait keys, machine::Micros& wake) {
  if (!script_) return false;
  // An untimed key waits until the page shows what it answers; a timed one comes at its time.
  bool offered = Offered(keys) && !Dirty();
  if (script_->PressDue(*machine_, offered)) return true;
  if (std::optional<machine::Micros> due = script_->Due(machine_->clock.Now(), offered)) wake = std::min(wake, *due);
  return false;
}

bool WebFrontEnd::Dirty() const {
  if (!shown_) return true;
  const machine::Vga& vga = machine_->vga;
  return *shown_ != Shown{vga.Mode(), vga.Changes()};
}

void WebFrontEnd::PresentIfDue() {
  if (Dirty() && machine_->clock.Now() >= next_frame_) Present();
}

void WebFrontEnd::Present() {
  const machine::Vga& vga = machine_->vga;
  Shown now{vga.Mode(), vga.Changes()};
  DrawFrame(vga, {}, frame_);
  rgba_.resize(frame_.pixels.size());
  std::transform(frame_.pixels.begin(), frame_.pixels.end(), rgba_.begin(), ToRgbaBytes);
  tolvio2_page_show(reinterpret_cast<const uint8_t*>(rgba_.data()), frame_.width, frame_.height);
  shown_ = now;
  next_frame_ = machine_->clock.Now() + kFrame;
  // The virtual clock's screens are pictures of a screen, as the window's shots are.
  if (!headless_) TellCursor();
}

void WebFrontEnd::TellCursor() {
  const machine::Vga& vga = machine_->vga;
  Cursor now;
  if (vga.IsText() && vga.cursor_visible) {
    // A full row leaves the cursor past its end until the next character: it shows on the last cell.
    now.place = {true, vga.cursor_row, std::min(vga.cursor_col, vga.Columns() - 1)};
    const machine::Cell& cell = vga.CellAt(now.place.row, now.place.col);
    now.rgba = ToRgbaBytes(ToArgb(vga.TextColour(cell.attribute & 0x0F)));
  }
  if (now == cursor_told_) return;
  cursor_told_ = now;
  tolvio2_page_cursor(now.place.shown, now.place.row, now.place.col, now.rgba);
}

void WebFrontEnd::TellLineInput() {
  bool reading = machine_->vga.IsText() && machine_->vga.cursor_visible;
  if (reading == line_input_) return;
  line_input_ = reading;
  tolvio2_page_line_input(reading);
}

}  // namespace frontend

// Where the 4:3 screen goes on a canvas of `width` x `height` device pixels, as
// {x, y, width, height}: the window's rule, the largest 4:3 area, centred, which the page
// reaches by whole pixels and one smooth step as the window does.
extern "C" EMSCRIPTEN_KEEPALIVE const int* tolvio2_screen_area(int width, int height) {
  static int area[4];
  frontend::Viewport v = frontend::FitScreen(width, height);
  area[0] = v.x, area[1] = v.y, area[2] = v.width, area[3] = v.height;
  return area;
}
