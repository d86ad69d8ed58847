// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated PC: clock, ports, memory, keyboard, VGA, DMA and Sound Blaster in one box.
// It is passive; a Host (the front end) lets time pass and brings the player's keys.
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/clock.h"
#include "machine/dma8237.h"
#include "machine/input_tap.h"
#include "machine/keyboard.h"
#include "machine/memory.h"
#include "machine/ports.h"
#include "machine/sound_blaster.h"
#include "machine/vga.h"

class EventSink;

namespace machine {

class Machine;

// How a wait treats the keyboard. Only a key pressed during the wait ends it: one that
// was already waiting in the buffer stays there and lets the wait run on.
enum class KeyWait {
  kIgnore,    // a plain sleep: keys go to the buffer, the wait runs on
  kPress,     // a key press ends the wait (Pause n)
  kOffered,   // as kPress, and a scripted key may be typed now (the animation player)
  kRequired,  // as kOffered, and the program cannot go on without a press (a read, Pause 0)
};

class Host {
 public:
  virtual ~Host() = default;
  // The program waits until `deadline` (kForever: for a key only). Let time pass, bring
  // input, present a frame; return when something may have changed. Must make progress.
  virtual void Idle(Machine& machine, Micros deadline, KeyWait keys) = 0;
  // A non-waiting key read found the buffer empty: the moment to bring a waiting key.
  virtual void Poll(Machine& machine) = 0;
  // The program is busy at the ports without waiting (a palette fade): a chance to show
  // a frame and read input. Called at every port access; the host keeps it cheap.
  virtual void Busy(Machine& machine) {}
  // A key is about to be pressed: true when it is the host's own (the front end's save
  // and restore keys), which the program then never sees.
  virtual bool ClaimKey(Machine& machine, Key key) { return false; }
};

struct MachineConfig {
  uint16_t blaster_port = 0x220;
  int blaster_dma = 1;
};

class Machine {
 public:
  Machine(Clock& clock, EventSink& events, MachineConfig config = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void SetHost(Host& host) { host_ = &host; }
  Host* CurrentHost() const { return host_; }
  void SetEvents(EventSink& events);
  EventSink& Events() { return *events_; }

  // Brings the devices up to the clock and turns a pending signal into a ProgramEnd.
  void Sync();
  // The one place a program waits. Returns at the deadline or, unless keys is kIgnore,
  // as soon as a key is pressed.
  void WaitUntil(Micros deadline, KeyWait keys);
  void Sleep(Micros duration) { WaitUntil(clock.Now() + duration, KeyWait::kIgnore); }
  std::optional<Key> ReadKeyNoWait();
  Key ReadKey();
  // Whether a key is waiting in the buffer, as the program looks.
  bool KeyWaiting();
  // The key just read changed nothing: the program drops it and reads on as before.
  void DropKey();
  // Whether the program is in a key read's wait (ReadKey found the buffer empty).
  bool InReadWait() const { return reading_; }
  // Takes the first key that `text` names out of the buffer, wherever it stands.
  bool TakeKey(std::string_view text);
  // The one way a key reaches the program, whoever presses it (the player, a script, a
  // timed script key, a replay): it enters the buffer now, at this machine time, or is
  // dropped when the buffer is full (false). The host may claim it first.
  bool PressKey(Key key);
  // The time of day, microseconds since midnight, as the program reads it.
  Micros TimeOfDay();

  // Where the program stands among its keyboard waits and reads: each wait that a key may
  // end counts one step as it begins and one as it ends, each look into the buffer and each
  // read one. A key lands between two steps; the count is the same on any clock, so a
  // replay on the virtual clock brings a key to the place a real-time run took it.
  uint64_t KeyboardStep() const { return steps_; }
  // A replay passes over keys that changed nothing (a journal's "thrown" line): the step
  // goes on as far as they took it, the program stays in the same wait.
  void SkipSteps(uint64_t steps) { steps_ += steps; }
  void SetInputTap(InputTap* tap) { tap_ = tap; }
  InputTap* CurrentInputTap() const { return tap_; }

  Clock& clock;
  Memory memory;
  PortBus ports;
  Keyboard keyboard;
  Vga vga;
  Dma8237 dma;
  SoundBlaster blaster;

 private:
  void NextStep();
  void Taken(Key key, TakenBy how);

  EventSink* events_;
  Host* host_ = nullptr;
  InputTap* tap_ = nullptr;
  uint64_t steps_ = 0;
  bool reading_ = false;
};

// Signals end the run the orderly way: the handler only records the signal, and the
// machine turns it into a ProgramEnd(128 + signal) at the next port access or wait.
void NoteSignal(int signal_number);
int PendingSignal();
// While held (the run's own clean-up), a pending signal is not acted on.
void HoldSignals(bool hold);

}  // namespace machine
