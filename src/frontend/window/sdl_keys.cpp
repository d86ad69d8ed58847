// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window/sdl_keys.h"

#include "common/cp437.h"

namespace frontend {
namespace {

using machine::CharKey;
using machine::ExtendedKey;
namespace scan = machine::scan;

constexpr uint8_t kCtrlC = 0x03;
constexpr uint8_t kCtrlZ = 0x1A;

SdlKeyPress Press(machine::Key key) { return {SdlKeyPress::Kind::kKey, key}; }

std::optional<machine::Key> NamedKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return CharKey(machine::kCharEnter);
    case SDLK_ESCAPE: return CharKey(machine::kCharEsc);
    case SDLK_BACKSPACE: return CharKey(machine::kCharBackspace);
    case SDLK_TAB: return CharKey(machine::kCharTab);
    case SDLK_UP: return ExtendedKey(scan::kUp);
    case SDLK_DOWN: return ExtendedKey(scan::kDown);
    case SDLK_LEFT: return ExtendedKey(scan::kLeft);
    case SDLK_RIGHT: return ExtendedKey(scan::kRight);
    case SDLK_HOME: return ExtendedKey(scan::kHome);
    case SDLK_END: return ExtendedKey(scan::kEnd);
    case SDLK_PAGEUP: return ExtendedKey(scan::kPageUp);
    case SDLK_PAGEDOWN: return ExtendedKey(scan::kPageDown);
    case SDLK_INSERT: return ExtendedKey(scan::kInsert);
    case SDLK_DELETE: return ExtendedKey(scan::kDelete);
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return machine::FunctionKey(static_cast<int>(sym - SDLK_F1) + 1);
  return std::nullopt;
}

// With Num Lock off the keypad is the cursor block; with it on its digits come as text.
std::optional<machine::Key> KeypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8: return ExtendedKey(scan::kUp);
    case SDL_SCANCODE_KP_2: return ExtendedKey(scan::kDown);
    case SDL_SCANCODE_KP_4: return ExtendedKey(scan::kLeft);
    case SDL_SCANCODE_KP_6: return ExtendedKey(scan::kRight);
    case SDL_SCANCODE_KP_7: return ExtendedKey(scan::kHome);
    case SDL_SCANCODE_KP_1: return ExtendedKey(scan::kEnd);
    case SDL_SCANCODE_KP_9: return ExtendedKey(scan::kPageUp);
    case SDL_SCANCODE_KP_3: return ExtendedKey(scan::kPageDown);
    case SDL_SCANCODE_KP_0: return ExtendedKey(scan::kInsert);
    case SDL_SCANCODE_KP_PERIOD: return ExtendedKey(scan::kDelete);
    default: return std::nullopt;
  }
}

}  // namespace

SdlKeyPress KeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  bool alt = (mod & KMOD_ALT) != 0;
  bool ctrl = (mod & KMOD_CTRL) != 0;
  if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) return {SdlKeyPress::Kind::kToggleFullScreen};
  if (!(mod & KMOD_NUM)) {
    if (std::optional<machine::Key> key = KeypadKey(scancode)) return Press(*key);
  }
  if (std::optional<machine::Key> key = NamedKey(sym)) return Press(*key);
  // Ctrl and a letter send no text: the control character, as the terminal gives it.
  // AltGr reads as Ctrl+Alt on some systems; its characters come as text.
  if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) {
    auto control = static_cast<uint8_t>(sym - SDLK_a + 1);
    if (control == kCtrlC) return {SdlKeyPress::Kind::kInterrupt};
    if (control == kCtrlZ) return {};  // a window has no shell to suspend to
    return Press(CharKey(control));
  }
  return {};
}

std::vector<machine::Key> KeysFromText(std::string_view utf8) {
  std::vector<machine::Key> keys;
  for (size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<uint8_t>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) break;  // SDL hands over whole characters only
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    i += length;
    int byte = cp437::FromUnicode(c);
    // SDL sends no control characters as text; what the code page lacks is dropped.
    if (byte >= 0x20 && byte != 0x7F) keys.push_back(CharKey(static_cast<uint8_t>(byte)));
  }
  return keys;
}

bool IsModifierKey(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) return true;
  switch (scancode) {
    case SDL_SCANCODE_CAPSLOCK: case SDL_SCANCODE_NUMLOCKCLEAR: case SDL_SCANCODE_SCROLLLOCK:
    case SDL_SCANCODE_MODE: return true;
    default: return false;
  }
}

}  // namespace frontend
