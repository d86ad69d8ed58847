// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records a run as it goes: every input the machine takes, in order, into the journal in
// memory and into its copies (the --journal file, the current game's journal in the state
// folder), each line written as it is made.
//
// The journal grows with what changed the game, not with what was typed: keys the program
// read and dropped while it waited for a key (a paste at a menu, a line typed past the end
// of the row) are one "thrown" line however many they were, and keys the full buffer
// dropped at one step are one "drops" line. The lines of such keys are held back until it
// is known whether they changed anything; a key that did is written at the next step.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "frontend/journal/journal.h"
#include "frontend/journal/storage.h"
#include "machine/input_tap.h"

namespace frontend {

class JournalWriter : public machine::InputTap {
 public:
  explicit JournalWriter(const JournalHeader& header);

  // The --journal file: it gets the run whatever happens, its first failure kept in it.
  void SetRecord(OutputFile* record) { record_ = record; }
  // The current game's journal, kept in `storage` under `name`. It is only written over once
  // the run is the player's (a replay has handed over), so a run that ends in the middle of
  // its replay leaves the old one as it was. A write that fails is tried again, the whole
  // journal, at the later keys; `failed` hears of the first failure.
  void AddCurrentGame(Storage& storage, std::string name, std::function<void(const std::string&)> failed = {});
  // From here on the run is the player's: each copy gets the journal so far, then each line.
  void GoLive();

  void KeyPressed(machine::Machine& machine, machine::Key key, bool entered) override;
  void KeyTaken(machine::Machine& machine, machine::Key key, machine::TakenBy how) override;
  machine::Micros TimeOfDay(machine::Machine& machine, machine::Micros host) override;
  void StepEnding(machine::Machine& machine) override;
  void WaitsForKey(machine::Machine& machine) override;
  void KeyDropped(machine::Machine& machine) override;
  // A replay passed over a "thrown" line: the machine stands `thrown.steps` further on in
  // the same wait, as the keys left it.
  void Thrown(const machine::Machine& machine, const JournalEvent& thrown);

  // The journal so far, and where the machine stands now: a save.
  std::string SaveText(const machine::Machine& machine);
  // The journal so far without the last key the player chose with at a menu, and what
  // came after it: played back, it stops where that key was pressed. Keys that changed
  // nothing on the screen are passed over. None when no choice is left to undo.
  std::optional<std::string> UndoText(const machine::Machine& machine);
  // The last line: "end" when the game ended by itself, else "stop" where it stood. A game
  // that ended by itself leaves no current game to resume: its journal goes.
  void Finish(const machine::Machine& machine, int status, bool by_the_game);

  // Whether the current game's copy is being written (the run is the player's, and its
  // writes go through), so that --resume goes on with it.
  bool KeepsCurrentGame() const;

  // What could not be written to the current game, for the end of the run.
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  struct Target {
    Storage* storage;
    std::string name;
    std::function<void(const std::string&)> failed;
    bool failing = false;
    bool told = false;
  };

  // Signs the event's line, keeps it, and gives it back.
  std::string Sign(JournalEvent event);
  // Signs the event's line and writes it to the copies.
  void Emit(JournalEvent event);
  void WriteTo(Target& target, const std::string& line, bool retry);
  void WriteWhole(Target& target);
  // Keeps an event back; keys the full buffer dropped at one step gather into one.
  void Hold(const JournalEvent& event);
  // Writes the run of thrown keys and what is held. Where nothing was held the run may go
  // on from the same wait.
  void Flush();
  uint32_t ScreenNow(const machine::Machine& machine);

  JournalLines lines_;
  std::vector<JournalEvent> events_;  // their lines follow the head's
  OutputFile* record_ = nullptr;
  std::vector<Target> targets_;
  bool live_ = false;
  bool finished_ = false;
  std::vector<std::string> errors_;

  // Keys that may yet turn out to have changed nothing. From `clean_step_` (a wait for a
  // key with an empty buffer) on, `held_` are the keys pressed in that wait and the program's
  // takes of them; if each take is dropped and the program waits again with an empty buffer,
  // they join the run of thrown keys, which began at `run_start_`.
  std::optional<uint64_t> clean_step_;
  std::vector<JournalEvent> held_;
  bool in_read_wait_ = false;
  bool may_be_thrown_ = false;  // everything held so far can have changed nothing
  bool awaiting_drop_ = false;  // the last take held: dropped, or not
  int held_in_buffer_ = 0;      // keys held that the buffer still has
  uint64_t run_keys_ = 0, run_start_ = 0;
  uint32_t run_screen_ = 0;
  // The screen's digest for the machine's screen as it was last seen, so that a paste is
  // not a digest a key.
  struct SeenScreen {
    uint64_t changes = UINT64_MAX;
    int row = -1, col = -1;
    bool cursor = false;
    uint32_t digest = 0;
  } seen_;
};

}  // namespace frontend
