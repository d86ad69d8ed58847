#include "frontend/frontend.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/headless/headless.h"
#include "frontend/plain/plain.h"
#include "frontend/sdl_audio.h"
#include "frontend/session.h"
#include "frontend/terminal/terminal.h"
#include "frontend/window/window.h"

namespace frontend {

void FrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) {
  // A run cut short by a signal ends at once, as the terminal's does.
  if (!machine.blaster.Playing() || machine::PendingSignal() != 0) return;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), machine.clock.Now() + limit);
  machine.clock.AdvanceTo(until);
  machine.blaster.Advance(machine.clock.Now());
}

void FrontEnd::PlayOutThrough(machine::Machine& machine, SdlAudio* audio, std::string_view audio_choice,
                              machine::Micros limit, bool cut_short) {
  if (audio) {
    // The farewell after game over plays on; a run ended from outside ends at once.
    if (!cut_short && machine::PendingSignal() == 0) PlayCardOut(machine, *audio, limit);
    machine.blaster.SetAudioSink(nullptr);
    audio->Close();
    return;
  }
  // A wave file gets the whole sound; with no device there is nothing to wait for.
  if (audio_choice.starts_with("wav:")) FrontEnd::PlayOut(machine, limit);
}

bool FrontEnd::ClaimKey(machine::Machine& machine, machine::Key key) {
  return session_ != nullptr && session_->ClaimKey(machine, key);
}

std::string FrontEnd::Notice() const { return session_ ? session_->Notice() : std::string(); }

uint64_t FrontEnd::NoticeNumber() const { return session_ ? session_->NoticeNumber() : 0; }

int FrontEnd::NoticeTimeoutMs() const { return session_ ? session_->NoticeMillisecondsLeft() : -1; }

int FrontEnd::UntilNoticeChanges(int timeout_ms) const {
  int notice = NoticeTimeoutMs();
  if (notice < 0) return timeout_ms;
  return timeout_ms < 0 ? notice : std::min(timeout_ms, notice);
}

namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::string AutoFrontEnd(bool window_allowed) {
  // SDL2 is always in the build, so a display means the window.
  if (window_allowed && HasDisplay()) return "window";
  bool on_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  if (on_terminal) return "terminal";
  return "headless";
}

}  // namespace

std::unique_ptr<FrontEnd> MakeFrontEnd(const Options& options, std::string& error, bool window_allowed) {
  std::string name = options.frontend;
  if (name == "auto") name = AutoFrontEnd(window_allowed);
  std::optional<std::vector<ScriptKey>> keys;
  if (options.keys && name != "terminal" && name != "plain") {
    keys = ParseKeyScript(*options.keys, error);
    if (!keys) return nullptr;
  }
  std::unique_ptr<FrontEnd> front_end;
  if (name == "terminal") front_end = std::make_unique<TerminalFrontEnd>(options.audio);
  if (name == "plain") front_end = std::make_unique<PlainFrontEnd>(options.audio);
  if (name == "window") front_end = std::make_unique<WindowFrontEnd>(options.audio, std::move(keys));
  if (name == "headless") front_end = std::make_unique<HeadlessHost>(keys ? std::move(*keys) : std::vector<ScriptKey>{});
  if (!front_end) {
    error = "the " + name + " front end is not in this build";
    return nullptr;
  }
  // A person plays on these: the game they leave can be resumed.
  front_end->keeps_current_game_ = name != "headless";
  return front_end;
}

}  // namespace frontend
