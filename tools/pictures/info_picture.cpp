// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The information picture: how to play, and who made the game, on a DOS-style framed screen.
#include <string>

#include "pictures/pictures.h"
#include "pictures/scenery.h"
#include "pictures/words.h"

namespace pictures {
namespace {

constexpr int kWhite = 1;
constexpr int kYellow = 2;
constexpr int kOutline = 3;
constexpr int kBody = 4;
constexpr int kHeading = 5;
constexpr int kKeyFace = 6;
constexpr int kKeyEdge = 7;
constexpr int kKeyShade = 8;
constexpr int kKeyInk = 9;
constexpr int kPanel = 10;
constexpr Ramp kBackground{16, 40};
// The frame and the title stay lit through the fade (entries above 189).
constexpr int kFrame = 200;
constexpr Ramp kTitle{240, 16};

void SetPalette(Canvas& c) {
  c.SetColour(kWhite, {63, 63, 63});
  c.SetColour(kYellow, {63, 56, 16});
  c.SetColour(kOutline, {1, 2, 6});
  c.SetColour(kBody, {48, 54, 60});
  c.SetColour(kHeading, {36, 63, 40});
  c.SetColour(kKeyFace, {50, 50, 46});
  c.SetColour(kKeyEdge, {14, 14, 16});
  c.SetColour(kKeyShade, {30, 30, 30});
  c.SetColour(kKeyInk, {4, 4, 8});
  c.SetColour(kPanel, {0, 2, 6});
  c.SetRamp({kBackground.first, 20}, {2, 10, 18}, {4, 6, 20});
  c.SetRamp({kBackground.first + 20, 20}, {4, 6, 20}, {12, 2, 18});
  c.SetColour(kFrame, {20, 50, 63});
  c.SetRamp(kTitle, {63, 63, 44}, {63, 30, 0});
}

// A line of help: the keys drawn as keycaps, then what they do.
int KeyLine(Canvas& c, int y, const char* const* keys, int key_width, const std::string& meaning) {
  int x = 16;
  for (const char* const* k = keys; *k; ++k) {
    KeyCap(c, x, y, key_width, *k, kKeyFace, kKeyEdge, kKeyShade, kKeyInk);
    x += key_width + 2;
  }
  c.ShadowText(x + 6, y + 3, meaning, kBody, kOutline);
  return y;
}

}  // namespace

Canvas InfoPicture() {
  Canvas c;
  SetPalette(c);
  c.VerticalGradient(0, 0, Canvas::kWidth, Canvas::kHeight, kBackground);
  c.ScreenRect(8, 8, Canvas::kWidth - 16, Canvas::kHeight - 16, kPanel);
  DoubleFrame(c, 0, 0, 40, 25, kFrame);

  // TRANSLATORS: the information picture's title, drawn large: at most 18 characters.
  const std::string title = Words("info picture", "Tietoa pelistä");
  c.RampText(c.CentreX(title, 2), 12, title, kTitle, kOutline, 2);

  // TRANSLATORS: the information picture's lines: at most 36 characters each; the key
  // names on the keycaps (Enter, Esc) stay.
  c.ShadowText(16, 36, Words("info picture", "Tolvio 2 on tekstiseikkailu kahdessa"), kBody, kOutline);
  c.ShadowText(16, 46, Words("info picture", "osassa: Rymistely ja Unihorros."), kBody, kOutline);

  c.ShadowText(16, 62, Words("info picture", "NÄIN PELAAT"), kHeading, kOutline);
  // The number row as it is on the keyboard; the shop takes 0 too. Keycaps square on screen.
  const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", nullptr};
  // TRANSLATORS: beside the ten number keys: at most 12 characters.
  KeyLine(c, 74, digits, 16, Words("info picture", "valitse"));
  const char* enter[] = {"Enter", nullptr};
  // TRANSLATORS: beside a keycap: at most 28 characters.
  KeyLine(c, 90, enter, 48, Words("info picture", "jatka, kun peli odottaa"));
  const char* esc[] = {"Esc", nullptr};
  // TRANSLATORS: beside a keycap: at most 28 characters.
  KeyLine(c, 106, esc, 48, Words("info picture", "poistu chatista"));
  c.ShadowText(16, 124, Words("info picture", "Joskus kirjoitetaan rivi ja Enter."), kBody, kOutline);

  c.ShadowText(16, 140, Words("info picture", "TEKIJÄT"), kHeading, kOutline);
  c.ShadowText(16, 152, "Zivodeduziver", kWhite, kOutline);
  c.ShadowText(16, 162, "www.zivodeduziver.example.fi", kBody, kOutline);

  const std::string enter_hint = Words("info picture", "Paina Enter");
  c.ShadowText(c.CentreX(enter_hint), 180, enter_hint, kYellow, kOutline);
  return c;
}

}  // namespace pictures
