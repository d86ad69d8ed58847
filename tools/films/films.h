// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's four cut-scenes, each a run of mode-13h pictures shown at one speed.
#include <vector>

#include "pictures/canvas.h"

namespace films {

struct Film {
  const char* file;  // the name the game plays it under
  int frame_ms;      // how long each frame stands
  std::vector<pictures::Canvas> frames;
};

Film IntroFilm();       // intro.anm: the makers' logo, then the title over the winter night
Film WakeUpFilm();      // wakeup.anm: morning in Pielavesi, Tolvio woken by his alarm clock
Film CompletionFilm();  // gmethru.anm: fireworks over the lake for a finished episode
Film GameOverFilm();    // gameover.anm: Tolvio walks off into the sunset, GAME OVER

// All four, in the order they go into the archive.
inline constexpr Film (*kAllFilms[])() = {IntroFilm, WakeUpFilm, CompletionFilm, GameOverFilm};

}  // namespace films
