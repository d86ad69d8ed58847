// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/front_end_choice.h"

#include <unistd.h>

#include <cstdlib>

#include "frontend/headless/headless.h"
#include "frontend/plain/plain.h"
#include "frontend/terminal/terminal.h"
#include "frontend/window/window.h"

namespace app {
namespace {

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

std::string WithoutWindow() {
  bool on_terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  return on_terminal ? "terminal" : "headless";
}

std::unique_ptr<frontend::FrontEnd> MakeNamed(FrontEndChoice& choice) {
  const std::string& name = choice.name;
  if (name == "terminal") return std::make_unique<frontend::TerminalFrontEnd>(choice.audio);
  if (name == "plain") return std::make_unique<frontend::PlainFrontEnd>(choice.audio);
  if (name == "window") return std::make_unique<frontend::WindowFrontEnd>(choice.audio, std::move(choice.keys));
  if (name == "headless") {
    return std::make_unique<frontend::HeadlessFrontEnd>(choice.keys ? std::move(*choice.keys)
                                                                    : std::vector<frontend::ScriptKey>{});
  }
  return nullptr;
}

std::unique_ptr<frontend::FrontEnd> Make(FrontEndChoice& choice) {
  std::unique_ptr<frontend::FrontEnd> front_end = MakeNamed(choice);
  if (front_end) front_end->SetHostSettings(choice.host, choice.host_changed);
  return front_end;
}

}  // namespace

std::optional<FrontEndChoice> ChooseFrontEnd(const Options& options, std::string& error) {
  FrontEndChoice choice{options.frontend, options.frontend == "auto", options.audio, std::nullopt};
  // SDL2 is always in the build, so a display means the window.
  if (choice.automatic) choice.name = HasDisplay() ? "window" : WithoutWindow();
  if (options.keys && choice.name != "terminal" && choice.name != "plain") {
    choice.keys = frontend::ParseKeyScript(*options.keys, error);
    if (!choice.keys) return std::nullopt;
  }
  return choice;
}

std::unique_ptr<frontend::FrontEnd> OpenFrontEnd(FrontEndChoice choice, std::string& error) {
  const bool may_fall_back = choice.automatic && choice.name == "window";
  std::optional<std::vector<frontend::ScriptKey>> keys = choice.keys;  // the fallback plays them too
  std::unique_ptr<frontend::FrontEnd> front_end = Make(choice);
  if (!front_end) {
    error = "the " + choice.name + " front end is not in this build";
    return nullptr;
  }
  if (front_end->Open(error)) return front_end;
  if (!may_fall_back) return nullptr;
  const std::string window_error = error;
  choice.name = WithoutWindow();
  choice.keys = std::move(keys);
  front_end = Make(choice);
  if (front_end->Open(error)) return front_end;
  error = window_error + "; " + error;
  return nullptr;
}

}  // namespace app
