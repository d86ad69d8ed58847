// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain front end, for screen readers and braille displays: the game as lines of
// plain text on standard output (in the locale's character set), with no escape
// sequences, and keys from standard input read as the player's own terminal sends them. Works anywhere a line of text does: a
// terminal with Orca, NVDA or JAWS, a braille display, ssh, a pipe.
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/common/charset.h"
#include "frontend/common/front_end.h"
#include "frontend/common/narrator.h"
#include "frontend/common/sdl_audio.h"
#include "frontend/plain/typed_keys.h"

namespace frontend {

class PlainFrontEnd : public FrontEnd {
 public:
  // `audio` as --audio gives it: auto (the host's device), none, or wav:FILE (set by main).
  explicit PlainFrontEnd(std::string audio);
  ~PlainFrontEnd() override;

  EventSink* Listener() override { return &narrator_; }
  Narration* Narrator() override { return &narrator_; }
  void SetDataFolder(const std::filesystem::path& folder) override;
  bool Open(std::string& error) override;
  void Attach(machine::Machine& machine) override;
  void Stop() override;
  void PlayOut(machine::Machine& machine, machine::Micros limit) override;
  bool WantsRealClock() const override { return true; }
  void PlayingBack(machine::Machine& machine, bool playing) override;

  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;
  // A palette fade runs on the ports alone: the sound beside it still wants its samples.
  void Busy(machine::Machine& machine) override;

 protected:
  bool HasSound() const override { return audio_choice_ == "auto"; }
  void SetGain(int percent) override;

 private:
  // Waits up to `timeout_ms` (-1: for good) for standard input and takes what it has.
  // False when a signal cut the wait short.
  bool ReadInput(int timeout_ms);
  // On the virtual clock standard input is read only when a key is wanted, and then
  // waited for.
  bool TypeKeyWaitingForInput(machine::Machine& machine);
  // The next typed key into the keyboard buffer; true when there was one. Keys go one at a
  // time into an empty buffer, so a line end is judged by what the game then reads; a wait
  // that only a new key ends (`required`) gets one even while an earlier key waits.
  bool TypeKey(machine::Machine& machine, bool required = false);
  void WriteLine(std::string_view line);
  // The front-end keys' confirmation, once, as a line of its own.
  void TellConfirmation();
  // Standard input is over and the game cannot go on without a key: says whether the game
  // is kept, and ends the run.
  [[noreturn]] void InputEnded();
  void PumpAudio(machine::Machine& machine);

  // Opens the card's sound on the host's device, once, where --audio asks for it.
  void OpenAudio(machine::Machine& machine);

  std::string audio_choice_;
  Charset charset_;
  PlainNarrator narrator_;
  TypedKeys typed_;
  std::unique_ptr<SdlAudio> audio_;
  bool sound_wanted_ = false;  // the real clock's run: its sound was asked for
  machine::Micros audio_wants_ = machine::kForever;
  machine::Micros next_pump_ = 0;
  bool started_ = false;
  bool output_gone_ = false;
  uint64_t confirmations_told_ = 0;
  struct sigaction saved_sigpipe_ {};
};

}  // namespace frontend
