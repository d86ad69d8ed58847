// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fade's arithmetic at the DAC ports, and its colour-0 call in both modes.
#include "video/video.h"

#include "support/game_fixture.h"

namespace {

using test_support::GameFixture;

class FadeTest : public GameFixture {};

TEST_F(FadeTest, ComponentsEndAtZeroOrOneByParityAndHighEntriesStay) {
  platform::Screen(platform::ScreenMode::kVga256);
  pc.vga.SetDac(0, {10, 20, 30});
  pc.vga.SetDac(1, {63, 62, 0});
  pc.vga.SetDac(189, {1, 2, 3});
  pc.vga.SetDac(190, {63, 63, 63});
  pc.vga.SetDac(255, {5, 6, 7});
  video::FadeToBlack();
  EXPECT_EQ(pc.vga.Dac(0), (machine::Rgb6{0, 0, 0}));
  EXPECT_EQ(pc.vga.Dac(1), (machine::Rgb6{0, 1, 1}));    // 63 reaches 0 at step 63; 0 flickers to 1
  EXPECT_EQ(pc.vga.Dac(189), (machine::Rgb6{0, 1, 0}));  // 63 - v even: 0, odd: 1
  EXPECT_EQ(pc.vga.Dac(190), (machine::Rgb6{63, 63, 63}));
  EXPECT_EQ(pc.vga.Dac(255), (machine::Rgb6{5, 6, 7}));

  video::FadeToBlack();  // a second fade alternates the 0s and 1s again
  EXPECT_EQ(pc.vga.Dac(1), (machine::Rgb6{1, 0, 0}));
}

TEST_F(FadeTest, OneStepGoesThroughTheDacPortsInOrder) {
  platform::Screen(platform::ScreenMode::kVga256);
  pc.vga.SetDac(1, {5, 0, 63});
  sink.ports.clear();
  video::FadeToBlack();
  ASSERT_GE(sink.ports.size(), 8u);
  const auto& p = sink.ports;
  EXPECT_TRUE(p[0].is_out && p[0].port == 0x3C7 && p[0].value == 1);
  EXPECT_TRUE(!p[1].is_out && p[1].port == 0x3C9 && p[1].value == 5);
  EXPECT_TRUE(!p[2].is_out && p[2].value == 0);
  EXPECT_TRUE(!p[3].is_out && p[3].value == 63);
  EXPECT_TRUE(p[4].is_out && p[4].port == 0x3C8 && p[4].value == 1);
  EXPECT_EQ(p[5].value, 4);
  EXPECT_EQ(p[6].value, 1);
  EXPECT_EQ(p[7].value, 62);
  EXPECT_EQ(p.size(), 63u * 189u * 8u);
  // 8 port accesses of 8 microseconds for each of 11,907 entry updates: about 0.76 s.
  EXPECT_EQ(clock.Now(), 63 * 189 * 8 * machine::kPortAccessCost);
}

TEST_F(FadeTest, InTextModeColourZeroGoesBlackThroughThePaletteRegister) {
  platform::Screen(platform::ScreenMode::kText);
  platform::BiosSetPaletteRegister(0, 0x3F);
  pc.vga.SetDac(0x3F, {63, 63, 63});
  video::FadeToBlack();
  EXPECT_EQ(pc.vga.AttributePalette(0), 0);
  // The text colours fade with the DAC: light grey (entry 7) is dark now.
  EXPECT_LE(pc.vga.TextColour(7).r, 1);
}

}  // namespace
