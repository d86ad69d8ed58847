// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a sample of the emulated card takes to reach the host's audio device: the card
// plays half a second at 11 kHz on the real clock, pumped the way the terminal front end
// pumps it while the game waits, into the SDL sink. For each batch the card hands over,
// the time it came late plus the sound queued ahead of it is when the device gets it.
// Run with SDL_AUDIODRIVER=dummy where there is no sound card; that device plays about
// 15 % faster than real time (it sleeps whole milliseconds), so it runs dry now and then
// where a real device would not.
#include <poll.h>

#include <algorithm>
#include <cstdio>

#include "common/events.h"
#include "frontend/common/sdl_audio.h"
#include "machine/dma8237.h"
#include "machine/machine.h"

namespace {

constexpr uint16_t kBlaster = 0x220;
constexpr int kChannel = 1;
constexpr uint32_t kBuffer = 0x20000;  // a physical address inside one 64 KiB page
constexpr int kSamples = 5512;         // half a second
constexpr uint8_t kTimeConstant = 165;  // 1,000,000 / (256 - 165): about 11 kHz
constexpr uint8_t kDmaReadMode = 0x48;  // single transfer, memory to the device

class Probe : public machine::AudioSink {
 public:
  Probe(machine::Clock& clock, frontend::SdlAudio& audio) : clock_(clock), audio_(audio) {}
  void Samples(machine::Micros start, int rate, std::span<const int16_t> samples) override {
    machine::Micros late = clock_.Now() - start;
    audio_.Samples(start, rate, samples);
    machine::Micros batch = static_cast<machine::Micros>(samples.size()) * machine::kMicrosPerSecond / rate;
    machine::Micros latency = late + audio_.Queued() - batch;
    if (batches_ == 0) first_ = latency;
    worst_ = std::max(worst_, latency);
    total_ += latency;
    ++batches_;
  }
  machine::Micros first_ = 0, worst_ = 0, total_ = 0;
  int batches_ = 0;

 private:
  machine::Clock& clock_;
  frontend::SdlAudio& audio_;
};

}  // namespace

int main() {
  machine::RealClock clock;
  machine::Machine pc(clock, NoEvents());
  frontend::SdlAudio audio;
  if (!audio.Open()) {
    std::printf("no audio device (try SDL_AUDIODRIVER=dummy)\n");
    return 1;
  }
  Probe probe(clock, audio);
  pc.blaster.SetAudioSink(&probe);
  for (int i = 0; i < kSamples; ++i) pc.memory.Write(kBuffer + i, static_cast<uint8_t>(i % 25 < 12 ? 0xC0 : 0x40));

  auto out = [&](uint16_t port, int value) { pc.ports.Out(port, static_cast<uint8_t>(value)); };
  out(kBlaster + machine::kDspReset, 1);
  out(kBlaster + machine::kDspReset, 0);
  out(kBlaster + machine::kDspWrite, machine::kDspSpeakerOn);
  out(kBlaster + machine::kDspWrite, machine::kDspSetTimeConstant);
  out(kBlaster + machine::kDspWrite, kTimeConstant);
  out(machine::kDmaMask, kChannel | machine::kDmaMaskSet);
  out(machine::kDmaClearFlipFlop, 0);
  out(machine::kDmaMode, kDmaReadMode | kChannel);
  out(2 * kChannel, kBuffer & 0xFF);
  out(2 * kChannel, (kBuffer >> 8) & 0xFF);
  out(machine::kDmaPagePort[kChannel], kBuffer >> 16);
  out(2 * kChannel + 1, (kSamples - 1) & 0xFF);
  out(2 * kChannel + 1, (kSamples - 1) >> 8);
  out(machine::kDmaMask, kChannel);
  out(kBlaster + machine::kDspWrite, machine::kDspDmaOutput8);
  out(kBlaster + machine::kDspWrite, (kSamples - 1) & 0xFF);
  out(kBlaster + machine::kDspWrite, (kSamples - 1) >> 8);

  // The front end's wait while a sound plays: a poll with the pump interval as timeout.
  while (pc.blaster.Playing()) {
    poll(nullptr, 0, static_cast<int>(frontend::SdlAudio::kPumpInterval / 1000));
    pc.Sync();
    audio.Pump(clock.Now());
  }
  audio.FinishSound();
  std::printf("card to device: first batch %.1f ms, mean %.1f ms, worst %.1f ms over %d batches; %d underruns\n",
              probe.first_ / 1000.0, probe.total_ / 1000.0 / std::max(1, probe.batches_), probe.worst_ / 1000.0,
              probe.batches_, audio.Underruns());
  // The device's own buffer comes on top of that, fixed when it opens.
  std::printf("device rate %d Hz; its buffer of 256 frames adds %.1f ms\n", audio.DeviceRate(),
              256.0 * 1000.0 / audio.DeviceRate());
  return 0;
}
