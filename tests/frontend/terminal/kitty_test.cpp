// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front end in a real kitty (its own graphics protocol) on an Xvfb server of
// this file's own, drawing with Mesa's OpenGL in software.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/terminal/emulator_flow.h"

namespace {

using namespace emulator_test;

#ifdef TOLVIO2_HAVE_XTEST

class EmulatorKitty : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (HaveProgram("kitty") && HaveProgram("Xvfb")) x_ = std::make_unique<XServer>(1600, 1000);
  }
  static void TearDownTestSuite() { x_.reset(); }
  void SetUp() override {
    if (!x_) GTEST_SKIP() << "kitty or Xvfb is not installed (scripts/deps installs them)";
    ASSERT_TRUE(x_->Ready()) << "Xvfb did not start";
  }
  static inline std::unique_ptr<XServer> x_;
};

TEST_F(EmulatorKitty, ItsGraphicsProtocol) {
  // DejaVu Sans Mono 10 is cells of 8x17; without remember_window_size kitty would open at
  // the size its last window had.
  const Geometry g{80, 25, 8, 17};
  EmulatorGame game(*x_,
                    {"kitty", "--config", "NONE", "-o", "font_family=DejaVu Sans Mono", "-o", "font_size=10", "-o",
                     "remember_window_size=no", "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
                     "-o", "background=#000000", "-o", "foreground=#aaaaaa", "-o", "cursor_blink_interval=0"},
                    {"LC_ALL=C.UTF-8"});
  PlayThrough(game, g, frontend::PictureProtocol::kKitty, "kitty-80x25");
}

#endif  // TOLVIO2_HAVE_XTEST

}  // namespace
