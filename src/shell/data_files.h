// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unpacker, the animation player and the files they bring, and Cleanup, which
// deletes exactly what the unpacking created.

namespace shell {

// "REN packless.pkl packless.com", then "PACKLESS not4u.n4u >nul".
void UnpackData();
// Runs "play <file>" and returns when the animation has ended.
void PlayAnimation(const char* file);

// The steps of Cleanup, in their order.
enum CleanupStep : int {
  kRestoreUnpackerName = 1,
  kDeleteAnimations,
  kDeletePictures,
  kDeletePalettes,
  kDeletePlayer,
  kDeleteSounds,
};
// Runs the steps from `first` to `last` that have not run yet.
void Cleanup(int first = kRestoreUnpackerName, int last = kDeleteSounds);
// Forgets what was unpacked and which steps have run, as at the start of a run.
void ForgetUnpacked();

}  // namespace shell
