// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: a winter night over Pielavesi under the northern lights, Venus and its
// third moon in the sky, the title and the four choices of the menu.
#include <algorithm>

#include "pictures/pictures.h"
#include "pictures/winter_night.h"
#include "pictures/words.h"

namespace pictures {
namespace {

using namespace winter_night;

void Menu(Canvas& c) {
  constexpr int kScale = 2, kTop = 84, kLine = 20;
  c.ScreenRect(4, 76, 312, 90, kPanel);
  c.FrameRect(4, 76, 312, 90, kPanelEdge);
  c.FrameRect(6, 78, 308, 86, kPanelEdge);
  // TRANSLATORS: the main menu's choices, drawn large in the picture: at most 14
  // characters each.
  const std::string choices[][2] = {{"1", Words("menu picture", "Uusi peli")},
                                    {"2", Words("menu picture", "Tietoa pelistä")},
                                    {"3", Words("menu picture", "Tarina")},
                                    {"4", Words("menu picture", "Lopeta")}};
  // The digit, the "=" and the words stand a little closer than the font's cells, so the
  // longest choice keeps clear of the frame; the lines stand centred as a block.
  constexpr int kGap = 8;
  const int cell = Canvas::TextWidth("=", kScale);
  const int equals_x = cell + kGap, words_x = equals_x + cell + kGap;
  int widest = 0;
  for (const auto& choice : choices) widest = std::max(widest, Canvas::TextWidth(choice[1], kScale));
  const int left = (Canvas::kWidth - words_x - widest) / 2;
  for (int i = 0; i < 4; ++i) {
    int y = kTop + i * kLine;
    c.ShadowText(left, y, choices[i][0], kYellow, kOutline, kScale);
    c.ShadowText(left + equals_x, y, "=", kWhite, kOutline, kScale);
    c.ShadowText(left + words_x, y, choices[i][1], kWhite, kOutline, kScale);
  }
}

}  // namespace

Canvas MenuPicture() {
  Canvas c;
  SetPalette(c);
  Draw(c);
  c.RampText(c.CentreX(kTitleText, kTitleScale), kTitleY, kTitleText, kTitle, kOutline, kTitleScale);
  // TRANSLATORS: the two episodes' names under the title: at most 38 characters.
  const std::string subtitle = Words("menu picture", "Rymistely ja Unihorros");
  c.ShadowText(c.CentreX(subtitle), kSubtitleY, subtitle, kSubtitle, kOutline);
  Menu(c);
  return c;
}

}  // namespace pictures
