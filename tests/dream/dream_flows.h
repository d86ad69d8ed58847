// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dream's flows, each from the start of the program.
#include <string>
#include <vector>

#include "support/flows.h"

namespace dream_flows {

// Main menu "1", new-game menu "1", then the key that ends the falling asleep, which the
// moon's menu takes as its "1".
inline const std::string kToCrossroads = "111";
// North until the farm will not come nearer: D4, D5, D6, D7 and back.
inline const std::string kNorthWithoutMagic = "11111";
// East to the oracle and back to the crossroads.
inline const std::string kOracle = "2{enter}2113";
// South, the code, the door, a talk with Doderoz and his answer.
inline const std::string kHutTalk = "311407395{enter}{enter}1{enter}{enter}{enter}";
// North with the magic into the yard, the races, back to the crossroads.
inline const std::string kRaces = "1111" "2{enter}{enter}" "4";
// Everything the government building needs, into its lobby.
inline const std::string kToLobby = kToCrossroads + kNorthWithoutMagic + kHutTalk + kRaces + "4{enter}";

// The whole way, the magic, the house, the note, the races, the papers saved.
inline const std::string kWholeWay = kToCrossroads + kNorthWithoutMagic + "2{enter}1{enter}3" + kOracle + kHutTalk +
                                     // with the magic: the house burns, its ashes, the note, the races
                                     "1111" "3{enter}" "3{enter}" "1{enter}{enter}" "2{enter}{enter}" "4" +
                                     // west: the fifth floor without the lighter, the sixth twice, the papers
                                     "4{enter}1" "51{enter}2" "6{enter}" "6{enter}" "51{enter}" +
                                     // congratulations, the animation, the farewell
                                     "{enter}{enter}";
// Doderoz first, the farm twice, Doderoz again, into the yard, out, quit at the crossroads.
inline const std::string kDoderozRefuses =
    kToCrossroads + kHutTalk + kNorthWithoutMagic + kNorthWithoutMagic + kHutTalk + "1111" "4" "5";

struct Quitting {
  const char* keys;  // after the two menus
  bool crossroads_seen;
};
inline const Quitting kQuittings[] = {
    {"2", false},              // the key that ends falling asleep is the moon's answer
    {"x{enter}{f1}2", false},  // the moon drops every other key
    {"15", true},
};

struct Typed {
  const char* typed;  // up to and with Enter
  bool opens;
  bool redo;  // the line was refused and typed again
};
inline const Typed kTypedCodes[] = {
    {"407395{enter}", true, false},
    {"   407395  {enter}", true, false},
    {"407395,1{enter}407395{enter}", true, true},
    {"407395,{enter}407395{enter}", true, true},
    {"4073950{enter}", false, false},
    {"40739{enter}", false, false},
    {"40739a{enter}", false, false},
    {"4073 95{enter}", false, false},
    {"{enter}", false, false},
};
// No oracle first: the code works without the ticket. Then one key past the result.
inline std::string AtTheKeypad(const Typed& c) { return kToCrossroads + "311" + c.typed + "{enter}"; }

inline const std::string kMilitia = kToLobby + "1" "2{enter}" "3" "1" "1{enter}" "3{enter}" "3{enter}";
// The aliens' three screens, then the town square, left at once through its "4".
inline const std::string kAliens = kToLobby + "1" "4" "1" "{enter}{enter}{enter}" "4";
// Her two retorts first, then three numbers.
inline const std::string kDeskLady = kToLobby + "2" "1{enter}" "2{enter}" "31{enter}" "31{enter}" "31{enter}";
inline const char* const kDeskLadyTimes[] = {"08:00:00", "23:59:30"};

inline std::vector<test_support::Flow> DreamFlows() {
  std::vector<test_support::Flow> flows = {
      {"dream: the whole way", kWholeWay},
      {"dream: Doderoz refuses", kDoderozRefuses},
      {"dream: the militia", kMilitia},
      {"dream: the aliens", kAliens},
  };
  for (const Quitting& q : kQuittings) flows.push_back({std::string("dream: quitting with ") + q.keys, std::string("11") + q.keys});
  int typed = 0;
  for (const Typed& c : kTypedCodes) flows.push_back({"dream: the keypad's line " + std::to_string(++typed), AtTheKeypad(c)});
  for (const char* time : kDeskLadyTimes) flows.push_back({std::string("dream: the desk lady at ") + time, kDeskLady, time});
  return flows;
}

}  // namespace dream_flows
