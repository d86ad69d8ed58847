// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a 320x200 picture looks on the monitor: the screen is shown at 4:3, so each pixel is
// 1.2 times as tall as it is wide. Looking at the art this way shows what the player sees.
#include "toolkit/png_image.h"

namespace tools {

// `picture` stretched to 640x480: each column doubled, the rows blended as a monitor's
// beam spreads them.
RgbImage AsDisplayed(const RgbImage& picture);

}  // namespace tools
