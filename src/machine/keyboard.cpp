// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/keyboard.h"

namespace machine {

// Builds keys and queues them: Press adds at the back, Pop and Peek look at the front and give
// nullopt when there is none. The zero byte in an extended key's text keeps it apart from an
// ordinary character.
std::string Key::Text() const {
  if (character != 0) return std::string(1, static_cast<char>(character));
  return std::string{'\0', static_cast<char>(scan)};
}

Key CharKey(uint8_t character) {
  switch (character) {
    case kCharEnter: return {character, scan::kEnter};
    case kCharEsc: return {character, scan::kEsc};
    case kCharBackspace: return {character, scan::kBackspace};
    case kCharTab: return {character, scan::kTab};
    default: return {character, 0};
  }
}

Key ExtendedKey(uint8_t scan_code) { return {0, scan_code}; }

Key FunctionKey(int n) {
  if (n == 11) return ExtendedKey(scan::kF11);
  if (n == 12) return ExtendedKey(scan::kF12);
  // F10 gives 0x3B + 9 = 0x44; F11 and F12 do not follow on from there.
  return ExtendedKey(static_cast<uint8_t>(scan::kF1 + n - 1));
}

bool Keyboard::Press(Key key, Micros at) {
  // Counted before the capacity check, so even a dropped key ends a wait in Machine::WaitUntil.
  ++presses_;
  last_press_at_ = at;
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

std::optional<Key> Keyboard::Pop() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

std::optional<Key> Keyboard::Peek() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

}  // namespace machine
