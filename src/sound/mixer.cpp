// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer's master volume register.
#include "platform/platform.h"
#include "sound/card.h"
#include "sound/sound.h"

namespace sound {
namespace {
// Left level in the high nibble, right in the low one.
constexpr int kLeftLevelScale = 16;
constexpr int kRightLevelMask = 0x0F;
}  // namespace

void MasterVolume(int16_t& right, int16_t& left, int16_t flag) {
  platform::Out(CardPort(kMixerIndex), kMixerMasterVolume);
  if (flag != 0) {
    left = platform::In(CardPort(kMixerData)) / kLeftLevelScale;
    right = platform::In(CardPort(kMixerData)) & kRightLevelMask;
  } else {
    // Not masked level by level: a right level above 15 spills into the left one.
    platform::Out(CardPort(kMixerData), static_cast<uint8_t>((left * kLeftLevelScale + right) & 0xFF));
  }
}

}  // namespace sound
