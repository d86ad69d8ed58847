// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal's front-end keys (frontend/common/front_end_keys.h): F5 saves the game (the
// journal so far) into the next save slot, F9 restores the newest save (again while its
// confirmation shows, the next older one), F4 undoes the last choice. A restore and an
// undo play the game again from its start (RestartRun). F2 and F3 go to the front end's
// narrator, where it has one (the plain one, the browser's). It also keeps the
// confirmations of every front-end key.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/front_end_keys.h"
#include "frontend/journal/journal_writer.h"
#include "frontend/journal/playback.h"
#include "frontend/journal/storage.h"
#include "machine/machine.h"

namespace app {

class Session : public frontend::FrontEndKeys {
 public:
  // `saves`: where the saves go; none when there is no state folder. A save must be
  // `program`'s to be restored.
  Session(frontend::Storage* saves, frontend::ThisProgram program);

  // The journal of the run being played.
  void SetWriter(frontend::JournalWriter* writer) { writer_ = writer; }

  // F5, F9, F4, F2 and F3 are handled here while a game runs; true for them, false for
  // every other key.
  bool ClaimKey(machine::Machine& machine, machine::Key key) override;
  // The plain front end tells its confirmations as lines: there F9 again is the next
  // front-end key after a restore, however long after.
  void SetConfirmationsAreLines(bool lines) { confirmations_are_lines_ = lines; }

  // Shows a confirmation line for a moment.
  void Say(std::string text) { Confirm(std::move(text)); }
  void Confirm(std::string text, std::string message = {}) override;
  // The same, but only the first time in the program's life.
  void SayOnce(const std::string& text);
  // The line to show now ("" when none), and how long it stays (-1: nothing to wait for).
  std::string Notice() const override;
  int NoticeMillisecondsLeft() const override;
  uint64_t NoticeNumber() const override { return notices_; }
  void SetNarration(frontend::Narration* narration) override { narration_ = narration; }
  bool KeepsGame() const override;

  // What the player should read once the program has ended (a save that failed, a
  // journal that did not match).
  void Tell(std::string message);
  const std::vector<std::string>& Messages() const { return messages_; }
  // A file the user named for a record could not be written: told once, and the run ends
  // with status 1.
  void RecordFailed(std::string message);
  bool RecordsFailed() const { return records_failed_; }

 private:
  void Save(machine::Machine& machine);
  void Restore();
  void Undo(machine::Machine& machine);
  // F9 again: the restore just confirmed is still on the screen (or, in lines, was the
  // last front-end key).
  bool RestoreAgain() const;

  frontend::Storage* saves_;
  frontend::ThisProgram program_;
  frontend::JournalWriter* writer_ = nullptr;
  frontend::Narration* narration_ = nullptr;
  std::string notice_;
  uint64_t notices_ = 0;
  // From the moment a front end first shows the line: a run that is slow to start (the
  // browser unpacking) still shows it its full time.
  void StartNoticeClock() const;
  mutable std::optional<std::chrono::steady_clock::time_point> notice_until_;
  std::vector<std::string> messages_;
  std::vector<std::string> said_once_;
  bool records_failed_ = false;
  bool confirmations_are_lines_ = false;
  int restored_ = 0;              // the save the last restore played back
  uint64_t restored_notice_ = 0;  // its confirmation's number, once it has been given
  bool restore_pending_ = false;  // the next confirmation is the restore's
};

}  // namespace app
