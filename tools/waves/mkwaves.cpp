// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's eight sounds into a folder: mkwaves OUT_DIR
#include <iostream>
#include <string>

#include "waves/sounds.h"
#include "waves/wave_file.h"

// Synthesises each sound in the table and writes it to OUT_DIR under the name paired with it. The
// first exception ends the run with exit code 1, leaving the sounds already written in place;
// wrong usage gives 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mkwaves OUT_DIR\n";
    return 2;
  }
  // `make` is a function pointer, so a sound is built only when its turn comes.
  struct Named {
    const char* file;
    waves::Sound (*make)();
  };
  const Named all[] = {
      {"McClane.wav", waves::McClaneJingle}, {"makeday.wav", waves::AlarmClock},
      {"autoajaa.wav", waves::CarDrives},    {"autoseis.wav", waves::CarStops},
      {"uppoo.wav", waves::CarSinks},        {"Hey.wav", waves::HeyShout},
      {"illbebck.wav", waves::FarewellLine}, {"kauhu.wav", waves::DreamHorror},
  };
  try {
    for (const Named& sound : all) waves::WriteWave(std::string(argv[1]) + "/" + sound.file, sound.make());
  } catch (const std::exception& e) {
    std::cerr << "mkwaves: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
