// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PLAY end to end on the small DOS: animations made by the project's own encoder are shown
// frame by frame at their speed, keys behave, and damaged files end with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "films/flic_writer.h"
#include "frontend/common/shot_spotter.h"
#include "platform/platform.h"
#include "programs/programs.h"
#include "support/dos_fixture.h"

namespace {

using pictures::Canvas;
using test_support::CollectingOutput;

// What the screen showed whenever the records would take a screenshot of PLAY's frames.
struct Shot {
  std::string label;
  std::vector<uint8_t> pixels;
  std::vector<machine::Rgb6> dac;
};

class ShotSink : public EventSink {
 public:
  ShotSink(machine::Machine& machine, EventSink& forward) : machine_(machine), forward_(forward) {}
  void Event(std::string_view text) override { forward_.Event(text); }
  void Screenshot(std::string_view label) override {
    Shot shot{std::string(label), {}, {}};
    auto frame = machine_.vga.FrameBuffer();
    shot.pixels.assign(frame.begin(), frame.end());
    for (int e = 0; e < 256; ++e) shot.dac.push_back(machine_.vga.Dac(e));
    shots.push_back(std::move(shot));
  }
  // The screen "shows something" from the `showing_from`-th time it is asked on.
  bool ScreenshotIfShowing(std::string_view label) override {
    if (asked++ < showing_from) return false;
    Screenshot(label);
    return true;
  }
  std::vector<Shot> shots;
  int showing_from = 0;
  int asked = 0;

 private:
  machine::Machine& machine_;
  EventSink& forward_;
};

// Five frames: a square moving right over a gradient, the palette turning at the fourth.
std::vector<Canvas> Clip() {
  std::vector<Canvas> frames;
  for (int f = 0; f < 5; ++f) {
    Canvas c;
    for (int y = 0; y < 200; ++y) c.FillRect(0, y, 320, 1, y);
    for (int e = 0; e < 256; ++e) c.palette[e] = {uint8_t(e / 4), uint8_t(e % 64), uint8_t(f >= 3 ? 63 : 0)};
    c.FillRect(20 + f * 40, 80, 30, 30, 250);
    frames.push_back(c);
  }
  return frames;
}

constexpr int kClipMs = 100;

class PlayTest : public test_support::DosFixture {
 protected:
  PlayTest() : shots(machine, events), spotter(shots) {
    machine.SetEvents(spotter);
    clip = Clip();
    bytes = films::EncodeFlic(clip, kClipMs);
  }

  // As the command interpreter runs it, and reports the command line first.
  int Play(const std::string& file) {
    spotter.Event("command play " + file);
    return programs::Play({file}, out);
  }
  int Lines() const { return static_cast<int>(std::count(out.Text().begin(), out.Text().end(), '\n')); }
  void Type(char c) { machine.PressKey(machine::CharKey(static_cast<uint8_t>(c))); }
  // Whether a shot shows frame `f` of the clip, pixels and colours.
  bool Shows(const Shot& shot, int f) const {
    if (!std::equal(shot.pixels.begin(), shot.pixels.end(), clip[f].pixels.begin())) return false;
    for (int e = 0; e < 256; ++e) {
      const pictures::Rgb& want = clip[f].palette[e];
      if (shot.dac[e].r != want.r || shot.dac[e].g != want.g || shot.dac[e].b != want.b) return false;
    }
    return true;
  }

  ShotSink shots;
  frontend::ShotSpotter spotter;
  CollectingOutput out;
  std::vector<Canvas> clip;
  std::string bytes;
};

TEST_F(PlayTest, ShowsEveryFrameAtTheHeadersSpeedThenSetsTextModeBack) {
  Put("clip.anm", bytes);
  double start = platform::MachineTime();
  EXPECT_EQ(Play("CLIP.ANM"), 0);
  EXPECT_NEAR(platform::MachineTime() - start, 5 * kClipMs / 1000.0, 0.002);
  EXPECT_EQ(out.Text(), "");
  EXPECT_TRUE(machine.vga.IsText());
  const auto& e = events.Events();
  auto graphics = std::find(e.begin(), e.end(), "mode vga256");
  ASSERT_NE(graphics, e.end());
  EXPECT_NE(std::find(graphics, e.end(), "mode text"), e.end());
  ASSERT_EQ(shots.shots.size(), 2u);
  EXPECT_EQ(shots.shots[0].label, "CLIP-first");
  EXPECT_TRUE(Shows(shots.shots[0], 0));
  EXPECT_EQ(shots.shots[1].label, "CLIP-last");
  EXPECT_TRUE(Shows(shots.shots[1], 4));
}

TEST_F(PlayTest, EscEndsItEarlyAndOtherKeysStayInTheBuffer) {
  Put("clip.anm", bytes);
  Type('4');
  EXPECT_EQ(Play("clip.anm"), 0);
  ASSERT_EQ(shots.shots.size(), 2u);
  EXPECT_TRUE(Shows(shots.shots[1], 4)) << "a key that is not Esc plays it to the end";
  ASSERT_EQ(machine.keyboard.Size(), 1u);

  shots.shots.clear();
  Type('\x1b');
  Type('x');
  double start = platform::MachineTime();
  EXPECT_EQ(Play("clip.anm"), 0);
  EXPECT_LT(platform::MachineTime() - start, 2 * kClipMs / 1000.0);
  ASSERT_EQ(shots.shots.size(), 2u);
  EXPECT_TRUE(Shows(shots.shots[1], 0)) << "Esc stops after the first frame";
  EXPECT_TRUE(machine.vga.IsText());
  std::string left;
  while (auto key = machine.keyboard.Pop()) left += static_cast<char>(key->character);
  EXPECT_EQ(left, "4x");
}

TEST_F(PlayTest, FirstShotIsTheFirstFrameThatShowsSomething) {
  Put("clip.anm", bytes);
  struct Case {
    int showing_from;
    bool esc;
    int first_frame, asked;
  };
  const Case cases[] = {
      {2, false, 2, 3},   // a fade-in: taken at the third frame, and not asked again
      {99, false, 4, 5},  // nothing ever shows: the last frame stands for the first too
      {3, true, 0, 1},    // Esc after the first frame: the frame it left on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showing_from);
    shots.shots.clear();
    shots.asked = 0;
    shots.showing_from = c.showing_from;
    if (c.esc) Type('\x1b');
    EXPECT_EQ(Play("clip.anm"), 0);
    ASSERT_EQ(shots.shots.size(), 2u);
    EXPECT_EQ(shots.shots[0].label, "clip-first");
    EXPECT_TRUE(Shows(shots.shots[0], c.first_frame));
    EXPECT_EQ(shots.shots[1].label, "clip-last");
    EXPECT_TRUE(Shows(shots.shots[1], c.esc ? 0 : 4));
    EXPECT_EQ(shots.asked, c.asked);
  }
}

TEST_F(PlayTest, ATruncatedFileShowsWhatItHasAndEndsWithOneLine) {
  // Cut in the middle of the fourth frame: the first three are shown.
  size_t fourth = films::kFlicHeaderSize;
  for (int f = 0; f < 3; ++f) {
    fourth += static_cast<uint8_t>(bytes[fourth]) | static_cast<uint8_t>(bytes[fourth + 1]) << 8 |
              static_cast<uint8_t>(bytes[fourth + 2]) << 16;
  }
  Put("cut.anm", bytes.substr(0, fourth + 20));
  EXPECT_EQ(Play("cut.anm"), 1);
  EXPECT_EQ(Lines(), 1);
  EXPECT_EQ(out.Text(), "PLAY: cut.anm: ruutu 4 on katkennut.\n");
  ASSERT_FALSE(shots.shots.empty());
  EXPECT_TRUE(Shows(shots.shots.back(), 2));
  EXPECT_TRUE(machine.vga.IsText());
}

TEST_F(PlayTest, BadFilesEndWithOneLine) {
  std::string wrong_magic = bytes;
  wrong_magic[4] = 0x11;  // an FLI, not an FLC
  std::string wild_type = bytes;
  wild_type[films::kFlicHeaderSize + 4] = 0x34;  // the first frame chunk is of no known kind
  std::string huge_chunk = bytes;
  huge_chunk[films::kFlicHeaderSize + films::kFrameHeaderSize + 3] = 0x7F;  // a sub-chunk of 2 GB
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty.anm", ""},
      {"short.anm", bytes.substr(0, 100)},
      {"fli.anm", wrong_magic},
      {"wild.anm", wild_type},
      {"huge.anm", huge_chunk},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    out.Clear();
    Put(name, data);
    EXPECT_EQ(Play(name), 1);
    EXPECT_EQ(Lines(), 1) << out.Text();
    EXPECT_TRUE(out.Text().starts_with("PLAY: " + name + ": ")) << out.Text();
    EXPECT_TRUE(machine.vga.IsText());
  }
  out.Clear();
  EXPECT_EQ(Play("missing.anm"), 1);
  EXPECT_EQ(out.Text(), "PLAY: missing.anm: tiedostoa ei löydy.\n");
}

TEST_F(PlayTest, RandomDamageNeverReachesPastTheFrameBuffer) {
  // Whatever the damage, PLAY stays inside the frame buffer and says at most one line.
  constexpr uint32_t kAfterFrameBuffer = machine::kFrameBufferAddress + machine::kFrameBufferSize;
  constexpr uint32_t kGuard = 1536;  // the rest of the 64 KiB segment
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string damaged = bytes;
    int flips = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < flips; ++k) {
      size_t at = films::kFlicHeaderSize + random() % (damaged.size() - films::kFlicHeaderSize);
      damaged[at] = static_cast<char>(random());
    }
    if (round % 4 == 0) damaged.resize(films::kFlicHeaderSize + random() % (damaged.size() - films::kFlicHeaderSize));
    for (uint32_t a = kAfterFrameBuffer; a < kAfterFrameBuffer + kGuard; ++a) machine.memory.Write(a, 0xA5);
    out.Clear();
    Put("bad.anm", damaged);
    Play("bad.anm");
    EXPECT_LE(Lines(), 1) << "round " << round;
    EXPECT_TRUE(machine.vga.IsText()) << "round " << round;
    for (uint32_t a = kAfterFrameBuffer; a < kAfterFrameBuffer + kGuard; ++a) {
      ASSERT_EQ(machine.memory.Read(a), 0xA5) << "round " << round;
    }
  }
}

}  // namespace
