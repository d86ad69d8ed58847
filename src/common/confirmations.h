// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The confirmations every front end shows over the game for a moment (the plain front end
// and the browser's live region say them in brackets), in the player's language: one table
// for all of them, whichever layer has one to say.
#include <string>
#include <string_view>

namespace texts {

enum class Confirmation {
  kSaved,             // (the save's number)
  kSaveFailed,
  kNothingToRestore,
  kNotRestorable,     // (the save's number)
  kRestored,          // (the save's number)
  kNothingToUndo,
  kUndone,
  kResumed,
  kPlayedToDamage,    // (the journal's line)
  kReplayDiverged,    // (the journal's line)
  kCannotResume,
  kKeptOtherLanguage, // (the save's number)
  kNoOlderSave,
  kCannotKeepNow,
  kOpenInAnotherTab,
  kVolume,            // (the volume, 0-100)
  kMuted,
  kScreenshotSaved,   // (the picture's file name)
  kScreenshotFailed,
};

// The confirmation, its "%s" (where it has one) replaced by `number` (a number or a name).
std::string Confirm(Confirmation which, std::string_view number = "");

}  // namespace texts
