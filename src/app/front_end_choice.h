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
  bool keys_given = false;  // --keys was on the command line
  // Why auto chose what it did, where the player would not expect it (plain for TERM=dumb);
  // said on standard error as the run starts.
  std::string note;
  // The settings for this computer, and who hears of the player's changes to them.
  frontend::HostSettings host{};
  frontend::HostSettingsChanged host_changed{};
  // A person plays on it: the game they leave is kept for --resume.
  bool KeepsCurrentGame() const { return name != "headless"; }
};

// The front end --frontend names, "auto" resolved: the window when there is a display; else,
// when standard input and output are both a terminal, the terminal, or plain text where
// it cannot address its cursor (TERM=dumb); else headless. None, and a message, when
// --keys is not a script.
std::optional<FrontEndChoice> ChooseFrontEnd(const Options& options, std::string& error);

// Makes the chosen front end and opens it; when auto's window cannot open (a stale DISPLAY
// over ssh), what auto takes without a display, and `choice` says so. nullptr and the
// reason when none opens.
std::unique_ptr<frontend::FrontEnd> OpenFrontEnd(FrontEndChoice& choice, std::string& error);

// What to say when a run ends with status `status`, where the player would not know why:
// auto went headless for want of a terminal, had no keys, and so stopped at the first wait.
// "" when there is nothing to say.
std::string WhyTheRunEnded(const FrontEndChoice& choice, int status);

}  // namespace app
