// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which front end plays, chosen once before anything is wired to it; and opening it, where
// the automatic choice falls back from a window that cannot open to the terminal.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "frontend/common/front_end.h"
#include "frontend/common/key_script.h"

namespace app {

struct FrontEndChoice {
  std::string name;     // window, terminal, headless or plain
  bool automatic = false;  // --frontend auto chose it
  std::string audio;    // --audio
  // --keys, for the front ends that play a script (the window and headless).
  std::optional<std::vector<frontend::ScriptKey>> keys;
  // The settings for this computer, and who hears of the player's changes to them.
  frontend::HostSettings host{};
  frontend::HostSettingsChanged host_changed{};
  // A person plays on it: the game they leave is kept for --resume.
  bool KeepsCurrentGame() const { return name != "headless"; }
};

// The front end --frontend names, "auto" resolved by the display and the terminals. None,
// and a message, when --keys is not a script.
std::optional<FrontEndChoice> ChooseFrontEnd(const Options& options, std::string& error);

// Makes the chosen front end and opens it; when auto's window cannot open (a stale DISPLAY
// over ssh), the terminal, or headless off a terminal. nullptr and the reason when none opens.
std::unique_ptr<frontend::FrontEnd> OpenFrontEnd(FrontEndChoice choice, std::string& error);

}  // namespace app
