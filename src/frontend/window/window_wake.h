// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A signal does not cut SDL's wait for events short: SDL waits on after the interruption
// until its timeout. While the window is open the signal handlers therefore also tell a
// small thread, which wakes the wait with an event of its own; the machine then ends the
// run the orderly way. Only one may be started at a time.
#include <SDL.h>

#include <csignal>
#include <thread>

namespace frontend {

class SignalWake {
 public:
  SignalWake() = default;
  ~SignalWake() { Stop(); }
  SignalWake(const SignalWake&) = delete;
  SignalWake& operator=(const SignalWake&) = delete;

  // Takes over SIGINT, SIGTERM and SIGHUP (still noting them for the machine); a signal
  // then pushes an event of `event_type`. False when no pipe or thread could be had.
  bool Start(Uint32 event_type);
  // The handlers that were there before, and the thread gone.
  void Stop();

 private:
  void Run();

  bool started_ = false;
  Uint32 event_type_ = 0;
  int read_end_ = -1;
  std::thread thread_;
  struct sigaction old_int_ {}, old_term_ {}, old_hup_ {};
};

}  // namespace frontend
