// The mixer's master volume register.
#include "platform/platform.h"
#include "sound/card.h"
#include "sound/sound.h"

namespace sound {

void MasterVolume(int16_t& right, int16_t& left, int16_t flag) {
  platform::Out(CardPort(kMixerIndex), kMixerMasterVolume);
  if (flag != 0) {
    left = platform::In(CardPort(kMixerData)) / 16;
    right = platform::In(CardPort(kMixerData)) & 15;
  } else {
    // Not masked level by level: a right level above 15 spills into the left one.
    platform::Out(CardPort(kMixerData), static_cast<uint8_t>((left * 16 + right) & 0xFF));
  }
}

}  // namespace sound
