// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"

#include <algorithm>
#include <utility>

#include "common/confirmations.h"
#include "frontend/journal/restart.h"
#include "frontend/journal/saves.h"

namespace app {

using frontend::Playback;
using frontend::PlaybackOfText;
using frontend::RestartRun;
using frontend::SaveSlots;
using texts::Confirmation;

// The storage may be null, and saving and restoring then only say that they cannot be done. It is
// used at each key press, so it must outlive the session.
Session::Session(frontend::Storage* saves, frontend::ThisProgram program) : saves_(saves), program_(std::move(program)) {}

// True when the key was the session's own. Restore and Undo leave by throwing RestartRun when they
// succeed, so their "return true" is reached only when the run goes on.
bool Session::ClaimKey(machine::Machine& machine, machine::Key key) {
  // Only while a game runs: the last screen after its end is no place to save or restore.
  if (!writer_) return false;
  const frontend::FrontEndKey* front_end_key = frontend::FindFrontEndKey(key);
  if (!front_end_key) return false;
  switch (front_end_key->action) {
    case frontend::KeyAction::kSave: Save(machine); return true;
    case frontend::KeyAction::kRestore: Restore(); return true;
    case frontend::KeyAction::kUndo: Undo(machine); return true;
    // The key is claimed even with no narration.
    case frontend::KeyAction::kSayScreen:
      if (narration_) narration_->RepeatScreen();
      return true;
    case frontend::KeyAction::kSayWhere:
      if (narration_) narration_->TellWhereAndHow();
      return true;
    default: return false;
  }
}

bool Session::KeepsGame() const { return writer_ && writer_->KeepsCurrentGame(); }

void Session::Save(machine::Machine& machine) {
  if (!writer_) return;
  // This reason stands when there is no storage, as SaveSlots is then not asked. A number of 0
  // means that nothing was saved.
  std::string error = "there is no folder for the saves (no home folder)";
  int number = saves_ ? SaveSlots(*saves_).Save(writer_->SaveText(machine), error) : 0;
  if (number == 0) {
    Say(texts::Confirm(Confirmation::kSaveFailed));
    Tell("the game was not saved: " + error);
    return;
  }
  Say(texts::Confirm(Confirmation::kSaved, std::to_string(number)));
}

// Whether F9 now means "one further back": the last restore's confirmation must still be the
// newest notice, and still showing unless confirmations are lines, which do not go out with time.
bool Session::RestoreAgain() const {
  if (restored_ == 0 || restored_notice_ != notices_) return false;
  return confirmations_are_lines_ || !Notice().empty();
}

// The first F9 takes the newest save, and each F9 during the confirmation the next older one. With
// saves 3, 5 and 8 it restores 8, then 5, then 3, and then says that there is no older one.
void Session::Restore() {
  std::optional<SaveSlots::Saved> newest;
  if (saves_ && RestoreAgain()) {
    // The next older save that can still be read.
    std::vector<int> numbers = SaveSlots(*saves_).Numbers();
    // The walk goes from the back and relies on the numbers being in ascending order. A save that
    // cannot be read is passed over for the one before it.
    for (auto n = numbers.rbegin(); n != numbers.rend() && !newest; ++n) {
      if (*n >= restored_) continue;
      if (std::optional<std::string> text = saves_->Read(SaveSlots::NameOf(*n))) newest = SaveSlots::Saved{*n, *text};
    }
    if (!newest) {
      Say(texts::Confirm(Confirmation::kNoOlderSave));
      restored_notice_ = notices_;  // still at the oldest: F9 again stays there
      return;
    }
  } else if (saves_) {
    newest = SaveSlots(*saves_).Newest();
  }
  if (!newest) {
    Say(texts::Confirm(Confirmation::kNothingToRestore));
    return;
  }
  // Remembered in the session, which lives on from run to run, so that the next F9 knows where to
  // go on from.
  restored_ = newest->number;
  const std::string number = std::to_string(newest->number);
  std::string error;
  std::optional<Playback> playback = PlaybackOfText(newest->journal, program_, error);
  if (!playback) {
    Say(texts::Confirm(Confirmation::kNotRestorable, number));
    Tell("save " + number + " is not restored: " + error);
    return;
  }
  // A damaged save is played up to its last whole line, and said so.
  playback->notice = texts::Confirm(Confirmation::kRestored, number) + (playback->notice.empty() ? "" : ": " + playback->notice);
  if (!playback->message.empty()) playback->message = "save " + number + ": " + playback->message;
  // Set before the throw, as nothing after it runs: the next Confirm then marks its notice as this
  // restore's.
  restore_pending_ = true;
  throw RestartRun{std::move(*playback)};
}

// No game in play, nothing to take back and a journal that cannot be played back all end in the
// same notice, and the run goes on. Unlike Restore it leaves restore_pending_ alone, so its
// confirmation does not make the next F9 step back to an older save.
void Session::Undo(machine::Machine& machine) {
  std::optional<std::string> journal = writer_ ? writer_->UndoText(machine) : std::nullopt;
  std::string error;
  std::optional<Playback> playback = journal ? PlaybackOfText(*journal, program_, error) : std::nullopt;
  if (!playback) {
    Say(texts::Confirm(Confirmation::kNothingToUndo));
    return;
  }
  playback->notice = texts::Confirm(Confirmation::kUndone);
  throw RestartRun{std::move(*playback)};
}

void Session::Tell(std::string message) {
  // A run played again after a restore meets the same trouble: it is said once.
  if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) messages_.push_back(std::move(message));
}

void Session::RecordFailed(std::string message) {
  // Set apart from the message, so the failure is noted even when Tell drops a text it already
  // has.
  records_failed_ = true;
  Tell(std::move(message));
}

void Session::SayOnce(const std::string& text) {
  // The whole text is compared, so the same notice with another number in it counts as a new one.
  if (std::find(said_once_.begin(), said_once_.end(), text) != said_once_.end()) return;
  said_once_.push_back(text);
  Say(text);
}

void Session::Confirm(std::string text, std::string message) {
  // Counted even when the text is the same as before, so that RestoreAgain can tell a later notice
  // from the restore's own.
  ++notices_;
  // The restore's own confirmation, given once the save has been played back.
  if (std::exchange(restore_pending_, false)) restored_notice_ = notices_;
  notice_ = std::move(text);
  // The time is not started here but when the notice is first asked for, so what passes before
  // that does not shorten its showing.
  notice_until_.reset();
  if (!message.empty()) Tell(std::move(message));
}

void Session::StartNoticeClock() const {
  // Only the first call after a Confirm sets the end; later ones must not move it, or a notice
  // asked for again and again would never go out.
  if (!notice_until_) notice_until_ = std::chrono::steady_clock::now() + frontend::kNoticeTime;
}

std::string Session::Notice() const {
  if (notice_.empty()) return {};
  StartNoticeClock();
  return std::chrono::steady_clock::now() < *notice_until_ ? notice_ : std::string();
}

int Session::NoticeMillisecondsLeft() const {
  if (notice_.empty()) return -1;
  StartNoticeClock();
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*notice_until_ - std::chrono::steady_clock::now());
  // The cast cuts off part of a millisecond, so one is added: with 250.4 ms left the answer is
  // 251, and a wait that long ends after the notice has gone out, not just before. -1 means that
  // there is no notice to wait for.
  return left.count() > 0 ? static_cast<int>(left.count()) + 1 : -1;
}

}  // namespace app
