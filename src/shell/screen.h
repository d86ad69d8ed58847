// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text screens, title boxes, the health line and the key input every scene uses.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace shell {

// The text colours the game uses.
enum Colour : int {
  kBlack = 0,
  kGreen = 2,
  kRed = 4,
  kMagenta = 5,
  kLightGrey = 7,
  kLightGreen = 10,
  kYellow = 14,
  kWhite = 15,
};

// The hero's health in percent; set to 100 by the new-game menu, only ever lowered.
extern int16_t Health;

// Width in screen characters: UTF-8 continuation bytes take no column.
int TextWidth(std::string_view utf8);

void DrawMainHeader();
void DrawDreamHeader();
// Hands over to DieOfInjuries when Health is zero or below.
void DrawTownHeader();
void ShowHealth();

// The first key pressed that is one of `keys`; every other key is dropped.
std::string ReadChoice(std::initializer_list<std::string_view> keys);
void WaitForEnter();
// Whole seconds, cut short by a key that stays in the buffer; 0 waits for a key.
void Pause(int seconds);
std::string ReadLine(std::string_view prompt);

// Reseeds from the time of day, then a whole number 1..n.
int RollDie(int n);

}  // namespace shell
