// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/shot_spotter.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "machine/vga.h"

namespace frontend {
namespace {

constexpr int kPaletteBytes = 256 * 3;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "play intro.anm" names the animation "intro", as the game gave it; any other command none.
std::string AnimationOf(std::string_view command_line) {
  if (Lower(command_line.substr(0, 5)) != "play ") return "";
  std::string_view file = command_line.substr(5);
  file = file.substr(0, file.find(' '));
  return std::string(file.substr(0, file.rfind('.')));
}

}  // namespace

void ShotSpotter::Event(std::string_view text) {
  if (text.starts_with("picture ")) {
    std::string_view file = text.substr(8);
    picture_ = std::string(file.substr(0, file.rfind('.')));
    palette_bytes_ = -1;
  } else if (text.starts_with("command ")) {
    animation_name_ = AnimationOf(text.substr(8));
    animation_ = animation_name_.empty() ? Animation::kNone : Animation::kStarting;
    first_frame_taken_ = false;
  } else if (text == "mode vga256" && animation_ == Animation::kStarting) {
    animation_ = Animation::kPlaying;
  } else if (!text.starts_with("open ") && animation_ == Animation::kStarting) {
    animation_ = Animation::kNone;  // the player gave up before it showed anything
  }
  next_.Event(text);
}

void ShotSpotter::ScreenAboutToChange() {
  if (animation_ == Animation::kPlaying) {
    animation_ = Animation::kNone;
    // Nothing showed before the end, or Esc came first: the first picture is the last one.
    if (!first_frame_taken_) next_.Screenshot(animation_name_ + "-first");
    next_.Screenshot(animation_name_ + "-last");
  }
  next_.ScreenAboutToChange();
}

void ShotSpotter::PortAccess(bool is_out, uint16_t port, uint8_t value) {
  next_.PortAccess(is_out, port, value);
  if (picture_.empty() || !is_out) return;
  if (port == machine::kDacWriteIndex) {
    palette_bytes_ = value == 0 ? 0 : -1;
  } else if (port == machine::kDacData && palette_bytes_ >= 0 && ++palette_bytes_ == kPaletteBytes) {
    next_.Screenshot(std::exchange(picture_, {}));
  }
}

void ShotSpotter::FrameDrawn() {
  next_.FrameDrawn();
  if (animation_ != Animation::kPlaying || first_frame_taken_) return;
  // The records' first picture is the first frame that shows something: an animation that
  // fades in would otherwise be remembered as black.
  first_frame_taken_ = next_.ScreenshotIfShowing(animation_name_ + "-first");
}

void ShotSpotter::Printed(int row, int col, uint8_t character, uint8_t attribute) {
  if (animation_ == Animation::kStarting) animation_ = Animation::kNone;  // the player's complaint
  next_.Printed(row, col, character, attribute);
}

}  // namespace frontend
