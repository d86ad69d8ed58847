// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell's flows: the main menu, its pictures, the new-game menu and quitting.
#include <string>
#include <vector>

#include "support/flows.h"

namespace shell_flows {

inline const std::string kQuit = "4";
// Keys the menu ignores, the two pictures left only on Enter, then quitting.
inline const std::string kMenuAndPictures = "x{enter}{esc}{f1}0" "2" "x{esc}1{enter}" "3" "4{enter}" "4";
inline const std::string kNewGameMenu = "1{esc}{enter}93";

inline std::vector<test_support::Flow> ShellFlows() {
  return {
      {"shell: quitting at once", kQuit},
      {"shell: quitting at another time of day", kQuit, "12:34:56"},
      {"shell: the menu and its pictures", kMenuAndPictures},
      {"shell: the new-game menu", kNewGameMenu},
  };
}

}  // namespace shell_flows
