// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The BIOS keyboard buffer: 15 keys, each a character and a scan code.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "machine/clock.h"

namespace machine {

struct Key {
  uint8_t character = 0;  // 0 for an extended key
  uint8_t scan = 0;
  // The menu-key text: one character, or two (0, scan) for an extended key.
  std::string Text() const;
};

// Scan codes of the keys the game and the front ends name.
namespace scan {
inline constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C;
inline constexpr uint8_t kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;
inline constexpr uint8_t kHome = 0x47, kEnd = 0x4F, kPageUp = 0x49, kPageDown = 0x51;
inline constexpr uint8_t kInsert = 0x52, kDelete = 0x53;
inline constexpr uint8_t kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr uint8_t kF11 = 0x85, kF12 = 0x86;
}  // namespace scan

inline constexpr uint8_t kCharEnter = 13, kCharEsc = 27, kCharBackspace = 8, kCharTab = 9;

// Helpers for the front ends: an ordinary key and an extended key.
Key CharKey(uint8_t character);
Key ExtendedKey(uint8_t scan);
// F1..F12 by number.
Key FunctionKey(int n);

class Machine;

class Keyboard {
 public:
  static constexpr size_t kCapacity = 15;
  std::optional<Key> Pop();
  std::optional<Key> Peek() const;
  // Removes the first key that `match` accepts; false when there is none.
  template <typename Match>
  bool RemoveFirst(Match match) {
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
      if (match(*it)) {
        keys_.erase(it);
        return true;
      }
    }
    return false;
  }
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  // Every key pressed so far, those a full buffer dropped too: a wait that a key press
  // ends looks for a change here, not at what is already waiting.
  uint64_t Presses() const { return presses_; }
  // Machine time of the last press (0 before the first).
  Micros LastPressAt() const { return last_press_at_; }

 private:
  // Only Machine::PressKey brings keys, so every key comes in one way.
  friend class Machine;
  // Returns false (and drops the key) when the buffer is full, as the BIOS did with a beep.
  bool Press(Key key, Micros at);

  std::deque<Key> keys_;
  uint64_t presses_ = 0;
  Micros last_press_at_ = 0;
};

}  // namespace machine
