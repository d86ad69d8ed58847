// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the machine takes from its host, as it takes it: each key as it is pressed,
// each reading of the time of day, and the steps of the program's keyboard waits and reads
// that place them. The journal listens here; a replay also gives the time of day.
#include "machine/clock.h"
#include "machine/keyboard.h"

namespace machine {

class Machine;

// How the program took a key out of the buffer.
enum class TakenBy {
  kRead,   // a blocking read (a menu, Enter, a typed line)
  kInKey,  // a read that does not wait
  kPick,   // picked out of the buffer wherever it stood (the animation player's Esc)
};

class InputTap {
 public:
  virtual ~InputTap() = default;
  // A key was pressed; `entered` is false when the full buffer dropped it.
  virtual void KeyPressed(Machine& machine, Key key, bool entered) {}
  virtual void KeyTaken(Machine& machine, Key key, TakenBy how) {}
  // The program reads the time of day; `host` is the clock's. Returns the one it gets.
  virtual Micros TimeOfDay(Machine& machine, Micros host) { return host; }
  // The keyboard step is about to end: the last moment for the keys that belong to it.
  virtual void StepEnding(Machine& machine) {}
  // A key read (ReadKey) found the buffer empty and waits for a key from here on.
  virtual void WaitsForKey(Machine& machine) {}
  // The program dropped the key it has just taken: it changed nothing, and the program
  // reads on as before (a key outside a menu's list, a key the line editor cannot use).
  virtual void KeyDropped(Machine& machine) {}
};

}  // namespace machine
