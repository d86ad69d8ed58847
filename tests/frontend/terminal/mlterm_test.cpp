// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end in a real mlterm on an Xvfb server of this file's own: sixels, as
// it says it shows them (though it fails XTSMGRAPHICS), and iTerm2 images, which it shows
// too though nothing says so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/terminal/emulator_flow.h"

namespace {

using namespace emulator_test;
using frontend::PictureProtocol;

#ifdef TOLVIO2_HAVE_XTEST

class EmulatorMlterm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (HaveProgram("mlterm") && HaveProgram("Xvfb")) x_ = std::make_unique<XServer>(1600, 1000);
  }
  static void TearDownTestSuite() { x_.reset(); }
  void SetUp() override {
    if (!x_) GTEST_SKIP() << "mlterm or Xvfb is not installed (scripts/deps installs them)";
    ASSERT_TRUE(x_->Ready()) << "Xvfb did not start";
  }
  // DejaVu Sans Mono at 13 pixels is cells of 8x16; no border, no scroll bar: the window
  // is its cells.
  static std::vector<std::string> Mlterm() {
    return {"mlterm", "--sb=false", "--border=0", "--deffont=DejaVu Sans Mono", "-w", "13", "-g", "80x25",
            "--fg=gray", "--bg=black", "-e"};
  }
  static inline std::unique_ptr<XServer> x_;
};

TEST_F(EmulatorMlterm, Sixels) {
  const Geometry g{80, 25, 8, 16};
  EmulatorGame game(*x_, Mlterm(), {"LC_ALL=C.UTF-8"});
  PlayThrough(game, g, PictureProtocol::kSixels, "mlterm-80x25-sixels");
}

TEST_F(EmulatorMlterm, Iterm2ImagesWhenAskedFor) {
  const Geometry g{80, 25, 8, 16};
  EmulatorGame game(*x_, Mlterm(), {"LC_ALL=C.UTF-8", "TOLVIO2_PICTURES=iterm"});
  ASSERT_TRUE(game.Opened()) << game.EmulatorLog();
  ASSERT_TRUE(game.Reached("command play intro.anm")) << game.Stderr();
  game.Press("Escape");
  ASSERT_TRUE(game.Reached("open McClane.wav")) << game.Stderr();
  std::optional<Frame> picture = game.Picture("menu");
  ASSERT_TRUE(picture);
  Frame shot;
  std::string why =
      game.PollUntil([&](const Frame& s) { return CheckMenuPicture(s, *picture, g, PictureProtocol::kIterm); }, shot);
  Keep(shot, "mlterm-80x25-iterm2-menu");
  EXPECT_EQ(why, "");
}

#endif  // TOLVIO2_HAVE_XTEST

}  // namespace
