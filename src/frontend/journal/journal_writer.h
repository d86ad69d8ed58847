// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records a run as it goes: every input the machine takes, in order, into the journal in
// memory and into its copies (the --journal file, the current game's journal in the state
// folder), each line written as it is made.
#include <optional>
#include <string>
#include <vector>

#include "frontend/journal/journal.h"
#include "frontend/journal/storage.h"
#include "machine/input_tap.h"

namespace frontend {

class JournalWriter : public machine::InputTap {
 public:
  explicit JournalWriter(const JournalHeader& header);

  // Where the journal goes as well. A record (--journal) gets the run whatever happens; the
  // current game is only written over once the run is the player's (a replay has handed
  // over), so a run that ends in the middle of its replay leaves the old one as it was.
  enum class Copy { kRecord, kCurrentGame };
  void AddCopy(Storage& storage, std::string name, Copy kind);
  // From here on the run is the player's: each copy gets the journal so far, then each line.
  void GoLive();

  void KeyPressed(machine::Machine& machine, machine::Key key, bool entered) override;
  void KeyTaken(machine::Machine& machine, machine::Key key, machine::TakenBy how) override;
  machine::Micros TimeOfDay(machine::Machine& machine, machine::Micros host) override;

  // The journal so far, and where the machine stands now: a save.
  std::string SaveText(const machine::Machine& machine) const;
  // The journal so far without the last key the player chose with at a menu, and what
  // came after it: played back, it stops where that key was pressed. Keys that changed
  // nothing on the screen are passed over. None when no choice is left to undo.
  std::optional<std::string> UndoText(const machine::Machine& machine) const;
  // The last line: "end" when the game ended by itself, else "stop" where it stood.
  void Finish(const machine::Machine& machine, int status, bool by_the_game);

  // Whether the current game's copy is being written (the run is the player's, and no
  // write has failed), so that --resume goes on with it.
  bool KeepsCurrentGame() const;

  const std::string& Text() const { return lines_.Text(); }
  // What could not be written, for the end of the run.
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  struct Target {
    Storage* storage;
    std::string name;
    Copy kind;
    bool failed = false;
  };

  void Add(JournalEvent event);
  void Write(Target& target, bool whole, const std::string& line);

  JournalLines lines_;
  std::vector<JournalEvent> events_;  // their lines follow the head's
  int header_lines_ = 0;
  std::vector<Target> targets_;
  bool live_ = false;
  bool finished_ = false;
  std::vector<std::string> errors_;
};

}  // namespace frontend
