// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a journal back. While it lasts it is the machine's host on the virtual clock: it
// presses each key at the keyboard step and the time the journal gives, answers each
// reading of the time of day from the journal, and checks each key the program takes
// against the journal's, screen and all. When the journal is played out it hands the
// machine over: to the front end, the real clock, the player. A run that goes another way
// than the journal says is started again on the journal up to its last good event.
#include <functional>
#include <optional>
#include <utility>

#include "frontend/journal/journal.h"
#include "frontend/journal/journal_writer.h"
#include "machine/machine.h"

namespace frontend {

class Replayer : public machine::Host, public machine::InputTap {
 public:
  // `writer` records the run as it is played back. `hand_over` gives the machine its
  // next host and tap; it is called once, when the journal has been played out.
  Replayer(Journal journal, JournalWriter& writer, std::function<void(machine::Machine&)> hand_over);

  // Takes over `machine`'s host and tap.
  void Begin(machine::Machine& machine);
  // Called as the playback keeps the machine busy and at its waits, as the host's Busy would be.
  void WhileBusy(std::function<void(machine::Machine&)> busy) { busy_ = std::move(busy); }
  bool HandedOver() const { return handed_over_; }

  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;
  void Busy(machine::Machine& machine) override;

  void KeyPressed(machine::Machine& machine, machine::Key key, bool entered) override;
  void KeyTaken(machine::Machine& machine, machine::Key key, machine::TakenBy how) override;
  machine::Micros TimeOfDay(machine::Machine& machine, machine::Micros host) override;
  void StepEnding(machine::Machine& machine) override;
  void WaitsForKey(machine::Machine& machine) override { writer_.WaitsForKey(machine); }
  void KeyDropped(machine::Machine& machine) override { writer_.KeyDropped(machine); }

 private:
  const JournalEvent* Next() const;
  // Presses the keys of this step that are due (all of them when the step is ending);
  // true when it pressed one.
  bool PressDue(machine::Machine& machine, bool whole_step);
  // Passes over a run of thrown keys that begins in this wait; true when it did.
  bool PassThrown(machine::Machine& machine, machine::KeyWait keys);
  // Hands over once nothing is left and the stop, if any, is reached.
  bool HandOverIfDone(machine::Machine& machine, bool step_ending = false);
  [[noreturn]] void Diverged(const machine::Machine& machine, const JournalEvent* expected, const std::string& what);

  Journal journal_;
  JournalWriter& writer_;
  std::function<void(machine::Machine&)> hand_over_;
  std::function<void(machine::Machine&)> busy_;
  std::optional<JournalEvent> stop_;  // where the journal's run stood at its end
  size_t next_ = 0;
  bool handed_over_ = false;
};

}  // namespace frontend
