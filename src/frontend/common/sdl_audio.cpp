// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/sdl_audio.h"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <csignal>

#include "frontend/common/front_end.h"
#include "frontend/common/stderr_muted.h"

namespace frontend {
namespace {

constexpr int kWantedRate = 44'100;
// 256 frames are under 6 ms at 44.1 kHz: small enough for the latency, large enough
// for every desktop sound server.
constexpr Uint16 kDeviceFrames = 256;
// Silence in front of a sound: one device buffer and one pump interval, and as much again
// for a late wake-up of the program. With them a sample is on the device within 35 ms.
constexpr machine::Micros kLead = 20'000;
// More than this queued means the device has fallen behind the card: start afresh.
constexpr machine::Micros kMostQueued = 250'000;
// Converted samples go to the device in pieces of about this length.
constexpr machine::Micros kPiece = 4'000;
// Quiet for this long: the sound has ended; and later the device closes.
constexpr machine::Micros kEndOfSound = 30'000;
constexpr machine::Micros kCloseAfter = 2 * machine::kMicrosPerSecond;

// Threads that SDL starts inherit this mask: signals then come to the main thread,
// where they wake its poll.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT}) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
  open_when_heard_ = false;
  if (sdl_started_) return available_;
  available_ = false;
  // The program has signal handlers of its own.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tolvio 2");
  {
    SignalsBlocked blocked;
    StderrMuted muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  }
  sdl_started_ = true;
  if (!OpenDevice()) {
    Close();
    return false;
  }
  available_ = true;
  return true;
}

bool SdlAudio::OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceFrames;
  SignalsBlocked blocked;
  StderrMuted muted;
  // Samples stay 16-bit; SDL turns them into whatever the device takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) return false;
  if (have_.freq <= 0 || have_.channels <= 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::CloseDevice() {
  pending_.clear();
  resampler_.Start(0, 0);
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

void SdlAudio::Close() {
  CloseDevice();
  if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdl_started_ = false;
  available_ = false;
}

int SdlAudio::BytesPerSecond() const {
  return have_.freq * have_.channels * static_cast<int>(sizeof(int16_t));
}

void SdlAudio::Samples(machine::Micros start, int rate, std::span<const int16_t> samples) {
  if (!available_ || samples.empty() || rate <= 0) return;
  if (open_when_heard_ && !Open()) return;
  if (device_ == 0 && !OpenDevice()) {
    available_ = false;  // the device went away: silent from now on
    return;
  }
  if (rate != resampler_.From()) {
    // A new sound, or one at another rate: what is left of the last one goes first.
    Resample({}, true);
    MoveToDevice();
    resampler_.Start(rate, have_.freq);
    sound_started_ = false;
  }
  Resample(samples, false);
  last_samples_at_ = start + static_cast<machine::Micros>(samples.size()) * machine::kMicrosPerSecond / rate;
  if (static_cast<machine::Micros>(pending_.size()) * machine::kMicrosPerSecond >=
      static_cast<machine::Micros>(have_.freq) * have_.channels * kPiece) {
    MoveToDevice();
  }
}

void SdlAudio::Resample(std::span<const int16_t> samples, bool end) {
  resampler_.Convert(samples, end, pending_, have_.channels);
}

void SdlAudio::MoveToDevice() {
  if (device_ == 0 || pending_.empty()) return;
  const int bytes_per_second = BytesPerSecond();
  const int frame_bytes = have_.channels * static_cast<int>(sizeof(int16_t));
  Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued > static_cast<Uint32>(bytes_per_second * kMostQueued / machine::kMicrosPerSecond)) {
    SDL_ClearQueuedAudio(device_);
    queued = 0;
  }
  if (queued == 0) {
    if (sound_started_) ++underruns_;
    // The device ran dry (a new sound, or the program was busy): a lead of silence
    // keeps it fed until the next pump.
    int lead = static_cast<int>(bytes_per_second * kLead / machine::kMicrosPerSecond) / frame_bytes * frame_bytes;
    std::vector<int16_t> silence(static_cast<size_t>(lead) / sizeof(int16_t), 0);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(lead));
  }
  if (gain_percent_ != 100) {
    for (int16_t& sample : pending_) sample = static_cast<int16_t>(sample * gain_percent_ / 100);
  }
  SDL_QueueAudio(device_, pending_.data(), static_cast<Uint32>(pending_.size() * sizeof(int16_t)));
  pending_.clear();
  sound_started_ = resampler_.From() != 0;
}

machine::Micros SdlAudio::Pump(machine::Micros now) {
  if (!available_ || device_ == 0) return machine::kForever;
  MoveToDevice();
  machine::Micros quiet = now - last_samples_at_;
  if (quiet >= kEndOfSound) FinishSound();
  if (quiet >= kCloseAfter && Queued() == 0) {
    CloseDevice();
    return machine::kForever;
  }
  if (resampler_.From() != 0) return now + std::max<machine::Micros>(kEndOfSound - quiet, kPumpInterval);
  return last_samples_at_ + kCloseAfter;
}

void SdlAudio::FinishSound() {
  Resample({}, true);
  MoveToDevice();
}

void SdlAudio::Drop() {
  CloseDevice();  // the converter's sound goes with it
  last_samples_at_ = 0;
  sound_started_ = false;
}

machine::Micros SdlAudio::Queued() const {
  if (device_ == 0 || BytesPerSecond() == 0) return 0;
  machine::Micros bytes = SDL_GetQueuedAudioSize(device_) + pending_.size() * sizeof(int16_t);
  return bytes * machine::kMicrosPerSecond / BytesPerSecond();
}

std::unique_ptr<SdlAudio> OpenCardAudio(std::string_view audio_choice) {
  if (audio_choice != "auto") return nullptr;
  auto audio = std::make_unique<SdlAudio>();
  audio->OpenWhenFirstHeard();
  return audio;
}

void AttachCardAudio(machine::Machine& machine, SdlAudio* audio) {
  if (!audio) return;
  audio->Drop();
  machine.blaster.SetAudioSink(audio);
}

void PlayCardOut(machine::Machine& machine, SdlAudio& audio, machine::Micros limit) {
  machine::Clock& clock = machine.clock;
  machine::Micros give_up = clock.Now() + limit;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), give_up);
  while (machine.blaster.Playing() && clock.Now() < until && machine::PendingSignal() == 0) {
    clock.AdvanceTo(std::min(clock.Now() + SdlAudio::kPumpInterval, until));
    machine.blaster.Advance(clock.Now());
    audio.Pump(clock.Now());
  }
  // The last piece, and what the device still holds.
  audio.FinishSound();
  while (audio.Queued() > 0 && clock.Now() < give_up && machine::PendingSignal() == 0) {
    clock.AdvanceTo(clock.Now() + SdlAudio::kPumpInterval);
  }
}

void PlayOutThrough(machine::Machine& machine, SdlAudio* audio, std::string_view audio_choice,
                    machine::Micros limit, bool cut_short) {
  if (audio && audio->Available()) {
    // The farewell after game over plays on; a run ended from outside ends at once.
    if (!cut_short && machine::PendingSignal() == 0) PlayCardOut(machine, *audio, limit);
    machine.blaster.SetAudioSink(nullptr);
    audio->Close();
    return;
  }
  // A wave file gets the whole sound; with no device there is nothing to wait for.
  if (audio_choice.starts_with("wav:")) PlayCardToItsEnd(machine, limit);
}

}  // namespace frontend
