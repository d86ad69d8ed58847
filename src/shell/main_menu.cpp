// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the main menu with its pictures and jingle, and the new-game menu.
#include "dream/state.h"
#include "platform/platform.h"
#include "shell/data_files.h"
#include "shell/endings.h"
#include "shell/screen.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "town/state.h"
#include "video/video.h"

namespace shell {
namespace {

constexpr int kJingleRate = 16000;

[[noreturn]] void NewGameMenu() {
  video::FadeToBlack();
  // Through the 16-colour mode to a clean text screen in the standard colours.
  platform::Screen(platform::ScreenMode::kVga16);
  platform::Screen(platform::ScreenMode::kText);
  Health = 100;
  DrawMainHeader();
  platform::Print(platform::Tr("Mitä tehdään näin aluksi?"));
  platform::Print("");
  platform::Print(platform::Tr("1 = Seikkaillaan unimaassa"));
  platform::Print(platform::Tr("2 = Herätään"));
  platform::Print(platform::Tr("3 = Lopetetaan peli"));
  std::string key = ReadChoice({"1", "2", "3"});
  if (key == "1") dream::RunDreamEpisode();
  if (key == "2") town::RunTownEpisode();
  GameOver();
}

[[noreturn]] void MainMenu() {
  for (;;) {
    video::FadeToBlack();
    platform::Screen(platform::ScreenMode::kVga256);
    video::ShowPicture("menu");
    sound::PlayWave("McClane.wav", kJingleRate);
    std::string key = ReadChoice({"1", "2", "3", "4"});
    if (key == "1") NewGameMenu();
    if (key == "4") GameOver();
    video::FadeToBlack();
    if (key == "3") {
      // The mode is set again although it is on already.
      platform::Screen(platform::ScreenMode::kVga256);
      video::ShowPicture("story");
    } else {
      video::ShowPicture("info");
    }
    WaitForEnter();
  }
}

}  // namespace

void Main() {
  platform::Color(kLightGrey, kBlack);
  platform::Cls();
  platform::Print(platform::Tr("Lataa dataa..."));
  UnpackData();
  platform::Cls();
  PlayAnimation("intro.anm");
  platform::Cls();
  MainMenu();
}

}  // namespace shell
