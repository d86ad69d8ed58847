// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/plain/plain.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "common/program_end.h"
#include "common/write_all.h"
#include "frontend/common/descriptions.h"
#include "frontend/common/narrator_words.h"

namespace frontend {
namespace {

// Keys typed ahead of the game that are held here; beyond them standard input waits where it
// is, so a paste of megabytes takes no more memory than a line.
constexpr size_t kMostTypedAhead = 4096;

int TimeoutMs(machine::Micros now, machine::Micros wake) {
  if (wake == machine::kForever) return -1;
  machine::Micros left = wake - now;
  if (left <= 0) return 0;
  return static_cast<int>(std::min<machine::Micros>((left + 999) / 1000, INT_MAX));
}

}  // namespace

PlainFrontEnd::PlainFrontEnd(std::string audio)
    : audio_choice_(std::move(audio)),
      charset_(Charset::OfLocale()),
      narrator_([this](std::string_view line) { WriteLine(line); }) {}

PlainFrontEnd::~PlainFrontEnd() { Stop(); }

void PlainFrontEnd::SetDataFolder(const std::filesystem::path& folder) {
  narrator_.SetDescriptions(LoadDescriptions(folder));
}

bool PlainFrontEnd::Open(std::string&) {
  // A reader that goes away (a closed pipe) ends the run the orderly way, not by SIGPIPE.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved_sigpipe_);
  started_ = true;
  return true;
}

void PlainFrontEnd::OpenAudio(machine::Machine& machine) {
  // Sound on the real clock only: a virtual run's time jumps.
  if (audio_ || machine.clock.IsVirtual()) return;
  sound_wanted_ = true;
  audio_ = OpenCardAudio(audio_choice_);
}

void PlainFrontEnd::Attach(machine::Machine& machine) {
  narrator_.SetMachine(&machine);
  OpenAudio(machine);
  SetGain(Gain());
  AttachCardAudio(machine, audio_.get());
  audio_wants_ = machine::kForever;
  next_pump_ = 0;
}

void PlainFrontEnd::PlayingBack(machine::Machine& machine, bool playing) {
  // The confirmation of the restore first, then the screen it reached.
  if (!playing) TellConfirmation();
  narrator_.SetQuiet(playing);
  // A game resumed from its start came up on the virtual clock: its sound comes now.
  if (!playing && !audio_ && !machine.clock.IsVirtual()) {
    OpenAudio(machine);
    SetGain(Gain());
    AttachCardAudio(machine, audio_.get());
  }
}

void PlainFrontEnd::Stop() {
  if (!started_) return;
  started_ = false;
  narrator_.Finish();
  sigaction(SIGPIPE, &saved_sigpipe_, nullptr);
  if (charset_.UsedStandIns()) std::fprintf(stderr, "tolvio2: %s\n", charset_.StandInNote().c_str());
  if (sound_wanted_ && FoundNoSoundDevice(audio_.get(), audio_choice_)) std::fprintf(stderr, "tolvio2: %s\n", std::string(kNoSoundDevice).c_str());
}

void PlainFrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  PlayOutThrough(machine, audio_.get(), audio_choice_, limit, false);
}

void PlainFrontEnd::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  using machine::KeyWait;
  narrator_.ProgramWaits(keys == KeyWait::kRequired);
  TellConfirmation();
  if (machine.clock.IsVirtual()) {
    // Keys only when the program cannot go on without one: every screen is told whole,
    // and a run is the same however its input arrives.
    if (keys == KeyWait::kRequired && TypeKeyWaitingForInput(machine)) return;
    if (machine::PendingSignal() != 0) return;
    // Standard input is over and the program cannot go on without a key.
    if (keys == KeyWait::kRequired) InputEnded();
    if (deadline != machine::kForever) machine.clock.AdvanceTo(deadline);
    return;
  }
  // On the real clock the player's keys arrive as they are typed: a key also cuts a pause
  // or an animation short, as everywhere.
  bool offered = keys != KeyWait::kIgnore;
  bool required = keys == KeyWait::kRequired;
  if (offered && TypeKey(machine, required)) return;
  if (keys == KeyWait::kRequired && typed_.Closed()) InputEnded();
  PumpAudio(machine);
  machine::Micros now = machine.clock.Now();
  machine::Micros wake = std::min(deadline, audio_wants_);
  if (audio_ && machine.blaster.Playing()) wake = std::min(wake, now + SdlAudio::kPumpInterval);
  ReadInput(TimeoutMs(now, wake));
  if (offered) TypeKey(machine, required);
  TellConfirmation();
  PumpAudio(machine);
}

void PlainFrontEnd::Poll(machine::Machine& machine) {
  // A program that looks for keys without waiting (the chat) has printed what it will.
  narrator_.ProgramWaits(false);
  TellConfirmation();
  if (machine.clock.IsVirtual()) {
    if (TypeKeyWaitingForInput(machine) || machine::PendingSignal() != 0) return;
  } else {
    PumpAudio(machine);
    ReadInput(0);
    if (TypeKey(machine)) return;
  }
  if (typed_.Closed()) InputEnded();
}

void PlainFrontEnd::InputEnded() {
  narrator_.Aside(texts::Tr(KeepsGame() ? words::kInputEndedGameKept : words::kInputEndedNothingKept));
  throw ProgramEnd{exit_status::kKeysUsedUp};
}

void PlainFrontEnd::Busy(machine::Machine& machine) {
  if (!audio_ || machine.clock.Now() < next_pump_) return;
  next_pump_ = machine.clock.Now() + SdlAudio::kPumpInterval;
  PumpAudio(machine);
}

bool PlainFrontEnd::TypeKeyWaitingForInput(machine::Machine& machine) {
  for (;;) {
    if (TypeKey(machine, true)) return true;
    if (typed_.Closed() || !ReadInput(-1)) return false;
  }
}

bool PlainFrontEnd::TypeKey(machine::Machine& machine, bool required) {
  if (!required && !machine.keyboard.Empty()) return false;
  std::optional<machine::Key> key = typed_.Next(machine.vga.cursor_visible);
  if (!key) return false;
  machine.PressKey(*key);
  return true;
}

bool PlainFrontEnd::ReadInput(int timeout_ms) {
  if (typed_.Closed() || typed_.Waiting() >= kMostTypedAhead) {
    // Nothing more will come, or nothing more is taken for now: the wait is a plain sleep,
    // and a short one while keys are waiting to be taken.
    if (!typed_.Closed() && timeout_ms < 0) timeout_ms = 100;
    if (timeout_ms != 0 && ::poll(nullptr, 0, timeout_ms) < 0) return false;
    return true;
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = ::poll(&input, 1, timeout_ms);
  if (ready < 0) return errno != EINTR;
  if (ready == 0) return true;
  char bytes[4096];
  ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (got > 0) {
    typed_.Feed(charset_.ToUtf8(std::string_view(bytes, static_cast<size_t>(got))));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    typed_.Close();  // end of input (Ctrl-D, the end of a pipe) or input that cannot be read
  } else if (errno == EINTR) {
    return false;
  }
  return true;
}

void PlainFrontEnd::WriteLine(std::string_view line) {
  if (output_gone_) return;
  std::string out = charset_.FromUtf8(line);
  out += '\n';
  if (!WriteAll(STDOUT_FILENO, out)) {
    // Nobody reads any more: end as a hang-up would.
    output_gone_ = true;
    machine::NoteSignal(SIGHUP);
  }
}

void PlainFrontEnd::TellConfirmation() {
  if (NoticeNumber() == confirmations_told_) return;
  confirmations_told_ = NoticeNumber();
  if (std::string line = Notice(); !line.empty()) narrator_.Aside("[" + line + "]");
}

void PlainFrontEnd::SetGain(int percent) {
  if (audio_) audio_->SetGain(percent);
}

void PlainFrontEnd::PumpAudio(machine::Machine& machine) {
  if (audio_) audio_wants_ = audio_->Pump(machine.clock.Now());
}

}  // namespace frontend
