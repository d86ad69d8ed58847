// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Waking up: dawn breaks over the lake at Pielavesi, the sun comes up behind the far
// forest, the church and the red houses catch the light and their windows light up one by
// one. Then Tolvio's bedroom: he sleeps, the alarm clock rings, he opens his eyes, sits up,
// stretches and says good morning.
#include <cmath>
#include <string>

#include "films/figure.h"
#include "films/film_kit.h"
#include "films/films.h"
#include "pictures/scenery.h"
#include "pictures/words.h"

namespace films {
namespace {

using pictures::Canvas;
using pictures::Ramp;
using pictures::Rgb;

constexpr int kFrameMs = 70;
constexpr int kOutsideFrames = 45;
constexpr int kFrames = 100;
constexpr int kOutline = 3;

// --- Outside, frames 0..44 ---
constexpr Ramp kSky{16, 32};
constexpr Ramp kLake{48, 16};
constexpr Ramp kSun{64, 8};
constexpr int kFarForest = 72;
constexpr int kField = 73;
constexpr int kWall = 74;
constexpr int kRoof = 75;
constexpr int kChurchWall = 77;
constexpr int kChurchRoof = 78;
constexpr Ramp kWindows{80, 6};
constexpr int kCaption = 96;
constexpr int kBird = 97;

constexpr int kHorizon = 100;
constexpr int kShore = 140;
constexpr int kSunX = 232, kSunRadius = 11;

struct Light {
  Rgb night, dawn;
};

// Night to dawn, for the colours of the village.
constexpr Light kLights[] = {
    {{1, 2, 3}, {4, 10, 8}},      // far forest
    {{2, 5, 3}, {12, 26, 8}},     // field
    {{10, 3, 3}, {44, 10, 8}},    // house walls, Falun red
    {{3, 3, 4}, {14, 12, 14}},    // roofs
    {{8, 8, 10}, {50, 50, 52}},   // (spare)
    {{14, 14, 18}, {60, 60, 58}}, // church walls
    {{4, 4, 8}, {18, 22, 30}},    // church roof
};

void DawnPalette(Canvas& c, double dawn, int f) {
  c.SetColour(kOutline, {2, 2, 6});
  const Rgb night_top{1, 1, 8}, night_middle{4, 3, 14}, night_low{8, 6, 22};
  const Rgb dawn_top{12, 22, 46}, dawn_middle{38, 32, 50}, dawn_low{63, 42, 20};
  c.SetRamp({kSky.first, 16}, Mix(night_top, dawn_top, dawn), Mix(night_middle, dawn_middle, dawn));
  c.SetRamp({kSky.first + 16, 16}, Mix(night_middle, dawn_middle, dawn), Mix(night_low, dawn_low, dawn));
  c.SetRamp(kLake, Mix({4, 4, 16}, {50, 34, 30}, dawn), Mix({1, 1, 6}, {8, 12, 28}, dawn));
  c.SetRamp(kSun, {63, 34, 8}, {63, 63, 44});
  for (int i = 0; i < 7; ++i) c.SetColour(kFarForest + i, Mix(kLights[i].night, kLights[i].dawn, dawn));
  for (int w = 0; w < kWindows.count; ++w) {
    bool lit = f >= 8 + 5 * w;
    c.SetColour(kWindows.first + w, lit ? Rgb{63, 52, 20} : Rgb{6, 6, 12});
  }
  c.SetColour(kCaption, Mix({0, 0, 0}, {63, 60, 52}, Smooth(Progress(f, 2, 12))));
  c.SetColour(kBird, {6, 4, 10});
}

// Heights in display units up from a base row, as rows on the screen.
int Up(int base_y, double units) { return base_y - pictures::WholeRows(units); }

void Church(Canvas& c, int x, int base_y) {
  auto up = [base_y](double units) { return Up(base_y, units); };
  c.FillRect(x, up(14), 30, base_y - up(14), kChurchWall);                   // nave
  c.FillTriangle(x - 2, up(14), x + 15, up(24), x + 32, up(14), kChurchRoof);
  c.FillRect(x + 30, up(30), 9, base_y - up(30), kChurchWall);               // tower
  c.FillTriangle(x + 29, up(30), x + 34, up(46), x + 40, up(30), kChurchRoof);
  c.FillRect(x + 34, up(52), 1, up(46) - up(52), kChurchRoof);               // the cross
  c.FillRect(x + 32, up(50), 5, 1, kChurchRoof);
  c.FillRect(x + 33, up(24), 3, up(19) - up(24), kOutline);                  // belfry window
}

Canvas OutsideBackground() {
  Canvas c;
  c.VerticalGradient(0, 0, Canvas::kWidth, kHorizon, kSky);
  return c;
}

void Village(Canvas& c) {
  // The far shore: a dark band of forest with spruce tops against the sky.
  c.FillRect(0, kHorizon - 3, Canvas::kWidth, 3, kFarForest);
  for (int x = 2; x < Canvas::kWidth; x += 5) {
    pictures::Spruce(c, x + (x * 3) % 3, kHorizon, 7 + (x * 11) % 12, kFarForest);
  }
  c.VerticalGradient(0, kHorizon, Canvas::kWidth, kShore - kHorizon, kLake);
}

void NearShore(Canvas& c) {
  c.FillRect(0, kShore, Canvas::kWidth, Canvas::kHeight - kShore, kField);
  Church(c, 128, 152);
  pictures::House(c, 22, 168, 34, 20, kWall, kRoof, kWindows.first + 0);
  pictures::House(c, 82, 184, 28, 16, kWall, kRoof, kWindows.first + 3);
  pictures::House(c, 196, 166, 30, 18, kWall, kRoof, kWindows.first + 1);
  pictures::House(c, 250, 190, 40, 24, kWall, kRoof, kWindows.first + 4);
  pictures::House(c, 176, 196, 22, 13, kWall, kRoof, kWindows.first + 2);
  pictures::House(c, 290, 160, 20, 12, kWall, kRoof, kWindows.first + 5);
  for (int x = 0; x < Canvas::kWidth; x += 23) {
    pictures::Spruce(c, x + 7, 146 + (x * 7) % 5, 10 + (x * 5) % 9, kFarForest);
  }
}

void SunReflection(Canvas& c, int sun_y) {
  // The path of light on the water grows as the sun climbs out of the trees.
  const int radius_rows = pictures::WholeRows(kSunRadius);
  int visible = std::min(2 * radius_rows, kHorizon - (sun_y - radius_rows));
  if (visible <= 0) return;
  int length = std::min(kShore - kHorizon - 1, visible * 2);
  for (int y = kHorizon + 1; y <= kHorizon + length; ++y) {
    double fade = 1.0 - static_cast<double>(y - kHorizon) / (length + 1);
    double risen = std::min(pictures::Units(visible), static_cast<double>(kSunRadius));
    int half = std::max(1, static_cast<int>(risen * (0.4 + 0.6 * fade)));
    for (int x = kSunX - half; x <= kSunX + half; ++x) {
      if ((x + y * 5 % 7) / 3 % 2) continue;  // broken into glints by the ripples
      int step = static_cast<int>((kSun.count - 1) * fade * (1.0 - std::abs(x - kSunX) / (half + 1.0)));
      c.Plot(x, y, kSun.first + step);
    }
  }
}

void Bird(Canvas& c, int x, int y, bool wings_up) {
  int tip = wings_up ? -3 : 1;
  c.Line(x - 4, y + tip, x, y, kBird);
  c.Line(x, y, x + 4, y + tip, kBird);
}

Canvas OutsideFrame(const Canvas& sky, int f) {
  Canvas c = sky;
  double dawn = Smooth(Progress(f, 0, 40));
  DawnPalette(c, dawn, f);
  int sun_y = static_cast<int>(std::lround(112 - 40 * Smooth(Progress(f, 3, 44))));
  c.ShadedDisc(kSunX, sun_y, kSunRadius, kSun);
  Village(c);
  SunReflection(c, sun_y);
  NearShore(c);
  // TRANSLATORS: the wake-up film's caption, drawn large: at most 18 characters.
  const std::string caption = pictures::Words("wake-up film", "Aamu Pielavedellä");
  c.ShadowText(c.CentreX(caption, 2), 10, caption, kCaption, kOutline, 2);
  if (f >= 14) {
    for (int b = 0; b < 3; ++b) {
      int x = -10 + (f - 14) * 7 - b * 14, y = 44 + b * 5 + (b == 1 ? -8 : 0);
      Bird(c, x, y, (f + b) % 4 < 2);
    }
  }
  Dim(c, 1.0 - 0.85 * Progress(f, 40, kOutsideFrames - 1));
  return c;
}

// --- The bedroom, frames 45..99 ---
constexpr int kWallpaper = 16, kStripe = 17, kFloor = 18, kPlank = 19;
constexpr int kBedWood = 20, kHeadboard = 21, kSheet = 22, kPillow = 23;
constexpr int kBlanket = 24, kBlanketStripe = 25, kStand = 26, kStandEdge = 27;
constexpr int kWindowFrame = 28, kTreeTops = 29, kCurtain = 31;
constexpr Ramp kWindowSky{32, 16};
constexpr Ramp kWindowSun{48, 4};
constexpr int kClock = 52, kClockFace = 53, kBells = 54, kHands = 55, kRingMarks = 56;
constexpr int kRingText = 57;
constexpr int kZ = 58, kBubble = 59, kBubbleText = 60;
constexpr FigureColours kTolvio{61, 62, 63, 64, 65};

constexpr int kRingStart = 60, kRingEnd = 80;
constexpr int kSitStart = 66, kSitEnd = 78;

void BedroomPalette(Canvas& c, int f) {
  c.SetColour(kOutline, {2, 2, 6});
  c.SetColour(kWallpaper, {40, 40, 30});
  c.SetColour(kStripe, {44, 45, 34});
  c.SetColour(kFloor, {30, 18, 8});
  c.SetColour(kPlank, {22, 12, 5});
  c.SetColour(kBedWood, {36, 20, 10});
  c.SetColour(kHeadboard, {28, 15, 7});
  c.SetColour(kSheet, {56, 56, 58});
  c.SetColour(kPillow, {61, 61, 63});
  c.SetColour(kBlanket, {14, 20, 44});
  c.SetColour(kBlanketStripe, {22, 30, 54});
  c.SetColour(kStand, {34, 20, 10});
  c.SetColour(kStandEdge, {24, 13, 6});
  c.SetColour(kWindowFrame, {58, 58, 56});
  c.SetColour(kTreeTops, {5, 14, 10});
  c.SetColour(kCurtain, {44, 12, 12});
  c.SetRamp({kWindowSky.first, 8}, {12, 22, 46}, {38, 32, 50});
  c.SetRamp({kWindowSky.first + 8, 8}, {40, 33, 48}, {63, 44, 22});
  c.SetRamp(kWindowSun, {63, 40, 10}, {63, 63, 44});
  c.SetColour(kClock, {50, 8, 8});
  c.SetColour(kClockFace, {60, 60, 56});
  c.SetColour(kBells, {56, 48, 18});
  c.SetColour(kHands, {4, 4, 6});
  c.SetColour(kRingMarks, {63, 63, 40});
  c.SetColour(kRingText, f % 2 ? Rgb{63, 30, 10} : Rgb{63, 60, 20});
  c.SetColour(kZ, {40, 46, 63});
  c.SetColour(kBubble, {63, 63, 63});
  c.SetColour(kBubbleText, {4, 4, 12});
  c.SetColour(kTolvio.skin, {58, 44, 34});
  c.SetColour(kTolvio.hair, {56, 46, 12});
  c.SetColour(kTolvio.shirt, {18, 40, 22});
  c.SetColour(kTolvio.trousers, {18, 40, 22});
  c.SetColour(kTolvio.ink, {6, 4, 4});
}

constexpr int kClockX = 29, kClockY = 110;
constexpr double kHipX = 126, kHipY = 118;
constexpr double kTolvioScale = 1.35;
constexpr int kFloorY = 160;

Canvas Bedroom() {
  Canvas c;
  c.FillRect(0, 0, Canvas::kWidth, kFloorY, kWallpaper);
  for (int x = 3; x < Canvas::kWidth; x += 10) c.FillRect(x, 0, 3, kFloorY, kStripe);
  c.FillRect(0, kFloorY - 4, Canvas::kWidth, 4, kHeadboard);  // skirting board
  c.FillRect(0, kFloorY, Canvas::kWidth, Canvas::kHeight - kFloorY, kFloor);
  for (int y = kFloorY + 8, n = 0; y < Canvas::kHeight; y += 8, ++n) {
    c.FillRect(0, y, Canvas::kWidth, 1, kPlank);
    c.FillRect((n * 97) % 300 + 10, y - 8, 1, 8, kPlank);  // joints between the boards
  }
  // The window on the back wall: dawn outside, spruces and the sun.
  c.VerticalGradient(206, 18, 90, 74, kWindowSky);
  c.ShadedDisc(270, 74, 8, kWindowSun);
  for (int x = 206; x < 296; x += 7) pictures::Spruce(c, x + 2, 92, 10 + (x * 7) % 9, kTreeTops);
  for (int edge = 0; edge < 3; ++edge) c.FrameRect(203 + edge, 15 + edge, 96 - 2 * edge, 80 - 2 * edge, kWindowFrame);
  c.FillRect(250, 17, 3, 76, kWindowFrame);
  c.FillRect(205, 53, 92, 3, kWindowFrame);
  c.FillRect(192, 10, 14, 98, kCurtain);
  c.FillRect(297, 10, 14, 98, kCurtain);
  for (int x : {196, 201, 301, 306}) c.FillRect(x, 10, 1, 98, kHeadboard);
  c.FillRect(188, 8, 130, 3, kHeadboard);  // curtain rod
  // The nightstand by the head of the bed.
  c.FillRect(8, 126, 42, kFloorY - 126, kStand);
  c.FillRect(6, 123, 46, 4, kStandEdge);
  c.FillRect(12, 138, 34, 1, kStandEdge);
  c.FillRect(27, 131, 4, 3, kStandEdge);  // the drawer's knob
  // The bed.
  c.FillRect(56, 90, 11, kFloorY - 90, kHeadboard);
  c.Disc(61, 90, 6, kHeadboard);
  c.FillRect(66, 122, 186, 12, kSheet);
  c.FillRect(56, 134, 200, 16, kBedWood);
  c.FillRect(60, 150, 6, kFloorY - 150, kBedWood);
  c.FillRect(246, 150, 6, kFloorY - 150, kBedWood);
  c.Ellipse(88, 117, 20, 7, kPillow);
  return c;
}

void AlarmClock(Canvas& c, int f) {
  bool ringing = f >= kRingStart && f < kRingEnd;
  int x = kClockX + (ringing ? (f % 2 ? 2 : -2) : 0), y = kClockY;
  // Heights from the middle of the face, in display units.
  auto at = [y](double units) { return Up(y, -units); };
  c.FillRect(x - 9, at(8), 3, at(13) - at(8), kClock);  // feet
  c.FillRect(x + 7, at(8), 3, at(13) - at(8), kClock);
  c.Disc(x - 8, at(-10), 5, kBells);
  c.Disc(x + 8, at(-10), 5, kBells);
  c.FillRect(x - 1, at(-16), 2, at(-11) - at(-16), kHands);  // the hammer between the bells
  c.Disc(x, y, 10, kClock);
  c.Disc(x, y, 8, kClockFace);
  c.Line(x, y, x, at(-6), kHands);  // a quarter to seven
  c.Line(x, y, x - 5, at(1), kHands);
  if (!ringing) return;
  for (int side : {-1, 1}) {
    int bx = x + side * 8;
    c.Line(bx + side * 6, at(-17), bx + side * 9, at(-20), kRingMarks);
    c.Line(bx + side * 8, at(-10), bx + side * 12, at(-10), kRingMarks);
    c.Line(bx + side * 6, at(-4), bx + side * 9, at(-1), kRingMarks);
  }
  // TRANSLATORS: the alarm clock ringing: at most 9 characters.
  c.ShadowText(4, 76, pictures::Words("wake-up film", "RIIIIN!"), kRingText, kOutline);
}

Pose TolvioInBed(int f) {
  Pose p;
  p.hip_x = kHipX;
  p.hip_y = kHipY;
  p.scale = kTolvioScale;
  p.lean = M_PI / 2 * (1 - Smooth(Progress(f, kSitStart, kSitEnd)));
  p.legs = false;
  p.eyes_open = f >= 64;
  // A stretch with both arms up, then the arms come down again.
  double stretch = Smooth(Progress(f, 82, 88)) * (1 - Smooth(Progress(f, 92, 98)));
  p.left_arm = p.right_arm = 0.15 + 2.4 * stretch;
  p.mouth_open = f >= 84 && f < 91;
  return p;
}

void Blanket(Canvas& c, const Pose& p) {
  double cover = 0.2 + 0.65 * (p.lean / (M_PI / 2));  // it slides off as he sits up
  double reach = 22 * p.scale * cover;
  double top_x = p.hip_x - std::sin(p.lean) * reach;
  double top_y = p.hip_y - pictures::Rows(std::cos(p.lean) * reach);
  c.ThickLine(p.hip_x, p.hip_y + 1, 242, 121, 12, kBlanket);
  c.ThickLine(p.hip_x, p.hip_y + 1, top_x, top_y + 1, 11, kBlanket);
  for (int y = 90; y < 134; ++y) {
    for (int x = 66; x < 256; ++x) {
      if (c.At(x, y) == kBlanket && (x + y / 2) / 6 % 2) c.Plot(x, y, kBlanketStripe);
    }
  }
}

void Snores(Canvas& c, int f) {
  for (int start : {45, 51, 57}) {
    int age = f - start;
    if (age < 0 || age >= 14 || f >= 64) continue;
    int x = 90 + static_cast<int>(age * 1.6), y = 100 - static_cast<int>(age * 2.0);
    c.ShadowText(x, y, "Z", kZ, kOutline, age < 7 ? 1 : 2);
  }
}

void SpeechBubble(Canvas& c, const std::string& text) {
  // To the left of his head, the tail pointing at his mouth.
  constexpr int kX = 14, kY = 40, kW = 88, kH = 18;
  c.FillRect(kX + 2, kY, kW - 4, kH, kBubble);
  c.FillRect(kX, kY + 2, kW, kH - 4, kBubble);
  c.FillTriangle(kX + kW - 22, kY + kH - 1, kX + kW - 8, kY + kH - 1, kX + kW + 10, kY + kH + 12, kBubble);
  c.Text(kX + (kW - Canvas::TextWidth(text)) / 2, kY + 5, text, kBubbleText);
}

Canvas BedroomFrame(const Canvas& room, int f) {
  Canvas c = room;
  BedroomPalette(c, f);
  AlarmClock(c, f);
  Pose tolvio = TolvioInBed(f);
  DrawFigure(c, tolvio, kTolvio);
  Blanket(c, tolvio);
  Snores(c, f);
  // TRANSLATORS: Tolvio's speech bubble on waking up: at most 10 characters.
  if (f >= 88) SpeechBubble(c, pictures::Words("wake-up film", "Huomenta!"));
  Dim(c, 0.15 + 0.85 * Smooth(Progress(f, kOutsideFrames, kOutsideFrames + 5)));
  return c;
}

}  // namespace

Film WakeUpFilm() {
  Film film{"wakeup.anm", kFrameMs, {}};
  const Canvas sky = OutsideBackground();
  for (int f = 0; f < kOutsideFrames; ++f) film.frames.push_back(OutsideFrame(sky, f));
  const Canvas room = Bedroom();
  for (int f = kOutsideFrames; f < kFrames; ++f) film.frames.push_back(BedroomFrame(room, f));
  return film;
}

}  // namespace films
