// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's key and text events give the keys the terminal gives.
#include "frontend/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace frontend {
namespace {

using Kind = SdlKeyPress::Kind;
using machine::CharKey;
using machine::ExtendedKey;
using machine::FunctionKey;
namespace scan = machine::scan;

// One row of the table below: what an SDL key event holds, and what KeyFromSdl must make of it.
// Rows that expect something other than kKey leave `key` at its default, since the test doesn't
// look at it then.
struct PressCase {
  // Becomes the end of the test's name, so it must be unique among the rows and hold only letters,
  // digits and underscores, or GoogleTest rejects it.
  const char* name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  Kind kind;
  machine::Key key{};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in PressCase's namespace.
// Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class KeyFromSdlTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyFromSdlTest, GivesThePcKey) {
  const PressCase& c = GetParam();
  SdlKeyPress press = KeyFromSdl(c.sym, c.scancode, c.mod);
  EXPECT_EQ(press.kind, c.kind);
  // For the other kinds the outcome is the kind alone, so whatever `key` holds is left open.
  if (c.kind == Kind::kKey) {
    EXPECT_EQ(press.key.character, c.key.character);
    EXPECT_EQ(press.key.scan, c.key.scan);
  }
}

// Given to the Enter rows as well as the keypad's: a lock that happens to be on must not turn
// Enter into something else, nor hide the Alt of Alt+Enter.
constexpr Uint16 kNumLock = KMOD_NUM;

// A control letter gives its place in the alphabet, so Ctrl+A is character 1. By that count Ctrl+C
// would be 3, but it is expected as an interrupt, and Ctrl+Z as nothing at all. Left and right
// modifiers are mixed among the rows, so both sides have to be recognised.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFromSdlTest,
    ::testing::Values(
        PressCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNumLock, Kind::kKey, CharKey(13)},
        PressCase{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNumLock, Kind::kKey, CharKey(13)},
        PressCase{"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, Kind::kKey, CharKey(27)},
        PressCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, Kind::kKey, CharKey(8)},
        PressCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, Kind::kKey, CharKey(9)},
        PressCase{"Up", SDLK_UP, SDL_SCANCODE_UP, 0, Kind::kKey, ExtendedKey(scan::kUp)},
        PressCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, Kind::kKey, ExtendedKey(scan::kDown)},
        PressCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, Kind::kKey, ExtendedKey(scan::kLeft)},
        PressCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, Kind::kKey, ExtendedKey(scan::kRight)},
        PressCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, Kind::kKey, ExtendedKey(scan::kHome)},
        PressCase{"End", SDLK_END, SDL_SCANCODE_END, 0, Kind::kKey, ExtendedKey(scan::kEnd)},
        PressCase{"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, Kind::kKey, ExtendedKey(scan::kPageUp)},
        PressCase{"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, Kind::kKey, ExtendedKey(scan::kPageDown)},
        PressCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, Kind::kKey, ExtendedKey(scan::kInsert)},
        PressCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, Kind::kKey, ExtendedKey(scan::kDelete)},
        PressCase{"F1", SDLK_F1, SDL_SCANCODE_F1, 0, Kind::kKey, FunctionKey(1)},
        PressCase{"F10", SDLK_F10, SDL_SCANCODE_F10, 0, Kind::kKey, ExtendedKey(0x44)},
        PressCase{"F11", SDLK_F11, SDL_SCANCODE_F11, 0, Kind::kKey, ExtendedKey(scan::kF11)},
        PressCase{"F12", SDLK_F12, SDL_SCANCODE_F12, 0, Kind::kKey, ExtendedKey(scan::kF12)},
        // The keypad without Num Lock is the cursor block; with it, its digits come as text.
        PressCase{"KeypadUpWithoutNumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, Kind::kKey, ExtendedKey(scan::kUp)},
        PressCase{"KeypadDelWithoutNumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, Kind::kKey,
                  ExtendedKey(scan::kDelete)},
        PressCase{"KeypadDigitWithNumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNumLock, Kind::kNone},
        // Characters come as text: the key event gives nothing, or they would come twice.
        PressCase{"Letter", SDLK_a, SDL_SCANCODE_A, 0, Kind::kNone},
        PressCase{"Digit", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, Kind::kNone},
        PressCase{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, Kind::kNone},
        PressCase{"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, Kind::kNone},
        PressCase{"CtrlA", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, Kind::kKey, CharKey(1)},
        PressCase{"CtrlC", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL, Kind::kInterrupt},
        PressCase{"CtrlZ", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, Kind::kNone},
        // AltGr on some systems: its character comes as text.
        PressCase{"CtrlAltQ", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, Kind::kNone},
        PressCase{"AltEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, Kind::kToggleFullScreen},
        PressCase{"AltKeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT | kNumLock,
                  Kind::kToggleFullScreen}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// Puts the characters of the keys into one byte string, so that a whole text can be compared at
// once; no keys give "". The scan codes are lost here, which is why the last case below looks at a
// key itself.
std::string Characters(const std::vector<machine::Key>& keys) {
  std::string s;
  for (const machine::Key& k : keys) s += static_cast<char>(k.character);
  return s;
}

TEST(KeysFromText, CharactersBecomeCodePage437AndTheRestIsDropped) {
  EXPECT_EQ(Characters(KeysFromText("1")), "1");
  // Each of these letters is two bytes in UTF-8 and must come out as one key: eight bytes in, four
  // keys out.
  EXPECT_EQ(Characters(KeysFromText("äöÄÖ")), "\x84\x94\x8E\x99");
  EXPECT_EQ(Characters(KeysFromText("a b")), "a b");
  // Not in the code page, or a control character: nothing, not a '?'.
  EXPECT_EQ(Characters(KeysFromText("€")), "");
  // The escape ends at the y because that is no hexadecimal digit; a letter from a to f there
  // would be read as part of the number.
  EXPECT_EQ(Characters(KeysFromText("x\x7Fy")), "xy");
  // Code page 437 draws this face at code 1, but as a key that would be the same character as
  // Ctrl+A.
  EXPECT_EQ(Characters(KeysFromText("☺")), "");
  std::vector<machine::Key> keys = KeysFromText("é");
  // Stops the test here if the count is wrong, because keys[0] of an empty vector is undefined
  // behaviour.
  ASSERT_EQ(keys.size(), 1u);
  // Compared as a number, without the cast to char in Characters, which makes codes from 0x80 up
  // negative where char is signed.
  EXPECT_EQ(keys[0].character, 0x82);
  EXPECT_EQ(keys[0].scan, 0);
}

}  // namespace
}  // namespace frontend
