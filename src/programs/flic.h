// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FLIC animations (FLC, 320x200, 256 colours): header, frames and the chunks PLAY shows.
// Every read is bounds-checked: a damaged file gives an error, never a stray access.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace programs {

struct FlicColour {
  uint8_t r = 0, g = 0, b = 0;  // 0..255 as the file holds them
};

class FlicDecoder {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr uint16_t kMagicFlc = 0xAF12;

  // Reads the header. False and a message when the file is not one we can play.
  bool Open(std::span<const uint8_t> file, std::string& error);
  int Frames() const { return frames_; }
  int MillisecondsPerFrame() const { return speed_ms_; }

  // Decodes the next frame into `pixels` (320x200) and `palette`. False and a message
  // when the frame is damaged; what was decoded before the damage stays.
  bool NextFrame(std::span<uint8_t> pixels, std::array<FlicColour, 256>& palette, bool& palette_changed,
                 std::string& error);
  bool Done() const { return frame_index_ >= frames_; }

 private:
  std::span<const uint8_t> file_;
  size_t position_ = 0;
  int frames_ = 0;
  int speed_ms_ = 0;
  int frame_index_ = 0;
};

}  // namespace programs
