#include "frontend/web/web_front_end.h"

#include <emscripten.h>

#include <algorithm>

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
    : sound_(sound && !virtual_clock) {
  if (virtual_clock) {
    headless_.emplace(keys ? std::move(*keys) : std::vector<ScriptKey>{});
  } else if (keys) {
    script_.emplace(std::move(*keys));
  }
}

bool WebFrontEnd::Start(machine::Machine& machine, std::string& error) {
  machine_ = &machine;
  if (sound_) machine.blaster.SetAudioSink(&audio_);
  Present();
  return true;
}

void WebFrontEnd::Stop() {
  // The last screen stays on the page, without a cursor.
  if (machine_ && Dirty()) Present();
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
  if (headless_) {
    if (keys == machine::KeyWait::kRequired && Dirty()) Present();
    headless_->Idle(machine, deadline, keys);
    return;
  }
  TakeKeys();
  if (keys != machine::KeyWait::kIgnore && !machine.keyboard.Empty()) return;
  PresentIfDue();
  TellLineInput();
  audio_.Pump();

  machine::Micros wake = deadline;
  if (TypeScriptedKey(keys, wake)) return;
  // Yield until the deadline or a key; wake early only for what needs it.
  machine::Micros now = machine.clock.Now();
  if (Dirty()) wake = std::min(wake, next_frame_);
  if (sound_ && machine.blaster.Playing()) wake = std::min(wake, now + WebAudio::kPumpInterval);
  tolvio2_page_wait(wake == machine::kForever ? -1.0 : static_cast<double>(std::max<machine::Micros>(wake - now, 0)) / 1000.0);
  TakeKeys();
}

void WebFrontEnd::Poll(machine::Machine& machine) {
  if (headless_) {
    headless_->Poll(machine);
    return;
  }
  TakeKeys();
  PresentIfDue();
  audio_.Pump();
  machine::Micros wake = machine::kForever;
  TypeScriptedKey(machine::KeyWait::kOffered, wake);
}

void WebFrontEnd::Busy(machine::Machine& machine) {
  if (headless_ || !machine_) return;
  machine::Micros now = machine.clock.Now();
  if (now < next_tick_) return;
  next_tick_ = now + kFrame;
  TakeKeys();
  PresentIfDue();
  audio_.Pump();
}

void WebFrontEnd::TakeKeys() {
  char text[kKeyTextSize];
  while (tolvio2_page_next_key(text, sizeof text)) {
    std::string_view name(text);
    if (std::optional<FrontEndKey> own = FrontEndKeyFromDom(name); own && TakeFrontEndKey(*own)) continue;
    if (std::optional<machine::Key> key = KeyFromDom(name)) machine_->keyboard.Push(*key);
  }
}

bool WebFrontEnd::TakeFrontEndKey(FrontEndKey key) {
  // The saves (the journal in the browser's storage) answer these here. Until then they
  // go to the game, which never reads them, as in the other front ends.
  return false;
}

bool WebFrontEnd::TypeScriptedKey(machine::KeyWait keys, machine::Micros& wake) {
  if (!script_ || !Offered(keys) || !machine_->keyboard.Empty()) return false;
  // A scripted key waits until the page shows what it answers.
  if (Dirty()) return false;
  machine::Micros now = machine_->clock.Now();
  std::optional<machine::Micros> due = script_->Due(now);
  if (!due) return false;
  if (now < *due) {
    wake = std::min(wake, *due);
    return false;
  }
  script_->TypeNext(machine_->keyboard);
  return true;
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
// {x, y, width, height}: the window's whole multiples of 640x480 where they fill most of
// it (a desktop's page), else the largest 4:3 area (a phone's narrow screen), which the
// frame reaches by whole pixels and one smooth step.
extern "C" EMSCRIPTEN_KEEPALIVE const int* tolvio2_screen_area(int width, int height) {
  static int area[4];
  frontend::Viewport v = frontend::FitScreen(width, height);
  if (v.width * 5 < width * 4 && v.height * 5 < height * 4) {
    v.width = std::min(width, height * 4 / 3);
    v.height = v.width * 3 / 4;
    v.x = (width - v.width) / 2;
    v.y = (height - v.height) / 2;
  }
  area[0] = v.x, area[1] = v.y, area[2] = v.width, area[3] = v.height;
  return area;
}
