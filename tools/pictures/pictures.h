// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three pictures of the main menu, each drawn from scratch.
#include "pictures/canvas.h"

namespace pictures {

Canvas MenuPicture();   // "menu": the title and the four choices of the main menu
Canvas InfoPicture();   // "info": how to play, and who made the game
Canvas StoryPicture();  // "story": the background of the two episodes

}  // namespace pictures
