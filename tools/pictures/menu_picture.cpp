// The main menu: a winter night over Pielavesi under the northern lights, Venus and its
// third moon in the sky, the title and the four choices of the menu.
#include "pictures/pictures.h"
#include "pictures/winter_night.h"

namespace pictures {
namespace {

using namespace winter_night;

void Menu(Canvas& c) {
  // The longest choice decides the left edge: the lines stand centred as a block.
  constexpr int kScale = 2, kTop = 84, kLine = 20;
  const int left = c.CentreX("2 = Tietoa pelistä", kScale);
  c.ScreenRect(8, 76, 304, 90, kPanel);
  c.FrameRect(8, 76, 304, 90, kPanelEdge);
  c.FrameRect(10, 78, 300, 86, kPanelEdge);
  const char* choices[][2] = {
      {"1", " = Uusi peli"}, {"2", " = Tietoa pelistä"}, {"3", " = Tarina"}, {"4", " = Lopeta"}};
  for (int i = 0; i < 4; ++i) {
    int y = kTop + i * kLine;
    c.ShadowText(left, y, choices[i][0], kYellow, kOutline, kScale);
    c.ShadowText(left + 8 * kScale, y, choices[i][1], kWhite, kOutline, kScale);
  }
}

}  // namespace

Canvas MenuPicture() {
  Canvas c;
  SetPalette(c);
  Draw(c);
  c.RampText(c.CentreX(kTitleText, kTitleScale), kTitleY, kTitleText, kTitle, kOutline, kTitleScale);
  c.ShadowText(c.CentreX(kSubtitleText), kSubtitleY, kSubtitleText, kSubtitle, kOutline);
  Menu(c);
  return c;
}

}  // namespace pictures
