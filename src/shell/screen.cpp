// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/screen.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "shell/endings.h"

namespace shell {

// Stays 0 until the new-game menu sets it to 100, so a town header drawn before that would end the
// run in DieOfInjuries.
int16_t Health = 0;

namespace {

constexpr std::string_view kMainTitle = "Tolvio 2";
// TRANSLATORS: the dream episode's title box: at most 50 characters.
constexpr std::string_view kDreamTitle = N_("Tolvio 2: Unihorros");
// TRANSLATORS: the town episode's title box: at most 55 characters.
constexpr std::string_view kTownTitle = N_("Tolvio 2: Rymistely");
// Blanks between the left border and the title. A title may be at most 78 - indent characters
// wide: 50 for the dream's 28, 55 for the town's 23, which are the limits given to the
// translators.
constexpr int kMainTitleIndent = 33;
constexpr int kDreamTitleIndent = 28;
constexpr int kTownTitleIndent = 23;
constexpr int kScreenWidth = 80;
constexpr int kHealthBarWidth = 78;
constexpr int kHealthRow = 20;

// Takes a string as the piece because a block character such as "▀" is several bytes in UTF-8 and
// does not fit in a char.
std::string Repeat(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

// The box is three lines of exactly 80 characters, on rows 2 to 4.
void DrawTitleBox(std::string_view finnish_title, int indent) {
  const std::string title = platform::Tr(finnish_title);
  platform::Color(kYellow, kBlack);
  platform::Locate(1, 1);
  platform::Print("");
  platform::Print("█" + Repeat("▀", kScreenWidth - 2) + "█");
  std::string line = "█" + std::string(indent, ' ') + std::string(title);
  // Counted in characters, not bytes, or a title with Finnish letters would pull the right border
  // in. For "Tolvio 2" used is 1 + 33 + 8 = 42, so 79 - 42 = 37 blanks follow and the border lands
  // in column 80.
  int used = 1 + indent + TextWidth(title);
  line += std::string(kScreenWidth - 1 - used, ' ') + "█";
  platform::Print(line);
  platform::Print("█" + Repeat("▄", kScreenWidth - 2) + "█");
  platform::Print("");
  platform::Color(kGreen);
}

}  // namespace

// Counts the bytes that start a character: "Ä" is C3 84, of which only C3 counts, giving 1. The
// mask also makes the test work where char is signed.
int TextWidth(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void DrawMainHeader() {
  platform::Cls();
  DrawTitleBox(kMainTitle, kMainTitleIndent);
}

void DrawDreamHeader() {
  platform::Cls();
  DrawTitleBox(kDreamTitle, kDreamTitleIndent);
}

void DrawTownHeader() {
  if (Health <= 0) DieOfInjuries();
  platform::Color(kYellow, kBlack);
  platform::Cls();
  DrawTitleBox(kTownTitle, kTownTitleIndent);
}

void ShowHealth() {
  platform::Color(kRed);
  platform::Locate(kHealthRow, 1);
  platform::Print("");
  platform::Print(Repeat("▀", kHealthBarWidth));
  platform::Color(kYellow);
  // TRANSLATORS: the health line, "... 100 %": keep the blank at the end.
  platform::PrintNoBreak(platform::Tr("Terveytesi on "));
  platform::PrintNoBreak(platform::FormatNumber(Health));
  platform::Print("%");
}

// Callers rely on getting a listed key and nothing else: many test for some of the keys and take
// whatever is left as the last choice. An empty list would never return.
std::string ReadChoice(std::initializer_list<std::string_view> keys) {
  for (;;) {
    std::string key = platform::WaitKey(keys);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return key;
    platform::DropKey();
  }
}

void WaitForEnter() {
  while (platform::WaitKey({"\r"}) != "\r") platform::DropKey();
}

void Pause(int seconds) { platform::Pause(seconds); }

std::string ReadLine(std::string_view prompt) { return platform::ReadLine(prompt); }

int RollDie(int n) {
  platform::Randomize();
  // With n = 6 a Rnd of 0.5 gives floor(3.0) + 1 = 4. The upper bound n holds because Rnd stays
  // below 1.
  return static_cast<int>(std::floor(platform::Rnd() * n)) + 1;
}

}  // namespace shell
