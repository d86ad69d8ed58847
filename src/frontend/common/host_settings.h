// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player sets for the computer the game is shown on, kept in the settings file
// between runs: the emulated card, the records and the journal never see any of it.
#include <functional>
#include <string>

namespace frontend {

struct HostSettings {
  std::string pictures;      // how the terminal draws pictures: kitty, sixels, iterm, symbols, none; "" asks it
  bool full_screen = false;  // the window opens full screen
  int volume = 100;          // the host's gain after the card, in percent
  int scale = 0;             // the window opens at this multiple of 640x480; 0: the largest that fits
  bool operator==(const HostSettings&) const = default;
};

inline constexpr int kVolumeStep = 10;

// Told when the player changes a setting in play (the volume, full screen).
using HostSettingsChanged = std::function<void(const HostSettings&)>;

}  // namespace frontend
