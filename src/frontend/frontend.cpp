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
  if (name == "terminal") return std::make_unique<TerminalFrontEnd>(options.audio);
  if (name == "plain") return std::make_unique<PlainFrontEnd>(options.audio);
  std::optional<std::vector<ScriptKey>> keys;
  if (options.keys) {
    keys = ParseKeyScript(*options.keys, error);
    if (!keys) return nullptr;
  }
  if (name == "window") return std::make_unique<WindowFrontEnd>(options.audio, std::move(keys));
  if (name == "headless") return std::make_unique<HeadlessHost>(keys ? std::move(*keys) : std::vector<ScriptKey>{});
  error = "the " + name + " front end is not in this build";
  return nullptr;
}

}  // namespace frontend
