// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL's key and text events to PC keys, the same ones the terminal front end gives:
// characters come from text events (so the keyboard layout and the input method have
// their say, and ä and ö become code page 437), the keys without a character of their own
// from key events.
#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

namespace frontend {

struct SdlKeyPress {
  enum class Kind {
    kNone,              // nothing of its own: its character, if any, comes as text
    kKey,               // a key for the keyboard buffer
    kInterrupt,         // Ctrl-C: end the run the orderly way, as on the terminal
    kToggleFullScreen,  // Alt+Enter
  };
  Kind kind = Kind::kNone;
  machine::Key key{};
};

// A key event: `sym` the layout's key, `scancode` its place on the keyboard, `mod` the
// modifiers held.
SdlKeyPress KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// Shift, Ctrl, Alt, the logo keys and the locks: keys that change the others, and that
// pressed alone answer nothing.
bool IsModifierKey(SDL_Scancode scancode);

// A text event's UTF-8 characters as PC keys; characters code page 437 lacks are dropped.
std::vector<machine::Key> KeysFromText(std::string_view utf8);

}  // namespace frontend
