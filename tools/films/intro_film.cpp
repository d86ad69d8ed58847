// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The intro: the makers' emblem (Venus with a ring and its third moon circling) and name,
// caught by a glint of light; then the winter night of the main menu, the title dropping in
// letter by letter under shimmering northern lights, the subtitle typed out, a falling star.
#include <cmath>
#include <string>

#include "films/film_kit.h"
#include "films/films.h"
#include "pictures/scenery.h"
#include "pictures/winter_night.h"
#include "pictures/words.h"

namespace films {
namespace {

using pictures::Canvas;
using pictures::Ramp;
using pictures::Rgb;

constexpr int kFrameMs = 70;
constexpr int kFrames = 100;

// --- The makers' logo, frames 0..41 ---
constexpr int kLogoEnd = 42;
constexpr int kLogoOutline = 3;
constexpr Ramp kPlanet{64, 32};
constexpr int kRingBack = 100;
constexpr int kRingFront = 101;
constexpr Ramp kMoon{102, 8};
constexpr int kPresents = 110;
constexpr int kFaintStar = 111;
constexpr Ramp kChrome{200, 32};
constexpr int kGlint = 232;
constexpr int kGlintEdge = 233;

constexpr int kEmblemX = 160, kEmblemY = 66;
constexpr int kPlanetRadius = 34;
constexpr double kRingX = 66, kRingY = 14, kRingTilt = -0.22;  // half axes in display units
constexpr const char* kMakers = "ZIVODEDUZIVER";
constexpr int kMakersY = 124;
constexpr int kPresentsY = 150;

void LogoPalette(Canvas& c) {
  c.SetColour(kLogoOutline, {2, 2, 8});
  c.SetRamp(kPlanet, {12, 6, 2}, {63, 56, 34});
  c.SetColour(kRingBack, {26, 20, 36});
  c.SetColour(kRingFront, {56, 48, 63});
  c.SetRamp(kMoon, {10, 10, 14}, {52, 52, 60});
  c.SetColour(kPresents, {44, 52, 63});
  c.SetColour(kFaintStar, {40, 40, 52});
  c.SetRamp({kChrome.first, 16}, {63, 63, 63}, {12, 16, 34});
  c.SetRamp({kChrome.first + 16, 16}, {14, 18, 40}, {44, 54, 63});
  c.SetColour(kGlint, {63, 63, 63});
  c.SetColour(kGlintEdge, {50, 56, 63});
}

// The ring's band, `front` half only or the back half; the ring is tilted a little. Its
// ellipse is measured on the screen, in display units.
void Ring(Canvas& c, bool front) {
  for (int y = -30; y <= 30; ++y) {
    for (int x = -70; x <= 70; ++x) {
      double up = pictures::Units(y);
      double u = x * std::cos(kRingTilt) + up * std::sin(kRingTilt);
      double v = -x * std::sin(kRingTilt) + up * std::cos(kRingTilt);
      double d = (u * u) / (kRingX * kRingX) + (v * v) / (kRingY * kRingY);
      if (d < 0.7 || d > 1.0 || (v > 0) != front) continue;
      c.Plot(kEmblemX + x, kEmblemY + y, front ? kRingFront : kRingBack);
    }
  }
}

void Moon(Canvas& c, double angle, bool front) {
  if ((std::sin(angle) > 0) != front) return;
  double u = kRingX * 0.85 * std::cos(angle), v = kRingY * 0.85 * std::sin(angle);
  double x = u * std::cos(kRingTilt) - v * std::sin(kRingTilt);
  double y = u * std::sin(kRingTilt) + v * std::cos(kRingTilt);
  c.ShadedDisc(kEmblemX + static_cast<int>(std::lround(x)),
               kEmblemY + pictures::WholeRows(y), 6, kMoon);
}

// A bright streak sweeping over the name from left to right.
void Glint(Canvas& c, double position) {
  for (int y = kMakersY - 2; y < kMakersY + 20; ++y) {
    for (int x = 0; x < Canvas::kWidth; ++x) {
      int colour = c.At(x, y);
      if (colour < kChrome.first || colour >= kChrome.first + kChrome.count) continue;
      double d = std::fabs(x + (y - kMakersY) * 0.6 - position);
      if (d < 5) c.Plot(x, y, kGlint);
      else if (d < 8) c.Plot(x, y, kGlintEdge);
    }
  }
}

Canvas LogoFrame(int f) {
  Canvas c;
  LogoPalette(c);
  pictures::Stars(c, 0, 0, Canvas::kWidth, Canvas::kHeight, {0, 1}, 90, kFaintStar, 2001);
  double moon = 2 * M_PI * f / 36.0 + 2.0;
  Ring(c, false);
  Moon(c, moon, false);
  c.ShadedDisc(kEmblemX, kEmblemY, kPlanetRadius, kPlanet);
  Ring(c, true);
  Moon(c, moon, true);
  c.RampText(c.CentreX(kMakers, 2), kMakersY, kMakers, kChrome, kLogoOutline, 2);
  // TRANSLATORS: under the makers' name in the intro: "(Zivodeduziver) presents".
  const std::string presents = pictures::Words("intro film", "esittää");
  if (f >= 16) c.ShadowText(c.CentreX(presents), kPresentsY, presents, kPresents, kLogoOutline);
  if (f >= 12 && f <= 30) Glint(c, -40 + (f - 12) * 22.0);
  double level = std::min(Progress(f, 0, 10), 1.0 - Progress(f, 34, kLogoEnd - 1));
  Dim(c, Smooth(level));
  // The stars are out from the first frame; they go only with the logo.
  c.SetColour(kFaintStar, Mix({0, 0, 0}, {40, 40, 52}, 1.0 - Progress(f, 34, kLogoEnd - 1)));
  return c;
}

// --- The title over the winter night, frames 42..99 ---
namespace night = pictures::winter_night;
constexpr Ramp kTwinkle{108, 4};
constexpr Ramp kFallingStar{230, 4};
constexpr int kFirstLetter = 52;
constexpr int kLetterGap = 3;
constexpr int kTypingStart = 78;

Canvas NightBackground() {
  Canvas c;
  night::SetPalette(c);
  night::Draw(c);
  // Each star gets one of four twinkling entries.
  for (int y = 0; y < Canvas::kHeight; ++y) {
    for (int x = 0; x < Canvas::kWidth; ++x) {
      if (c.At(x, y) == night::kStar) c.Plot(x, y, kTwinkle.first + (x * 7 + y * 13) % kTwinkle.count);
    }
  }
  return c;
}

void Shimmer(Canvas& c, const Canvas& base, int f) {
  for (int i = 0; i < night::kAurora.count; ++i) {
    int entry = night::kAurora.first + i;
    c.palette[entry] = Mix({0, 0, 0}, base.palette[entry], 0.78 + 0.22 * std::sin(f * 0.35 - i * 0.45));
  }
  const Rgb star = base.palette[night::kStar];
  for (int k = 0; k < kTwinkle.count; ++k) {
    c.palette[kTwinkle.first + k] = Mix({0, 0, 0}, star, 0.55 + 0.45 * std::sin(f * 0.7 + k * 1.9));
  }
  c.SetRamp(kFallingStar, {63, 63, 63}, {20, 26, 40});
}

bool IsSkyOrAurora(const Canvas& c, int x, int y) {
  int v = c.At(x, y);
  return (v >= night::kSky.first && v < night::kSky.first + night::kSky.count) ||
         (v >= night::kAurora.first && v < night::kAurora.first + night::kAurora.count);
}

void FallingStar(Canvas& c, double progress) {
  double hx = 20 + 120 * progress, hy = 64 + 26 * progress;
  for (int i = 0; i < 16; ++i) {
    int x = static_cast<int>(std::lround(hx - i * 0.9)), y = static_cast<int>(std::lround(hy - i * 0.2));
    if (IsSkyOrAurora(c, x, y)) c.Plot(x, y, kFallingStar.first + std::min(3, i / 4));
  }
}

Canvas TitleFrame(const Canvas& background, int f) {
  Canvas c = background;
  Shimmer(c, background, f);
  const std::string title = night::kTitleText;
  const int left = c.CentreX(title, night::kTitleScale);
  int order = 0;
  for (size_t k = 0; k < title.size(); ++k) {
    if (title[k] == ' ') continue;
    int start = kFirstLetter + kLetterGap * order++;
    if (f < start) continue;
    double lift = DropHeight((f - start) * kFrameMs / 1000.0, 90);
    c.RampText(left + static_cast<int>(k) * 8 * night::kTitleScale,
               night::kTitleY - static_cast<int>(std::lround(lift)), title.substr(k, 1),
               night::kTitle, night::kOutline, night::kTitleScale);
  }
  // TRANSLATORS: typed in under the title: at most 38 characters.
  const std::string subtitle = pictures::Words("intro film", "Rymistely ja Unihorros");
  size_t typed = static_cast<size_t>(std::clamp((f - kTypingStart) * 2, 0, static_cast<int>(subtitle.size())));
  if (typed > 0) {
    c.ShadowText(c.CentreX(subtitle), night::kSubtitleY, subtitle.substr(0, typed), night::kSubtitle,
                 night::kOutline);
  }
  if (f >= 88 && f <= 95) FallingStar(c, Progress(f, 88, 95));
  Dim(c, Smooth(Progress(f, kLogoEnd - 1, kLogoEnd + 8)));
  return c;
}

}  // namespace

Film IntroFilm() {
  Film film{"intro.anm", kFrameMs, {}};
  for (int f = 0; f < kLogoEnd; ++f) film.frames.push_back(LogoFrame(f));
  const Canvas background = NightBackground();
  for (int f = kLogoEnd; f < kFrames; ++f) film.frames.push_back(TitleFrame(background, f));
  return film;
}

}  // namespace films
