// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which journal a run plays back, read and checked against this program: the file of
// --replay (all of it or nothing), the current game for --resume, a save or an undo.
#include <optional>
#include <string>
#include <string_view>

#include "frontend/journal/journal.h"
#include "frontend/journal/storage.h"

namespace frontend {

struct Playback {
  Journal journal;
  std::string notice;   // the confirmation line once it has been played back
  std::string message;  // for the end of the program: what of it could not be played
};

struct ThisProgram {
  std::string version;
  std::string data;  // DataDigest of the shipped files
  std::string language{};  // as the journal's head keeps it: "" Finnish, "en"
};

// --replay FILE: refused, with a message, unless it is whole and this program's.
std::optional<Playback> PlaybackOfFile(const std::string& file, const ThisProgram& program, std::string& error);
// The same for the text already read from `file` (a pipe can be read only once).
std::optional<Playback> PlaybackOfFileText(const std::string& file, std::string_view text, const ThisProgram& program,
                                           std::string& error);
// Why there was no game to resume: none was kept, the one kept ended by itself, or its
// journal cannot be played by this program.
enum class NoResume { kNoGame, kEnded, kUnplayable };
// --resume: the current game in `state`. A game that ended by itself is not resumed; a
// journal cut short (a crash mid-line) is played up to its last whole line. `why`, when
// given, learns why there is none.
std::optional<Playback> PlaybackToResume(Storage& state, const ThisProgram& program, std::string& error,
                                         NoResume* why = nullptr);
// A save or an undo: as much of it as is whole. None, with a message, when nothing is.
std::optional<Playback> PlaybackOfText(std::string_view text, const ThisProgram& program, std::string& error);

}  // namespace frontend
