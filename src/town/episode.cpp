// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The town episode's start, its scene loop and what every town screen shares.
#include "platform/platform.h"
#include "shell/data_files.h"
#include "shell/endings.h"
#include "shell/screen.h"
#include "sound/sound.h"
#include "town/scenes.h"
#include "town/state.h"

namespace town {
namespace {

constexpr int kTownSoundRate = 11025;

}  // namespace

void RunScenes(Scene first) {
  for (Scene scene = first;;) scene = scene.run();
}

void Preamble() {
  shell::CheckTownGoal();
  shell::DrawTownHeader();
}

void PlayTownSound(std::string_view file) { sound::PlayWave(file, kTownSoundRate); }

std::string PadToWidth(std::string_view text, int width) {
  std::string padded(text);
  for (int used = shell::TextWidth(text); used < width; ++used) padded += ' ';
  return padded;
}

void EpisodeStart() {
  shell::PlayAnimation("wakeup.anm");
  // Through the 16-colour mode to a clean text screen after the player.
  platform::Screen(platform::ScreenMode::kVga16);
  platform::Screen(platform::ScreenMode::kText);
  RunScenes({TownSquare});
}

void RunTownEpisode() { EpisodeStart(); }

}  // namespace town
