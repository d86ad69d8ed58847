// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/playback.h"

#include <utility>

#include "common/confirmations.h"
#include "frontend/journal/journal_file.h"
#include "frontend/journal/saves.h"

namespace frontend {

// Turns a journal's text into a Playback or an error: the text is parsed, its header compared with
// this program, and only then is damage weighed. Here damage keeps the events before the bad line
// and is reported in `message` and `notice`, while PlaybackOfFileText refuses the whole journal
// for it. PlaybackOfFile reads a file for the strict way; PlaybackToResume takes the current game
// through the lenient one.
std::optional<Playback> PlaybackOfText(std::string_view text, const ThisProgram& program, std::string& error) {
  JournalRead read = ReadJournal(text);
  if (!read.journal) {
    error = read.problem;
    return std::nullopt;
  }
  if (std::string mismatch = HeaderMismatch(read.journal->header, program.version, program.data, program.language); !mismatch.empty()) {
    error = mismatch;
    return std::nullopt;
  }
  Playback playback{std::move(*read.journal), {}, {}};
  if (read.damaged_line != 0) {
    playback.message = "the journal is " + read.problem + "; it was played up to the line before";
    playback.notice = texts::Confirm(texts::Confirmation::kPlayedToDamage, std::to_string(read.damaged_line));
  }
  return playback;
}

std::optional<Playback> PlaybackOfFile(const std::string& file, const ThisProgram& program, std::string& error) {
  std::string refused;
  std::optional<std::string> text = ReadJournalFile(file, /*regular_only=*/false, refused);
  if (!text) {
    error = file + " is not played back: " + refused;
    return std::nullopt;
  }
  return PlaybackOfFileText(file, *text, program, error);
}

std::optional<Playback> PlaybackOfFileText(const std::string& file, std::string_view text, const ThisProgram& program,
                                           std::string& error) {
  // All of it or nothing: a replay asked for by name is the whole run or an error.
  JournalRead read = ReadJournal(text);
  // The first reason found is the one reported, so a header mismatch hides any damage. The
  // dereference at the end relies on `problem` being set whenever there is no journal.
  std::string why = read.journal ? HeaderMismatch(read.journal->header, program.version, program.data, program.language) : read.problem;
  if (why.empty() && read.damaged_line != 0) why = read.problem;
  if (!why.empty()) {
    error = file + " is not played back: " + why;
    return std::nullopt;
  }
  return Playback{std::move(*read.journal), {}, {}};
}

std::optional<Playback> PlaybackToResume(Storage& state, const ThisProgram& program, std::string& error,
                                         NoResume* why) {
  // `message` is a complete string of its own before `error` is overwritten, so a caller may build
  // it from `error`.
  auto none = [&](NoResume reason, std::string message) -> std::optional<Playback> {
    if (why) *why = reason;
    error = std::move(message);
    return std::nullopt;
  };
  std::string refused;
  std::optional<std::string> text = state.Read(kCurrentGame, refused);
  // Must come before the plain test: no text with a reason is a failed read, no text without one
  // means no game is kept.
  if (!text && !refused.empty()) return none(NoResume::kUnplayable, "the last game cannot be resumed: " + refused);
  if (!text) return none(NoResume::kNoGame, "there is no game to resume");
  std::optional<Playback> playback = PlaybackOfText(*text, program, error);
  if (!playback) return none(NoResume::kUnplayable, "the last game cannot be resumed: its journal is " + error);
  // Only the last event kept counts: if the end line itself is damaged, the game is still resumed
  // from the events before it.
  if (!playback->journal.events.empty() && playback->journal.events.back().kind == JournalEvent::Kind::kEnd) {
    return none(NoResume::kEnded, "the last game ended by itself; there is nothing to resume");
  }
  // A notice of damage from PlaybackOfText takes precedence over the plain one.
  if (playback->notice.empty()) playback->notice = texts::Confirm(texts::Confirmation::kResumed);
  return playback;
}

}  // namespace frontend
