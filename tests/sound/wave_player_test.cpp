// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PlayWave: the file in 32,767-byte chunks through one buffer, and what is heard.
#include <filesystem>

#include "sound_fixture.h"

namespace sound_test {
namespace {

constexpr size_t kChunk = 32'767;

class WavePlayerTest : public SoundTest {
 protected:
  // A wave file: a header that claims 16-bit stereo at 44,100 Hz (never read), then `data`.
  void WriteWave(const std::string& name, const std::vector<uint8_t>& data) {
    auto le = [](std::string& out, uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    std::string bytes = "RIFF";
    le(bytes, 36 + data.size(), 4);
    bytes += "WAVEfmt ";
    le(bytes, 16, 4);
    le(bytes, 1, 2);       // PCM
    le(bytes, 2, 2);       // stereo
    le(bytes, 44'100, 4);
    le(bytes, 176'400, 4);
    le(bytes, 4, 2);
    le(bytes, 16, 2);      // 16-bit
    bytes += "data";
    le(bytes, data.size(), 4);
    ASSERT_EQ(bytes.size(), 44u);
    bytes.append(data.begin(), data.end());
    WriteFile(name, bytes);
  }
  static std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> data(n);
    for (size_t i = 0; i < n; ++i) data[i] = uint8_t(1 + (i * 13) % 251);  // never 0
    return data;
  }
  // Lets whatever is playing run out.
  void PlayOut() { platform::Sleep(10.0); }
  // The DSP's 0x14 commands: their length bytes, low and high.
  std::vector<std::pair<uint8_t, uint8_t>> Transfers() const {
    std::vector<uint8_t> dsp = DspBytes();
    std::vector<std::pair<uint8_t, uint8_t>> transfers;
    for (size_t i = 0; i + 2 < dsp.size(); ++i) {
      if (dsp[i] == 0x14 && i >= 2 && dsp[i - 2] == 0x40) transfers.emplace_back(dsp[i + 1], dsp[i + 2]);
    }
    return transfers;
  }
};

TEST_F(WavePlayerTest, OneChunkPortByPort) {
  WriteWave("pieni.wav", Pattern(1000));
  platform::Out(0x0C, 0);  // some earlier traffic on the flip-flop
  sink.ports.clear();
  sound::PlayWave("pieni.wav", 11025);

  using A = Access;
  std::vector<A> expected = {{true, 0x226, 1}, {false, 0x226, 0}, {false, 0x226, 0}, {false, 0x226, 0},
                             {false, 0x226, 0}, {true, 0x226, 0}, {false, 0x22E, 0}, {false, 0x22A, 0},
                             {false, 0x22C, 0}, {true, 0x22C, 0xD1}, {true, 0x224, 0x22}, {true, 0x225, 0xDD},
                             {true, 0x0A, 5},    {true, 0x0A, 5},   {true, 0x0C, 0},   {true, 0x0B, 0x49}};
  ASSERT_GE(sink.ports.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sink.ports[i].is_out, expected[i].is_out);
    EXPECT_EQ(sink.ports[i].port, expected[i].port);
    if (expected[i].is_out) {
      EXPECT_EQ(sink.ports[i].value, expected[i].value);
    }
  }
  EXPECT_EQ(DspBytes(), (std::vector<uint8_t>{0xD1, 0x40, 0xA6, 0x14, 0xE7, 0x03}));
  EXPECT_EQ(WrittenTo(0x03), (std::vector<uint8_t>{0xE7, 0x03}));

  // It returns at once and the sound plays on beside the program.
  EXPECT_TRUE(pc.blaster.Playing());
  EXPECT_LT(audio.samples.size(), 10u);
  PlayOut();
  std::vector<uint8_t> data = Pattern(1000);
  ASSERT_EQ(audio.samples.size(), 1000u);
  for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(audio.samples[i], Heard(data[i])) << i;
}

TEST_F(WavePlayerTest, LongFileIsHeardWholeInFullLengthChunks) {
  std::vector<uint8_t> data = Pattern(40'000);
  WriteWave("pitka.wav", data);
  sound::PlayWave("pitka.wav", 11025);
  // The first chunk has played out before the call came back.
  EXPECT_GE(audio.samples.size(), kChunk);
  EXPECT_TRUE(pc.blaster.Playing());
  PlayOut();

  using T = std::pair<uint8_t, uint8_t>;
  EXPECT_EQ(Transfers(), (std::vector<T>{{0xFE, 0x7F}, {0xFE, 0x7F}}));
  // Every chunk masks the channel before its buffer is refilled.
  EXPECT_EQ(WrittenTo(0x0A), (std::vector<uint8_t>{5, 5, 1, 5, 5, 1}));
  ASSERT_EQ(audio.samples.size(), 2 * kChunk);
  for (size_t i = 0; i < data.size(); ++i) ASSERT_EQ(audio.samples[i], Heard(data[i])) << i;
  // The second chunk: 7,233 bytes of the file, then 25,534 bytes of silence (0x80).
  for (size_t i = data.size(); i < 2 * kChunk; ++i) ASSERT_EQ(audio.samples[i], 0) << i;
}

// The machine time of every sample the card played, from its batches.
std::vector<machine::Micros> SampleTimes(const PlayedAudio& audio) {
  std::vector<machine::Micros> times;
  for (size_t b = 0; b < audio.batches.size(); ++b) {
    const PlayedAudio::Batch& batch = audio.batches[b];
    size_t end = b + 1 < audio.batches.size() ? audio.batches[b + 1].first : audio.samples.size();
    machine::Micros period = (machine::kMicrosPerSecond + batch.rate / 2) / batch.rate;
    for (size_t i = batch.first; i < end; ++i) times.push_back(batch.start + machine::Micros(i - batch.first) * period);
  }
  return times;
}

TEST_F(WavePlayerTest, ChunksFollowEachOtherWithoutAHoleOrAPortRead) {
  // The game's three rates: what a sample takes on the card, and how long the joins may
  // be at most beyond it (the next chunk's set-up of 20 port accesses, 160 us, begins
  // once the last sample is due).
  struct Case {
    int32_t rate;
    machine::Micros period, hole;
  };
  const Case cases[] = {{6000, 166, 0}, {11025, 90, 70}, {16000, 62, 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    sink.ports.clear();
    audio.samples.clear();
    audio.batches.clear();
    WriteWave("pitka.wav", Pattern(2 * kChunk + 100));
    sound::PlayWave("pitka.wav", c.rate);
    PlayOut();
    // Every sample of the three chunks is heard, in order.
    ASSERT_EQ(audio.samples.size(), 3 * kChunk);
    std::vector<machine::Micros> times = SampleTimes(audio);
    machine::Micros longest = 0;
    for (size_t i = 1; i < times.size(); ++i) longest = std::max(longest, times[i] - times[i - 1] - c.period);
    EXPECT_EQ(longest, c.hole);
    EXPECT_LE(longest, 200);
    // Between the chunks the player only waits: it never reads the DMA controller.
    EXPECT_FALSE(std::any_of(sink.ports.begin(), sink.ports.end(), [](const Access& a) {
      return !a.is_out && (a.port <= 0x0F || (a.port >= 0x81 && a.port <= 0x87));
    }));
  }
}

TEST_F(WavePlayerTest, WaitUntilPlayedReturnsWhenTheLastChunkHasPlayed) {
  struct Case {
    const char* what;
    size_t data;            // 0: no file at all
    double played_seconds;  // what is left to hear when PlayWave returns
  };
  const Case cases[] = {
      {"one chunk", 11'111, 1.0},
      {"the last of two chunks, at full length", kChunk + 5'555, kChunk * 90e-6},
      {"no file", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Folder() / "aani.wav");
    if (c.data > 0) WriteWave("aani.wav", Pattern(c.data));
    audio.samples.clear();
    sound::PlayWave("aani.wav", 11025);  // 90 us a sample
    const double returned = platform::MachineTime();
    sound::WaitUntilPlayed();
    EXPECT_NEAR(platform::MachineTime() - returned, c.played_seconds, 0.0002);
    EXPECT_FALSE(pc.blaster.Playing());
    EXPECT_EQ(audio.samples.size(), c.data == 0 ? 0 : (c.data / kChunk + 1) * std::min(c.data, kChunk));
    // Nothing is left to wait for.
    const double after = platform::MachineTime();
    sound::WaitUntilPlayed();
    EXPECT_EQ(platform::MachineTime(), after);
  }
}

TEST_F(WavePlayerTest, ChunkCountsFollowTheDataLength) {
  struct Case {
    size_t data;
    size_t transfers;
    uint8_t low, high;  // the transfer length - 1
  };
  const Case cases[] = {{1, 1, 0x00, 0x00}, {kChunk - 1, 1, 0xFD, 0x7F}, {kChunk, 2, 0xFE, 0x7F}, {2 * kChunk, 3, 0xFE, 0x7F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    sink.ports.clear();
    audio.samples.clear();
    WriteWave("aani.wav", Pattern(c.data));
    sound::PlayWave("aani.wav", 16000);
    PlayOut();
    EXPECT_EQ(Transfers(), (std::vector<std::pair<uint8_t, uint8_t>>(c.transfers, {c.low, c.high})));
    EXPECT_EQ(WrittenTo(kBase + 0xC)[2], 0xC2);
    EXPECT_EQ(audio.samples.size(), c.transfers * std::min(c.data, kChunk));
  }
}

TEST_F(WavePlayerTest, RateSetsTheTimeConstantOfEveryChunk) {
  WriteWave("kauhu.wav", Pattern(kChunk + 5));
  sound::PlayWave("kauhu.wav", 6000);
  std::vector<uint8_t> dsp = DspBytes();
  EXPECT_EQ(std::count(dsp.begin(), dsp.end(), 0x40), 2);
  for (size_t i = 0; i + 1 < dsp.size(); ++i) {
    if (dsp[i] == 0x40) {
      EXPECT_EQ(dsp[i + 1], 0x5A);
    }
  }
}

TEST_F(WavePlayerTest, NoSampleDataPlaysNothingAndCreatesNothing) {
  WriteWave("tyhja.wav", {});
  sound::PlayWave("tyhja.wav", 11025);
  sound::PlayWave("puuttuu.wav", 11025);
  EXPECT_TRUE(sink.ports.empty());
  EXPECT_FALSE(std::filesystem::exists(Folder() / "puuttuu.wav"));
  EXPECT_TRUE(audio.samples.empty());
}

TEST_F(WavePlayerTest, UnusableCardOrRateSkipsTheSound) {
  WriteWave("aani.wav", Pattern(100));
  environment.Unset("BLASTER");
  sound::PlayWave("aani.wav", 11025);
  EXPECT_EQ(RowsShowing("BLASTER-ympäristömuuttujaa ei ole asetettu."), 1);
  EXPECT_TRUE(sink.ports.empty());

  Blaster("A240 I7 D1");  // no card answers there
  sound::PlayWave("aani.wav", 11025);
  EXPECT_TRUE(DspBytes().empty());
  EXPECT_TRUE(WrittenTo(0x240 + 0xC).empty());
  EXPECT_FALSE(TouchedDma());

  Blaster("A220 I7 D1");
  sink.ports.clear();
  sound::PlayWave("aani.wav", 3000);
  sound::PlayWave("aani.wav", 0);
  EXPECT_TRUE(sink.ports.empty());
  PlayOut();
  EXPECT_TRUE(audio.samples.empty());
}

TEST_F(WavePlayerTest, UnsupportedChannelStillWalksTheFile) {
  WriteWave("aani.wav", Pattern(kChunk + 1));
  Blaster("A220 I7 D5");
  sound::PlayWave("aani.wav", 11025);
  EXPECT_EQ(RowsShowing("Vain DMA-kanavat 0-3 ovat tuettuja."), 2);
  EXPECT_FALSE(TouchedDma());
  EXPECT_EQ(DspBytes(), std::vector<uint8_t>{0xD1});
}

TEST_F(WavePlayerTest, NextCallCutsTheSoundOffAndKeysStayUnread) {
  pc.PressKey(machine::CharKey('1'));
  WriteWave("eka.wav", Pattern(20'000));
  WriteWave("toka.wav", Pattern(500));
  sound::PlayWave("eka.wav", 11025);
  platform::Sleep(0.5);
  sound::PlayWave("toka.wav", 11025);
  PlayOut();
  // Half a second of the first sound, then all of the second.
  ASSERT_GT(audio.samples.size(), 500u);
  size_t first = audio.samples.size() - 500;
  EXPECT_NEAR(double(first), 0.5 * 11'111, 20);
  std::vector<uint8_t> second = Pattern(500);
  for (size_t i = 0; i < 500; ++i) ASSERT_EQ(audio.samples[first + i], Heard(second[i])) << i;
  ASSERT_EQ(pc.keyboard.Pop()->character, '1');
  // The card keeps the settings of the last call.
  EXPECT_TRUE(pc.blaster.SpeakerOn());
  EXPECT_EQ(pc.blaster.MixerRegister(0x22), 0xDD);
}

}  // namespace
}  // namespace sound_test
