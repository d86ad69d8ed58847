#include "frontend/frontend.h"

#include <unistd.h>

#include <cstdlib>

#include "frontend/headless/headless.h"
#include "frontend/plain/plain.h"
#include "frontend/sdl_audio.h"
#include "frontend/terminal/terminal.h"
#include "frontend/window/window.h"

namespace frontend {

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
