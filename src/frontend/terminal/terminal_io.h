// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal itself: raw mode and the alternate screen while the game runs, and the
// terminal given back exactly as it was on every way out — the orderly end, a signal,
// a crash or an uncaught exception. Signals wake the wait through a pipe, whichever
// thread the kernel hands them to.
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>

#include "frontend/terminal/terminal_caps.h"

namespace frontend {

class TerminalIo {
 public:
  enum class Woken {
    kTimeout,  // the timeout ran out
    kInput,    // the terminal sent bytes
    kSignal,   // a signal came (or a resize, a stop or a continue)
    kGone,     // the terminal hung up
  };

  TerminalIo() = default;
  ~TerminalIo() { Close(); }
  TerminalIo(const TerminalIo&) = delete;
  TerminalIo& operator=(const TerminalIo&) = delete;

  // Standard input and output must both be the terminal. False and a message otherwise.
  bool Open(std::string& error);
  // Gives everything back; safe to call more than once.
  void Close();
  bool IsOpen() const { return open_; }

  TerminalSize Size() const;
  void Write(std::string_view bytes);

  // Waits for the terminal or a signal, at most `timeout_ms` (-1: without a limit), and
  // appends what the terminal sent to `input`.
  Woken Wait(int timeout_ms, std::string& input);

  // Sends `query` and reads the terminal's bytes into `input` until `answered` says the
  // answer is whole, at most `timeout_ms`, or until the terminal hangs up or a signal comes.
  void Ask(std::string_view query, int timeout_ms, std::string& input,
           const std::function<bool(std::string& input)>& answered);

  // What the signal handlers have seen since the last look.
  bool TakeResized();
  bool TakeStopRequest();
  bool TakeContinued();

  // Ctrl-Z: hands the terminal back, stops the process, and takes the terminal again
  // when the shell continues it.
  void Suspend();
  // After a stop from outside: raw mode and the alternate screen once more.
  void Reenter();

 private:
  void Enter();
  void Leave();

  bool open_ = false;
  termios saved_{};
};

}  // namespace frontend
