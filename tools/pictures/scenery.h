// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of landscape the pictures share. Sizes are display units (canvas.h), so a spruce or
// a house keeps its shape on the 4:3 screen.
#include <cstdint>

#include "pictures/canvas.h"

namespace pictures {

// Stars over the area, only where the sky (entries of `sky`) shows; fixed seed, same sky each run.
void Stars(Canvas& canvas, int x, int y, int w, int h, Ramp sky, int count, int colour,
           uint32_t seed);
// Northern lights: curtains of the ramp rising from a wavy hem.
void Aurora(Canvas& canvas, int hem_y, int height, Ramp ramp, Ramp sky);
// A spruce `height` units tall: stacked triangles on a short trunk; `base_y` is the ground line.
void Spruce(Canvas& canvas, int x, int base_y, int height, int colour);
// A small house with a pitched roof and one lit window; its walls are w by h units.
void House(Canvas& canvas, int x, int base_y, int w, int h, int wall, int roof, int window);
// Rolling ground from `top_y` down to the bottom of the screen.
void Hills(Canvas& canvas, int top_y, int swing, double waves, int colour);
// A horse seen from the side, facing right; (x, y) is the top left of its back.
void Horse(Canvas& canvas, int x, int y, int colour);
// A box of double lines along the edges of a text cell grid (8x8 cells), in the font's own
// box-drawing characters, as a DOS screen would frame itself.
void DoubleFrame(Canvas& canvas, int col, int row, int cols, int rows, int colour);
// A keyboard key with its label, for the help texts.
void KeyCap(Canvas& canvas, int x, int y, int w, const char* label, int face, int edge,
            int shade, int ink);

}  // namespace pictures
