// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The road trip in-process: Terttu's wait, the screens that keep the hero at her place,
// and the sounds of the drives at the town's rate.
#include "town/town_fixture.h"

namespace {

using test_support::TownFixture;
using town::Scene;

// Runs the scenes around Terttu's place and the drives, and checks the time that passes, the text,
// the next scene and the sound output. State is kept between the runs of a case, so the wait's
// counter and the square's wake-up sound depend on what was run earlier.
class RoadTripTest : public TownFixture {};

TEST_F(RoadTripTest, TerttusWaitCountsToTenOncePerGame) {
  double start = Seconds();
  ASSERT_EQ(Run(town::TerttuWait, ""), Scene{town::TerttuMenu});
  // An exact comparison works as long as the fixture's clock moves by the scene's waits alone.
  EXPECT_EQ(Seconds() - start, 10);
  EXPECT_EQ(town::Town().TerttuWaitCount, 10.0f);
  // Ten lines fill rows 6 to 15; the blank row 16 shows that there is no eleventh.
  EXPECT_EQ(Rows(6, 16), (std::vector<std::string>{"Odotat...", "Odotat...", "Odotat...", "Odotat...",
                                                   "Odotat...", "Odotat...", "Odotat...", "Odotat...",
                                                   "Odotat...", "Odotat...", ""}));
  // The counter is never set back: a second wait has nothing left to count.
  start = Seconds();
  ASSERT_EQ(Run(town::TerttuWait, ""), Scene{town::TerttuMenu});
  EXPECT_EQ(Seconds() - start, 0);
  EXPECT_EQ(TrimmedRow(6), "");
}

TEST_F(RoadTripTest, TerttusSideScreensLeadBackIntoHerPlace) {
  struct Visit {
    town::SceneProcedure scene;
    const char* keys;
    std::vector<std::string> lines;  // the side screen, from row 6
    town::SceneProcedure next;
  };
  const Visit visits[] = {
      {town::TerttuMenu, "2{enter}",
       {"Sanot:", "'Perunasäkkien kanto liian kirkkaassa auringossa on kaikkea muuta kuin typerää.'", "", "",
        "Terttu näyttää olevan täsmälleen samaa mieltä."},
       town::TerttuMenu},
      {town::TerttuMenu, "3{enter}", {"Terttu ei usko pystyvänsä kunnolliseen keskusteluun SINUN kanssasi."},
       town::TerttuMenu},
      {town::TerttuQuestion, "2{enter}",
       {"Terttu: 'Sinun pitäisi kysyä minulta, mitä sinun pitäisi tehdä.",
        "Mutta kun et sitä kuitenkaan tajua kysyä, niin kerron sen suoraan.'", ""},
       town::TerttuAnswer},
      {town::TerttuDoor, "2", {}, town::CarMenu},
  };
  for (const Visit& visit : visits) {
    Scene next = Run(visit.scene, visit.keys);
    // An empty list marks a choice that leads straight on. Rows(6, 5) is then empty too, so the
    // comparison below still holds.
    if (!visit.lines.empty()) next = next.run();
    EXPECT_EQ(next.run, visit.next) << visit.keys;
    EXPECT_EQ(Rows(6, 5 + static_cast<int>(visit.lines.size())), visit.lines);
  }
  EXPECT_EQ(town::Town().TerttuFlag, "suoritettu");
}

TEST_F(RoadTripTest, EverySoundOfTheTownPlaysAt11025Hertz) {
  for (const char* sound : {"makeday.wav", "autoajaa.wav", "autoseis.wav", "Hey.wav", "uppoo.wav", "illbebck.wav"}) {
    // A header's length of filler, then silence as unsigned 8-bit samples. The filler holds no
    // real sample rate, so the 11,025 Hz expected below cannot come from the file.
    WriteFile(sound, std::string(44, 'R') + std::string(500, '\x80'));
  }
  struct Stop {
    town::SceneProcedure scene;
    const char* keys;
    std::vector<std::string> sounds;
  };
  const Stop stops[] = {
      {town::TownSquare, "1", {"makeday.wav"}},
      {town::TownSquare, "1", {}},  // the wake-up sound is the first display's alone
      {town::CarMenu, "1", {"autoajaa.wav"}},
      {town::TerttuDoor, "2", {"autoseis.wav"}},
      {town::QuizIntro, "{enter}", {"Hey.wav"}},
      {town::SamppaPlace, "2", {"autoajaa.wav", "autoseis.wav"}},
      {town::TownCentreDrive, "", {"autoajaa.wav"}},
      {town::LakeDrive, "", {"autoajaa.wav", "uppoo.wav", "illbebck.wav"}},
  };
  for (const Stop& stop : stops) {
    // The sink keeps adding to its records, so they are emptied to count this stop's sounds alone.
    sink.events.clear();
    sink.ports.clear();
    try {
      Run(stop.scene, stop.keys);
    } catch (const ProgramEnd&) {
      // The lake ends the program by throwing; an end at another stop is a failure.
      EXPECT_EQ(stop.scene, town::LakeDrive);
    }
    std::vector<std::string> opened;
    for (const std::string& e : sink.events) {
      if (e.starts_with("open ")) opened.push_back(e.substr(5));
    }
    EXPECT_EQ(opened, stop.sounds);
    // Each sound sets the DSP's time constant: command 0x40, then 0xA6 for 11,025 Hz.
    int rates = 0;
    for (size_t i = 0; i + 1 < sink.ports.size(); ++i) {
      const auto& a = sink.ports[i];
      if (!a.is_out || a.value != 0x40) continue;
      // The command's argument is the next write to the same port; reads and writes to other ports
      // in between are skipped.
      for (size_t j = i + 1; j < sink.ports.size(); ++j) {
        if (sink.ports[j].is_out && sink.ports[j].port == a.port) {
          // The time constant is 256 - 1,000,000 / rate: the division gives 90 in whole numbers,
          // and 256 - 90 = 166 = 0xA6.
          EXPECT_EQ(sink.ports[j].value, 0xA6);
          ++rates;
          break;
        }
      }
    }
    EXPECT_EQ(rates, static_cast<int>(stop.sounds.size()));
  }
}

}  // namespace
