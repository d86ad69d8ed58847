// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminfo database's word on a terminal, in a file of its own: term.h defines a macro
// for every capability's name (columns, lines...).
#include "frontend/terminal/terminal_caps.h"

#include <term.h>
#include <unistd.h>

#include <string_view>

namespace frontend {

bool AddressesCursor(const char* term) {
  if (!term || !*term) return true;  // nothing to go by: a terminal, as it always was
  if (std::string_view(term) == "dumb") return false;
  int found = 0;
  // With `found` given, a TERM the database does not know is no message on the screen.
  constexpr int kOk = 0;  // curses.h's OK
  if (setupterm(term, STDOUT_FILENO, &found) != kOk || found != 1) return true;
  char* cup = tigetstr(const_cast<char*>("cup"));
  bool addresses = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return addresses;
}

}  // namespace frontend
