// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's saves in the state folder: numbered slots, the ten newest kept. And the
// names of the current game's journal, which the front ends keep for --resume.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/journal/storage.h"

namespace frontend {

inline constexpr std::string_view kCurrentGame = "current.journal";
// Held by the one run that keeps the current game; another one at the same time plays on
// without.
inline constexpr std::string_view kCurrentGameLock = "current.lock";

class SaveSlots {
 public:
  static constexpr int kKept = 10;
  // The highest number a save takes ("save-999999999.journal"); a file of a higher one is
  // not a save of the game's.
  static constexpr int kHighest = 999'999'999;

  explicit SaveSlots(Storage& storage) : storage_(storage) {}

  // Keeps `journal` as the newest save and lets the oldest beyond ten go, but only once
  // the new one is safely kept. Its number; 0 and a message when it could not be written.
  int Save(std::string_view journal, std::string& error);
  // The newest save, its number and text.
  struct Saved {
    int number = 0;
    std::string journal;
  };
  std::optional<Saved> Newest();
  // The numbers there are, oldest first.
  std::vector<int> Numbers();

  static std::string NameOf(int number);

 private:
  Storage& storage_;
};

}  // namespace frontend
