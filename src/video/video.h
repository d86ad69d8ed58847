// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Full-screen pictures in the 320x200 256-colour mode, and the fade to black.
#include <string_view>

namespace video {

// Shows "<name>.pal" and "<name>.kuv": the palette goes black, the picture is copied
// into display memory unseen, then the new palette appears in one burst.
void ShowPicture(std::string_view name);

// Steps entries 1 to 189 of the palette down to 0 or 1 over 63 steps, and sets colour 0 black.
void FadeToBlack();

}  // namespace video
