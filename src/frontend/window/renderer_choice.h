// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window draws. A graphics card draws through OpenGL; where the display has no
// accelerated driver (Xvfb, a remote or virtual desktop) OpenGL would be a software
// rasteriser of a hundred megabytes and a dozen threads, so the window draws with SDL's
// own software renderer into its window surface instead, and no OpenGL is loaded at all.
#include <SDL.h>

namespace frontend {

// Whether the display behind `window` renders OpenGL in hardware. On X11 that is a server
// that hands its clients a direct rendering device (DRI3 or DRI2, or NVIDIA's own GLX);
// elsewhere it is taken to be so, and SDL's own choice stands.
bool DisplayIsAccelerated(SDL_Window* window);

// The renderer for `window`: SDL's software renderer on the window's surface where the
// display is not accelerated (or LIBGL_ALWAYS_SOFTWARE says so), SDL's first choice
// otherwise and wherever SDL_RENDER_DRIVER names one. Null, with SDL's error, when no
// renderer can be had.
SDL_Renderer* CreateRenderer(SDL_Window* window);

}  // namespace frontend
