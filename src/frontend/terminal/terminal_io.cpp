// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/terminal/terminal_io.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>

#include "machine/machine.h"

namespace frontend {
namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;
constexpr size_t kReadSize = 4096;

// Alternate screen (it keeps the shell's screen and cursor), cursor hidden, and no
// automatic wrap, so the last cell of the last row can be written without a scroll.
constexpr std::string_view kEnterScreen = "\x1b[?1049h\x1b[?25l\x1b[?7l";
constexpr std::string_view kLeaveScreen = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// What the signal handlers touch: plain flags, the wake-up pipe and the saved modes.
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_stop_request = 0;
volatile std::sig_atomic_t g_continued = 0;
volatile std::sig_atomic_t g_terminal_taken = 0;
int g_wake_pipe[2] = {-1, -1};
termios g_saved_modes{};

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT,
                            SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
struct sigaction g_previous[std::size(kHandled)];
std::terminate_handler g_previous_terminate = nullptr;

void WakeUp() {
  int saved_errno = errno;
  if (g_wake_pipe[1] >= 0) {
    char byte = 0;
    [[maybe_unused]] ssize_t n = write(g_wake_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(kOut, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{kOut, POLLOUT, 0};
      poll(&out, 1, 100);
    } else {
      return;  // the terminal is gone; nothing more to say to it
    }
  }
}

// Only async-signal-safe calls: this runs from the fatal-signal handlers too.
void GiveTerminalBack() {
  if (!g_terminal_taken) return;
  g_terminal_taken = 0;
  WriteAll(kLeaveScreen);
  tcsetattr(kIn, TCSANOW, &g_saved_modes);
}

void OnEndSignal(int signal_number) {
  machine::NoteSignal(signal_number);
  WakeUp();
}
void OnResize(int) {
  g_resized = 1;
  WakeUp();
}
void OnStopRequest(int) {
  g_stop_request = 1;
  WakeUp();
}
void OnContinue(int) {
  g_continued = 1;
  WakeUp();
}
void OnFatal(int signal_number) {
  GiveTerminalBack();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}
void OnTerminate() {
  GiveTerminalBack();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}
void AtExit() { GiveTerminalBack(); }

void (*HandlerFor(int signal_number))(int) {
  for (int s : kEndSignals) {
    if (s == signal_number) return OnEndSignal;
  }
  for (int s : kFatalSignals) {
    if (s == signal_number) return OnFatal;
  }
  if (signal_number == SIGWINCH) return OnResize;
  if (signal_number == SIGTSTP) return OnStopRequest;
  return OnContinue;
}

}  // namespace

bool TerminalIo::Open(std::string& error) {
  if (open_) return true;
  if (!isatty(kIn) || !isatty(kOut)) {
    error = "the terminal front end needs a terminal on standard input and output";
    return false;
  }
  if (tcgetattr(kIn, &saved_) != 0) {
    error = "cannot read the terminal's modes";
    return false;
  }
  if (pipe2(g_wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = "cannot make a pipe for the signals";
    return false;
  }
  g_saved_modes = saved_;
  g_resized = 0;
  g_stop_request = 0;
  g_continued = 0;
  for (size_t i = 0; i < std::size(kHandled); ++i) {
    struct sigaction action {};
    action.sa_handler = HandlerFor(kHandled[i]);
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait wakes up and looks
    sigaction(kHandled[i], &action, &g_previous[i]);
  }
  g_previous_terminate = std::set_terminate(OnTerminate);
  static bool at_exit_registered = false;
  if (!at_exit_registered) at_exit_registered = std::atexit(AtExit) == 0;
  open_ = true;
  Enter();
  return true;
}

void TerminalIo::Close() {
  if (!open_) return;
  Leave();
  for (size_t i = 0; i < std::size(kHandled); ++i) sigaction(kHandled[i], &g_previous[i], nullptr);
  std::set_terminate(g_previous_terminate);
  for (int& fd : g_wake_pipe) {
    close(fd);
    fd = -1;
  }
  open_ = false;
}

void TerminalIo::Enter() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  // ISIG off: Ctrl-C and Ctrl-Z come as bytes and end or stop the run the orderly way.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(kIn, TCSANOW, &raw);
  g_terminal_taken = 1;
  WriteAll(kEnterScreen);
}

void TerminalIo::Leave() {
  // Keys still unread were meant for the game, not for the shell.
  tcflush(kIn, TCIFLUSH);
  GiveTerminalBack();
}

TerminalSize TerminalIo::Size() const {
  TerminalSize size;
  winsize ws{};
  if (ioctl(kOut, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size.columns = ws.ws_col;
    size.rows = ws.ws_row;
    if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
      size.cell_width = ws.ws_xpixel / ws.ws_col;
      size.cell_height = ws.ws_ypixel / ws.ws_row;
    }
  }
  return size;
}

void TerminalIo::Write(std::string_view bytes) { WriteAll(bytes); }

TerminalIo::Woken TerminalIo::Wait(int timeout_ms, std::string& input) {
  pollfd fds[2] = {{kIn, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}};
  int ready = poll(fds, 2, timeout_ms);
  if (ready < 0) return errno == EINTR ? Woken::kSignal : Woken::kTimeout;
  if (ready == 0) return Woken::kTimeout;
  Woken woken = Woken::kTimeout;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(g_wake_pipe[0], drain, sizeof drain) > 0) {
    }
    woken = Woken::kSignal;
  }
  if (fds[0].revents & POLLIN) {
    char buffer[kReadSize];
    ssize_t n = read(kIn, buffer, sizeof buffer);
    if (n > 0) {
      input.append(buffer, static_cast<size_t>(n));
      return Woken::kInput;
    }
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) return Woken::kGone;
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    return Woken::kGone;
  }
  return woken;
}

void TerminalIo::Ask(std::string_view query, int timeout_ms, std::string& input,
                     const std::function<bool(std::string& input)>& answered) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point give_up = Clock::now() + std::chrono::milliseconds(timeout_ms);
  WriteAll(query);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now()).count();
    if (left <= 0) return;
    Woken woken = Wait(static_cast<int>(left), input);
    if (woken == Woken::kInput && answered(input)) return;
    if (woken == Woken::kGone || machine::PendingSignal() != 0) return;
  }
}

namespace {
bool TakeFlag(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}
}  // namespace

bool TerminalIo::TakeResized() { return TakeFlag(g_resized); }
bool TerminalIo::TakeStopRequest() { return TakeFlag(g_stop_request); }
bool TerminalIo::TakeContinued() { return TakeFlag(g_continued); }

void TerminalIo::Suspend() {
  Leave();
  // SIGTSTP itself, with its default action, so the shell sees the stop it knows (and says
  // 148); its handler comes back when the shell continues us. A process the shell cannot
  // continue (in an orphaned process group) is not stopped: the kernel drops the signal.
  struct sigaction stop {}, ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t just_stop, before;
  sigemptyset(&just_stop);
  sigaddset(&just_stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &just_stop, &before);
  raise(SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  // Continued by the shell.
  g_continued = 0;
  Enter();
}

void TerminalIo::Reenter() { Enter(); }

}  // namespace frontend
