// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window/window_wake.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

#include "machine/machine.h"

namespace frontend {
namespace {

// Turns SIGINT, SIGTERM and SIGHUP into SDL events by way of a pipe. The handler notes the signal
// and writes one byte; a thread blocked on the read end pushes an event for each such byte. Stop
// sends a different byte down the same pipe, so the thread ends only after the wake-ups queued
// before it.
constexpr char kSignalled = 's';
constexpr char kFinish = 'f';

volatile int g_write_end = -1;

void OnSignal(int signal_number) {
  // The write may change errno, which the interrupted code may be about to look at.
  int saved = errno;
  machine::NoteSignal(signal_number);
  if (g_write_end >= 0) {
    char byte = kSignalled;
    [[maybe_unused]] ssize_t n = write(g_write_end, &byte, 1);
  }
  errno = saved;
}

}  // namespace

bool SignalWake::Start(Uint32 event_type) {
  if (started_) return true;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  // A full pipe already wakes the thread: the handler never blocks.
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  read_end_ = fds[0];
  g_write_end = fds[1];
  event_type_ = event_type;
  {
    // The thread never takes a signal itself.
    sigset_t all, old;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so the signals are blocked just around the
    // creation.
    pthread_sigmask(SIG_BLOCK, &all, &old);
    thread_ = std::thread(&SignalWake::Run, this);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, &old_int_);
  sigaction(SIGTERM, &action, &old_term_);
  sigaction(SIGHUP, &action, &old_hup_);
  started_ = true;
  return true;
}

void SignalWake::Stop() {
  if (!started_) return;
  started_ = false;
  // The old handlers go back first: the write end is closed below, and OnSignal must not write to
  // it then.
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGTERM, &old_term_, nullptr);
  sigaction(SIGHUP, &old_hup_, nullptr);
  int write_end = g_write_end;
  char byte = kFinish;
  while (write(write_end, &byte, 1) < 0 && errno == EAGAIN) {
    usleep(1000);  // the thread is emptying a full pipe
  }
  thread_.join();
  g_write_end = -1;
  close(write_end);
  close(read_end_);
  read_end_ = -1;
}

void SignalWake::Run() {
  for (;;) {
    char byte = 0;
    ssize_t n = read(read_end_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kFinish) return;
    SDL_Event event{};
    event.type = event_type_;
    SDL_PushEvent(&event);
  }
}

}  // namespace frontend
