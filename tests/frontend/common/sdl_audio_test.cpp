// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL sink on SDL's own dummy device (it plays at the real rate into nothing), and
// with no device at all.
#include "frontend/common/sdl_audio.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace frontend {
namespace {

using namespace std::chrono_literals;

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    const char* old = getenv("SDL_AUDIODRIVER");
    if (old) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

std::vector<int16_t> Tone(int count) {
  std::vector<int16_t> samples(count);
  for (int i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((i % 20 < 10) ? 8000 : -8000);
  return samples;
}

// Waits until the device has played everything it was given; false when it has not
// within a few seconds (the dummy device plays at the real rate).
bool PlayedOut(const SdlAudio& audio) {
  auto give_up = std::chrono::steady_clock::now() + 5s;
  while (audio.Queued() > 0 && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(5ms);
  return audio.Queued() == 0;
}

TEST(SdlAudio, NoDeviceIsSilenceNotAnError) {
  AudioDriver driver("no-such-driver");
  SdlAudio audio;
  EXPECT_FALSE(audio.Open());
  std::vector<int16_t> samples = Tone(1000);
  audio.Samples(0, 11025, samples);
  EXPECT_EQ(audio.Queued(), 0);
  EXPECT_EQ(audio.Pump(0), machine::kForever);
}

TEST(SdlAudio, SoundGoesOutBehindAShortLeadAndAllOfItArrives) {
  AudioDriver driver("dummy");
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  // A tenth of a second at the farewell sound's rate, handed over as the card plays it.
  std::vector<int16_t> samples = Tone(1103);
  machine::Micros t = 0;
  for (size_t i = 0; i < samples.size(); i += 55) {
    size_t n = std::min<size_t>(55, samples.size() - i);
    audio.Samples(t, 11025, std::span<const int16_t>(samples).subspan(i, n));
    t += static_cast<machine::Micros>(n) * machine::kMicrosPerSecond / 11025;
    if (i == 55) {
      // The first ten milliseconds are on the device at once, behind the lead alone: the
      // converter holds back only a couple of milliseconds, not a whole block.
      EXPECT_GT(audio.Queued(), 20'000);
      EXPECT_LT(audio.Queued(), 35'000);
    }
  }
  audio.FinishSound();
  // The lead and the sound are queued; the device takes them at its own pace.
  machine::Micros queued = audio.Queued();
  EXPECT_GT(queued, 80'000);
  EXPECT_LT(queued, 130'000);
  EXPECT_TRUE(PlayedOut(audio)) << "the device did not play it out";
}

TEST(SdlAudio, QuietDeviceClosesAndOpensAgainForTheNextSound) {
  AudioDriver driver("dummy");
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  std::vector<int16_t> samples = Tone(200);
  audio.Samples(0, 16000, samples);
  audio.FinishSound();
  ASSERT_TRUE(PlayedOut(audio));
  machine::Micros end_of_sound = 200 * machine::kMicrosPerSecond / 16000;
  machine::Micros again = audio.Pump(end_of_sound + 100'000);
  EXPECT_TRUE(audio.DeviceOpen());
  ASSERT_NE(again, machine::kForever);
  EXPECT_EQ(audio.Pump(again), machine::kForever);
  EXPECT_FALSE(audio.DeviceOpen()) << "a quiet device keeps a thread busy";

  audio.Samples(again + 1'000'000, 16000, samples);
  EXPECT_TRUE(audio.DeviceOpen());
  EXPECT_GT(audio.Queued(), 0);
}

}  // namespace
}  // namespace frontend
