// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"

#include "common/confirmations.h"
#include "frontend/journal/restart.h"
#include "frontend/journal/saves.h"

namespace app {

using frontend::Playback;
using frontend::PlaybackOfText;
using frontend::RestartRun;
using frontend::SaveSlots;
using texts::Confirm;
using texts::Confirmation;

namespace {

bool IsFunctionKey(machine::Key key, int n) {
  machine::Key f = machine::FunctionKey(n);
  return key.character == 0 && key.scan == f.scan;
}

}  // namespace

Session::Session(frontend::Storage* saves, frontend::ThisProgram program) : saves_(saves), program_(std::move(program)) {}

bool Session::ClaimKey(machine::Machine& machine, machine::Key key) {
  // Only while a game runs: the last screen after its end is no place to save or restore.
  if (!writer_) return false;
  if (IsFunctionKey(key, kSaveKey)) Save(machine);
  else if (IsFunctionKey(key, kRestoreKey)) Restore();
  else if (IsFunctionKey(key, kUndoKey)) Undo(machine);
  else return false;
  return true;
}

void Session::Save(machine::Machine& machine) {
  if (!writer_) return;
  std::string error = "there is no folder for the saves (no home folder)";
  int number = saves_ ? SaveSlots(*saves_).Save(writer_->SaveText(machine), error) : 0;
  if (number == 0) {
    Say(Confirm(Confirmation::kSaveFailed));
    Tell("the game was not saved: " + error);
    return;
  }
  Say(Confirm(Confirmation::kSaved, std::to_string(number)));
}

void Session::Restore() {
  std::optional<SaveSlots::Saved> newest;
  if (saves_) newest = SaveSlots(*saves_).Newest();
  if (!newest) {
    Say(Confirm(Confirmation::kNothingToRestore));
    return;
  }
  const std::string number = std::to_string(newest->number);
  std::string error;
  std::optional<Playback> playback = PlaybackOfText(newest->journal, program_, error);
  if (!playback) {
    Say(Confirm(Confirmation::kNotRestorable, number));
    Tell("save " + number + " is not restored: " + error);
    return;
  }
  // A damaged save is played up to its last whole line, and said so.
  playback->notice = Confirm(Confirmation::kRestored, number) + (playback->notice.empty() ? "" : ": " + playback->notice);
  if (!playback->message.empty()) playback->message = "save " + number + ": " + playback->message;
  throw RestartRun{std::move(*playback)};
}

void Session::Undo(machine::Machine& machine) {
  std::optional<std::string> journal = writer_ ? writer_->UndoText(machine) : std::nullopt;
  std::string error;
  std::optional<Playback> playback = journal ? PlaybackOfText(*journal, program_, error) : std::nullopt;
  if (!playback) {
    Say(Confirm(Confirmation::kNothingToUndo));
    return;
  }
  playback->notice = Confirm(Confirmation::kUndone);
  throw RestartRun{std::move(*playback)};
}

void Session::Say(std::string text) {
  ++notices_;
  notice_ = std::move(text);
  notice_until_ = std::chrono::steady_clock::now() + frontend::kNoticeTime;
}

std::string Session::Notice() const {
  return std::chrono::steady_clock::now() < notice_until_ ? notice_ : std::string();
}

int Session::NoticeMillisecondsLeft() const {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(notice_until_ - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) + 1 : -1;
}

}  // namespace app
