// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "platform/platform.h"
#include "video/vga_ports.h"
#include "video/video.h"

namespace video {
namespace {

constexpr int kFadeSteps = 63;
constexpr int kFirstFadedEntry = 1;
constexpr int kLastFadedEntry = 189;

// |x - 1| by way of the real-number arithmetic of the original: a component at 0 comes
// back as 1, so a dark colour flickers between 0 and 1 instead of resting at 0.
uint8_t Darker(uint8_t component) {
  float y = static_cast<float>(component) - 0.5f;
  return static_cast<uint8_t>(std::lround(std::fabs(y - 0.5f)));
}

}  // namespace

void FadeToBlack() {
  for (int step = 1; step <= kFadeSteps; ++step) {
    for (int entry = kFirstFadedEntry; entry <= kLastFadedEntry; ++entry) {
      platform::Out(kDacReadIndex, static_cast<uint8_t>(entry));
      uint8_t red = platform::In(kDacData);
      uint8_t green = platform::In(kDacData);
      uint8_t blue = platform::In(kDacData);
      platform::Out(kDacWriteIndex, static_cast<uint8_t>(entry));
      platform::Out(kDacData, Darker(red));
      platform::Out(kDacData, Darker(green));
      platform::Out(kDacData, Darker(blue));
    }
    if (platform::CurrentScreenMode() == platform::ScreenMode::kVga256) {
      platform::BiosSetDacRegister(0, 0, 0, 0);
    } else {
      platform::BiosSetPaletteRegister(0, 0);
    }
  }
}

}  // namespace video
