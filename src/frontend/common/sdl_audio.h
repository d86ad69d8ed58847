// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound card's output on the host's audio device through SDL2 (audio only, no
// window). Samples come in as the card plays them; a short lead of silence in front of
// each sound keeps the device fed between the front end's pumps, so the latency stays
// under 35 ms. The device is closed while nothing plays, so a waiting game costs no CPU.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/common/card_resampler.h"
#include "machine/audio.h"
#include "machine/machine.h"

namespace frontend {

class SdlAudio : public machine::AudioSink {
 public:
  // How often a front end should pump the card while it plays.
  static constexpr machine::Micros kPumpInterval = 5'000;

  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Brings up SDL's audio and checks that there is an output device. False when there
  // is none: the sink then stays silent, which is not an error.
  bool Open();
  // Opens as Open does, but only when the first samples come: a sound server takes tens of
  // milliseconds to answer, and the game has its first picture to show before any sound.
  void OpenWhenFirstHeard() { open_when_heard_ = available_ = true; }
  bool Available() const { return available_; }
  // The host's volume in percent, applied on the way to the device (the card and its
  // records never hear of it).
  void SetGain(int percent) { gain_percent_ = percent; }

  void Samples(machine::Micros start, int rate, std::span<const int16_t> samples) override;

  // Hands what has been converted to the device, and closes the device once it has been
  // quiet a while. Returns when it wants to be called again (kForever: not until the
  // next samples). `now` is machine time.
  machine::Micros Pump(machine::Micros now);

  // The card has stopped: the samples the resampler still holds go to the device.
  void FinishSound();
  // The game starts again on a new machine: what still plays stops at once, and the
  // machine times of the old one are forgotten.
  void Drop();
  // What the device still has to play.
  machine::Micros Queued() const;
  bool DeviceOpen() const { return device_ != 0; }
  // Times the device ran dry in the middle of a sound.
  int Underruns() const { return underruns_; }
  int DeviceRate() const { return have_.freq; }

  void Close();

 private:
  bool OpenDevice();
  void CloseDevice();
  // Converts the card's samples to the device's rate; `end` flushes what the converter
  // holds and ends the sound.
  void Resample(std::span<const int16_t> samples, bool end);
  void MoveToDevice();
  int BytesPerSecond() const;

  bool available_ = false;
  bool open_when_heard_ = false;
  bool sdl_started_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  // The card's rate to the device's, the recording's converter too; its rate is 0 while
  // no sound is under way.
  CardResampler resampler_;
  machine::Micros last_samples_at_ = 0;  // machine time the last sample was due
  std::vector<int16_t> pending_;         // device frames not yet queued
  bool sound_started_ = false;           // the current sound has reached the device
  int gain_percent_ = 100;
  int underruns_ = 0;
};

// --audio auto: the host's device, for the card to play through once attached
// (AttachCardAudio), opened when the card first plays; when there is none then, the game
// runs silent. Nothing for the other choices (none; wav:FILE, which the run attaches itself).
std::unique_ptr<SdlAudio> OpenCardAudio(std::string_view audio_choice);
// What a front end says at the end when --audio auto found no device to play on.
inline constexpr std::string_view kNoSoundDevice = "no sound device: the game played silently";
// Whether sound was wanted (--audio auto) and no device could play it: none was found when
// the card was first heard (a run that never sounded has nothing to say).
inline bool FoundNoSoundDevice(const SdlAudio* audio, std::string_view audio_choice) {
  return audio_choice == "auto" && (!audio || !audio->Available());
}
// The card of a new machine plays through `audio` (none: nothing to do), from silence.
void AttachCardAudio(machine::Machine& machine, SdlAudio* audio);

// After the program has ended: lets the card play its sound through `audio` to its end,
// at most `limit`, then waits for the device to play out what it holds. A signal cuts it
// short.
void PlayCardOut(machine::Machine& machine, SdlAudio& audio, machine::Micros limit);

// A front end's PlayOut when its card plays through `audio` (null: no device; a wave file
// when --audio says wav:), and the device closed after it. `cut_short`: the run was ended
// from outside (a signal, a closed window), and its sound with it.
void PlayOutThrough(machine::Machine& machine, SdlAudio* audio, std::string_view audio_choice,
                    machine::Micros limit, bool cut_short);

}  // namespace frontend
