// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's icon on its window, the same one the desktop shows (drawn by tools/icons).
#include <SDL.h>

namespace frontend {

void SetWindowIcon(SDL_Window* window);

}  // namespace frontend
