// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every word the narrator adds to the game's own, one table for each kind, so that another
// language changes these and nothing else (each is marked for the catalog and translated
// where it is said). "%s" stands for what the narrator puts in (a list of keys, a
// picture's name). The brackets tell the narrator's words from the game's.
// They are heard at every screen, so each is as short as a speech synthesizer says it
// (bench/listening.sh measures them): a menu's wait is its keys alone, "[1–4]".
#include <string_view>

#include "common/events.h"
#include "common/language.h"

namespace frontend::words {

// The sounds that say something to the player.
struct SoundWords {
  std::string_view file;
  std::string_view words;
};
inline constexpr SoundWords kSounds[] = {
    // TRANSLATORS: the sounds in words, for screen readers: in brackets, as short as they can be.
    {"McClane.wav", N_("[tunnari]")},
    {"makeday.wav", N_("[herätyskello soi]")},
    {"autoajaa.wav", N_("[auto lähtee]")},
    {"autoseis.wav", N_("[jarrutus]")},
    {"uppoo.wav", N_("[molskis, auto uppoaa]")},
    {"Hey.wav", N_("[huuto: Hey!]")},
    {"kauhu.wav", N_("[kolkko kauhun ääni]")},
    {"illbebck.wav", N_("[matala ääni: \"I'll be back\"]")},
};

// What the game waits for, said once as the wait begins; and the answer to a key it threw away.
enum class Cue { kChoice, kEnter, kLine, kAnyKey, kThrownAway };
struct CueWords {
  Cue cue;
  std::string_view words;
};
inline constexpr CueWords kCues[] = {
    {Cue::kChoice, "[%s]"},
    {Cue::kEnter, "[Enter]"},
    // TRANSLATORS: what the game waits for, said at every wait: as short as it can be.
    {Cue::kLine, N_("[kirjoita ja Enter]")},
    {Cue::kAnyKey, N_("[paina jotain]")},
    // TRANSLATORS: a key the game threw away; %s is the keys it takes ("1–4").
    {Cue::kThrownAway, N_("[ei valinta: %s]")},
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
// TRANSLATORS: %s is the picture's or the animation's file name.
inline constexpr std::string_view kPictureByName = N_("[Kuva: %s]");
inline constexpr std::string_view kAnimationByName = N_("[Animaatio: %s]");

// Standard input ended: whether the game was kept for --resume.
// TRANSLATORS: "tolvio2 --resume" is a command: keep it as it is.
inline constexpr std::string_view kInputEndedGameKept = N_("[Syöte loppui. Peli jäi talteen: tolvio2 --resume jatkaa.]");
inline constexpr std::string_view kInputEndedNothingKept = N_("[Syöte loppui. Peliä ei jäänyt talteen.]");

}  // namespace frontend::words
