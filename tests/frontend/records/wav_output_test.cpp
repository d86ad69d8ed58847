// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/records/wav_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/events.h"
#include "machine/machine.h"
#include "sound/sound_fixture.h"

namespace frontend {
namespace {

struct Wave {
  std::vector<uint8_t> header;
  std::vector<int16_t> frames;
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

class WavOutputTest : public ::testing::Test {
 protected:
  WavOutputTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvio2-wav-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = (folder_ / "out.wav").string();
  }
  ~WavOutputTest() override { std::filesystem::remove_all(folder_); }

  Wave Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Wave w;
    w.header.assign(bytes.begin(), bytes.begin() + std::min<size_t>(44, bytes.size()));
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) w.frames.push_back(int16_t(Le16(bytes, i)));
    return w;
  }

  std::filesystem::path folder_;
  std::string path_;
};

// How many frames from `first` on hold `value` within the resampler's ripple.
int CountNear(const std::vector<int16_t>& frames, size_t first, size_t count, int value) {
  int n = 0;
  for (size_t i = first; i < first + count && i < frames.size(); ++i) n += std::abs(frames[i] - value) < 200;
  return n;
}

TEST_F(WavOutputTest, CanonicalHeaderAndMachineTime) {
  {
    WavOutput wav(path_);
    ASSERT_TRUE(wav.Ok());
    // 0.1 s of a steady level at 10 kHz, starting half a second into the run.
    wav.Samples(500'000, 10'000, std::vector<int16_t>(1000, 8000));
  }
  Wave w = Read();
  ASSERT_EQ(w.header.size(), 44u);
  EXPECT_EQ(std::string(w.header.begin(), w.header.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(w.header.begin() + 8, w.header.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le32(w.header, 16), 16u);
  EXPECT_EQ(Le16(w.header, 20), 1);  // PCM
  EXPECT_EQ(Le16(w.header, 22), 1);  // mono
  EXPECT_EQ(Le32(w.header, 24), 44'100u);
  EXPECT_EQ(Le32(w.header, 28), 88'200u);
  EXPECT_EQ(Le16(w.header, 32), 2);
  EXPECT_EQ(Le16(w.header, 34), 16);
  EXPECT_EQ(std::string(w.header.begin() + 36, w.header.begin() + 40), "data");
  EXPECT_EQ(Le32(w.header, 40), w.frames.size() * 2);
  EXPECT_EQ(Le32(w.header, 4), 36 + w.frames.size() * 2);

  EXPECT_NEAR(double(w.frames.size()), 0.6 * 44'100, 50);
  EXPECT_EQ(CountNear(w.frames, 0, 22'000, 0), 22'000);
  EXPECT_EQ(CountNear(w.frames, 22'200, 4'000, 8000), 4'000);
}

TEST_F(WavOutputTest, ContiguousBatchesJoinAndGapsAreSilence) {
  {
    WavOutput wav(path_);
    // One sound at 11,111 Hz (a 90 us period, so the rate is rounded) in batches.
    for (int i = 0; i < 10; ++i) wav.Samples(i * 100 * 90, 11'111, std::vector<int16_t>(100, -5000));
    // Another at another rate two seconds in, and one more at the first rate after it.
    wav.Samples(2'000'000, 16'000, std::vector<int16_t>(1600, 3000));
    wav.Samples(3'000'000, 11'111, std::vector<int16_t>(1111, 6000));
    wav.Close(4'000'000);
  }
  Wave w = Read();
  EXPECT_EQ(w.frames.size(), 176'400u);  // runs to the end of the run
  const size_t first_end = 90'000 * 441 / 10'000;  // 0.09 s
  EXPECT_EQ(CountNear(w.frames, 100, first_end - 200, -5000), int(first_end - 200));
  EXPECT_EQ(CountNear(w.frames, first_end + 100, 88'200 - first_end - 200, 0), int(88'200 - first_end - 200));
  EXPECT_EQ(CountNear(w.frames, 88'300, 4'200, 3000), 4'200);
  EXPECT_EQ(CountNear(w.frames, 93'000, 132'300 - 93'100, 0), int(132'300 - 93'100));
  EXPECT_EQ(CountNear(w.frames, 132'400, 4'200, 6000), 4'200);
  EXPECT_EQ(CountNear(w.frames, 137'000, 176'400 - 137'000, 0), int(176'400 - 137'000));
}

TEST_F(WavOutputTest, TheCardsManySmallBatchesMakeOneUnbrokenSound) {
  machine::VirtualClock clock;
  machine::Machine pc(clock, NoEvents());
  {
    WavOutput wav(path_);
    pc.blaster.SetAudioSink(&wav);
    const uint32_t block = 0x30000, length = 11'000;  // about a second at 0xA6
    for (uint32_t i = 0; i < length; ++i) pc.memory.Write(block + i, 0xC0);
    for (auto [port, value] : std::vector<std::pair<uint16_t, uint8_t>>{
             {0x0A, 5}, {0x0C, 0}, {0x0B, 0x49}, {0x02, 0}, {0x02, 0}, {0x83, 3},
             {0x03, (length - 1) & 0xFF}, {0x03, (length - 1) >> 8}, {0x0A, 1},
             {0x226, 1}, {0x226, 0}, {0x22C, 0xD1}, {0x22C, 0x40}, {0x22C, 0xA6},
             {0x22C, 0x14}, {0x22C, (length - 1) & 0xFF}, {0x22C, (length - 1) >> 8}}) {
      pc.ports.Out(port, value);
    }
    machine::Micros start = clock.Now();
    for (int ms = 0; ms < 1500; ++ms) pc.Sleep(1000);  // a batch every millisecond
    wav.Close(clock.Now());
    EXPECT_EQ(pc.blaster.EndOfPlay(), machine::kForever);

    Wave w = Read();
    const int64_t first = start * 44'100 / 1'000'000, frames = int64_t(length) * 90 * 44'100 / 1'000'000;
    EXPECT_EQ(CountNear(w.frames, first + 50, frames - 100, 0x40 * 256), frames - 100);
    EXPECT_EQ(CountNear(w.frames, first + frames + 50, w.frames.size() - first - frames - 50, 0),
              int64_t(w.frames.size()) - first - frames - 50);
  }
}

// The card's output to the recording and to the test's own list, which shows where
// each chunk began.
struct Tee : machine::AudioSink {
  Tee(machine::AudioSink& a, machine::AudioSink& b) : first(a), second(b) {}
  void Samples(machine::Micros start, int rate, std::span<const int16_t> samples) override {
    first.Samples(start, rate, samples);
    second.Samples(start, rate, samples);
  }
  machine::AudioSink& first;
  machine::AudioSink& second;
};

// Rising zero crossings of a recording, in seconds, between `from` and `to`.
std::vector<double> RisingCrossings(const std::vector<int16_t>& frames, double from, double to) {
  std::vector<double> crossings;
  size_t first = std::max<size_t>(1, static_cast<size_t>(from * 44'100));
  size_t last = std::min(frames.size(), static_cast<size_t>(to * 44'100));
  for (size_t i = first; i < last; ++i) {
    if (frames[i - 1] < 0 && frames[i] >= 0) {
      double part = -double(frames[i - 1]) / (double(frames[i]) - frames[i - 1]);
      crossings.push_back((double(i - 1) + part) / 44'100);
    }
  }
  return crossings;
}

// The period of evenly spaced crossings, fitted by least squares, and the largest
// distance of a crossing from the fitted line (a jump in the phase).
std::pair<double, double> FitPeriod(const std::vector<double>& t) {
  const double n = double(t.size());
  double sum_k = 0, sum_t = 0, sum_kk = 0, sum_kt = 0;
  for (size_t k = 0; k < t.size(); ++k) {
    sum_k += double(k), sum_t += t[k], sum_kk += double(k) * double(k), sum_kt += double(k) * t[k];
  }
  double period = (n * sum_kt - sum_k * sum_t) / (n * sum_kk - sum_k * sum_k);
  double offset = (sum_t - period * sum_k) / n;
  double worst = 0;
  for (size_t k = 0; k < t.size(); ++k) worst = std::max(worst, std::abs(t[k] - offset - period * double(k)));
  return {period, worst};
}

class RecordedToneTest : public sound_test::SoundTest {};

TEST_F(RecordedToneTest, AToneThePlayerPlaysKeepsItsFrequencyInEveryChunk) {
  constexpr int kChunk = 32'767, kChunks = 3;
  // The game's three rates and the sample period the card makes of each.
  const std::pair<int, int> rates[] = {{16'000, 62}, {11'025, 90}, {6'000, 166}};
  for (auto [rate, period_us] : rates) {
    SCOPED_TRACE(rate);
    // 1 kHz at the rate the card really plays, three chunks long.
    const double card_rate = 1e6 / period_us;
    std::string wave(44, 'R');
    for (int i = 0; i < kChunks * kChunk - 1; ++i) {
      wave.push_back(static_cast<char>(128 + std::lround(100 * std::sin(2 * M_PI * 1000 * i / card_rate))));
    }
    WriteFile("tone.wav", wave);
    const std::string path = (Folder() / "tone-recorded.wav").string();
    audio = {};
    {
      WavOutput wav(path);
      Tee tee(wav, audio);
      pc.blaster.SetAudioSink(&tee);
      sound::PlayWave("tone.wav", rate);
      sound::WaitUntilPlayed();
      wav.Close(clock.Now());
      pc.blaster.SetAudioSink(&audio);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<int16_t> frames;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) frames.push_back(int16_t(Le16(bytes, i)));

    // Where each chunk begins: the machine time of its first sample, from the card's batches.
    ASSERT_EQ(audio.samples.size(), size_t(kChunks) * kChunk);
    std::vector<double> chunk_starts;
    for (size_t b = 0; b < audio.batches.size(); ++b) {
      const auto& batch = audio.batches[b];
      size_t end = b + 1 < audio.batches.size() ? audio.batches[b + 1].first : audio.samples.size();
      for (size_t i = batch.first; i < end; ++i) {
        if (i % kChunk == 0) chunk_starts.push_back((batch.start + machine::Micros(i - batch.first) * period_us) / 1e6);
      }
    }
    ASSERT_EQ(chunk_starts.size(), size_t(kChunks));
    for (double start : chunk_starts) {
      SCOPED_TRACE(start);
      // The chunk's inside, away from the steps at its ends.
      std::vector<double> crossings = RisingCrossings(frames, start + 0.02, start + kChunk / card_rate - 0.02);
      ASSERT_GT(double(crossings.size()), (kChunk / card_rate - 0.05) * 1000);
      auto [period, worst] = FitPeriod(crossings);
      EXPECT_NEAR(1 / period, 1000, 1000 * 1e-4);
      EXPECT_LT(worst, 2e-6) << "a jump in the phase";
    }
  }
}

TEST_F(WavOutputTest, UnwritablePathIsReported) {
  WavOutput wav((folder_ / "no-such-folder" / "out.wav").string());
  EXPECT_FALSE(wav.Ok());
  wav.Samples(0, 10'000, std::vector<int16_t>(10, 1));  // dropped, no crash
}

}  // namespace
}  // namespace frontend
