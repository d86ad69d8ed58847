// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every word the narrator adds to the game's own, one table for each kind, so that another
// language changes these and nothing else. "{}" stands for what the narrator puts in (a
// list of keys, a picture's name). The brackets tell the narrator's words from the game's.
// They are heard at every screen, so each is as short as a speech synthesizer says it
// (bench/listening.sh measures them): a menu's wait is its keys alone, "[1–4]".
#include <string_view>

#include "common/events.h"

namespace frontend::words {

// The sounds that say something to the player.
struct SoundWords {
  std::string_view file;
  std::string_view words;
};
inline constexpr SoundWords kSounds[] = {
    {"McClane.wav", "[tunnari]"},
    {"makeday.wav", "[herätyskello soi]"},
    {"autoajaa.wav", "[auto lähtee]"},
    {"autoseis.wav", "[jarrutus]"},
    {"uppoo.wav", "[molskis, auto uppoaa]"},
    {"Hey.wav", "[huuto: Hey!]"},
    {"kauhu.wav", "[kolkko kauhun ääni]"},
    {"illbebck.wav", "[matala ääni: \"I'll be back\"]"},
};

// What the game waits for, said once as the wait begins; and the answer to a key it threw away.
enum class Cue { kChoice, kEnter, kLine, kAnyKey, kThrownAway };
struct CueWords {
  Cue cue;
  std::string_view words;
};
inline constexpr CueWords kCues[] = {
    {Cue::kChoice, "[{}]"},
    {Cue::kEnter, "[Enter]"},
    {Cue::kLine, "[kirjoita ja Enter]"},
    {Cue::kAnyKey, "[paina jotain]"},
    {Cue::kThrownAway, "[ei valinta: {}]"},
};

// The keys in those lists: a run of keys as its first and last ("1–4"), the others apart.
struct KeyName {
  char key;
  std::string_view name;
};
inline constexpr KeyName kKeyNames[] = {{'\r', "Enter"}, {'\x1b', "Esc"}};
inline constexpr std::string_view kKeyRun = "–";
inline constexpr std::string_view kKeyApart = ", ";

// A picture or an animation that has no words of its own, by its name.
inline constexpr std::string_view kPictureByName = "[Kuva: {}]";
inline constexpr std::string_view kAnimationByName = "[Animaatio: {}]";

// Standard input ended: whether the game was kept for --resume.
inline constexpr std::string_view kInputEndedGameKept = "[Syöte loppui. Peli jäi talteen: tolvio2 --resume jatkaa.]";
inline constexpr std::string_view kInputEndedNothingKept = "[Syöte loppui. Peliä ei jäänyt talteen.]";

}  // namespace frontend::words
