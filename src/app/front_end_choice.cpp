// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/front_end_choice.h"

#include <unistd.h>

#include <cstdlib>

#include "common/program_end.h"

#include "frontend/headless/headless.h"
#include "frontend/plain/plain.h"
#include "frontend/terminal/terminal.h"
#include "frontend/terminal/terminal_caps.h"
#include "frontend/window/window.h"

namespace app {
namespace {

// Turns the requested front end into a concrete name, then into an opened object. ChooseFrontEnd
// settles the name and parses any key script; OpenFrontEnd builds from that choice and, if an
// automatic window fails to open, settles a second name and builds again. The stages share one
// FrontEndChoice, which the fallback rewrites, so WhyTheRunEnded needs the choice as OpenFrontEnd
// left it.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // An empty value counts as unset: DISPLAY="" alone gives no window, but the loop still goes on
    // to WAYLAND_DISPLAY.
    if (value && *value) return true;
  }
  return false;
}

// Auto without a window: the terminal where both ends are one and it can address its
// cursor, plain text where it cannot, else headless.
void WithoutWindow(FrontEndChoice& choice) {
  choice.note.clear();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    choice.name = "headless";
    return;
  }
  const char* term = std::getenv("TERM");
  if (frontend::AddressesCursor(term)) {
    choice.name = "terminal";
    return;
  }
  choice.name = "plain";
  choice.note = std::string("TERM=") + term +
                " cannot move the cursor, so the game plays as plain lines of text (--frontend plain); "
                "--frontend terminal draws it on the whole screen all the same";
}

std::unique_ptr<frontend::FrontEnd> MakeNamed(FrontEndChoice& choice) {
  const std::string& name = choice.name;
  if (name == "terminal") return std::make_unique<frontend::TerminalFrontEnd>(choice.audio);
  if (name == "plain") return std::make_unique<frontend::PlainFrontEnd>(choice.audio);
  // The move gives the script away, so choice.keys must be filled again before another front end
  // is made from the same choice.
  if (name == "window") return std::make_unique<frontend::WindowFrontEnd>(choice.audio, std::move(choice.keys));
  if (name == "headless") {
    return std::make_unique<frontend::HeadlessFrontEnd>(choice.keys ? std::move(*choice.keys)
                                                                    : std::vector<frontend::ScriptKey>{});
  }
  return nullptr;
}

std::unique_ptr<frontend::FrontEnd> Make(FrontEndChoice& choice) {
  std::unique_ptr<frontend::FrontEnd> front_end = MakeNamed(choice);
  // Set before the caller runs Open, so the settings are already in place when the front end
  // starts.
  if (front_end) front_end->SetHostSettings(choice.host, choice.host_changed);
  return front_end;
}

}  // namespace

std::optional<FrontEndChoice> ChooseFrontEnd(const Options& options, std::string& error) {
  FrontEndChoice choice;
  choice.name = options.frontend;
  choice.automatic = options.frontend == "auto";
  choice.audio = options.audio;
  choice.keys_given = options.keys.has_value();
  // SDL2 is always in the build, so a display means the window.
  if (choice.automatic) {
    if (HasDisplay()) choice.name = "window";
    else WithoutWindow(choice);
  }
  // Tested on the resolved name, so it must follow the auto step. For terminal and plain the
  // script is not parsed here, and a malformed one is not refused.
  if (options.keys && choice.name != "terminal" && choice.name != "plain") {
    choice.keys = frontend::ParseKeyScript(*options.keys, error);
    if (!choice.keys) return std::nullopt;
  }
  return choice;
}

std::unique_ptr<frontend::FrontEnd> OpenFrontEnd(FrontEndChoice& choice, std::string& error) {
  // Read before WithoutWindow replaces the name. A window asked for by name never falls back.
  const bool may_fall_back = choice.automatic && choice.name == "window";
  std::optional<std::vector<frontend::ScriptKey>> keys = choice.keys;  // the fallback plays them too
  std::unique_ptr<frontend::FrontEnd> front_end = Make(choice);
  if (!front_end) {
    error = "the " + choice.name + " front end is not in this build";
    return nullptr;
  }
  if (front_end->Open(error)) return front_end;
  if (!may_fall_back) return nullptr;
  // Copied because the second Open reports through the same string.
  const std::string window_error = error;
  WithoutWindow(choice);
  choice.keys = std::move(keys);
  // WithoutWindow sets only names that MakeNamed knows, so this is not null. The failed window is
  // destroyed only after its replacement has been made.
  front_end = Make(choice);
  if (front_end->Open(error)) return front_end;
  // A bad setting is the one thing to mend; the window's trouble only hides it.
  if (choice.name != "terminal" || frontend::TerminalFrontEnd::PictureSettingError().empty()) {
    error = window_error + "; " + error;
  }
  return nullptr;
}

std::string WhyTheRunEnded(const FrontEndChoice& choice, int status) {
  // automatic stays true through the fallback, so a window that gave way to headless is explained
  // too; headless asked for by name is not.
  if (!choice.automatic || choice.name != "headless" || choice.keys_given || status != exit_status::kKeysUsedUp) {
    return "";
  }
  return "there is no terminal to play in (standard input and output are not both one) and no display for a "
         "window, so the game ran headless with no keys and stopped where it first waited for one; play it in "
         "a terminal (over ssh: ssh -t), as plain text with --frontend plain, or give its keys with --keys";
}

}  // namespace app
