// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser's front end: the game on a canvas of the page, as in the window. The text
// mode in the 8x16 code page 437 font, mode 13h through the DAC (the same frame the window
// draws), the keys from the page, the sound through Web Audio. Frames go out only when the
// screen changed, at most 70 a second, and a waiting game yields to the browser until a key
// or a timer is due. The page blinks the text cursor itself.
//
// The front-end keys (F5 save, F9 restore, F4 undo, from the keyboard or the page's
// buttons) go to the session on their way into the machine, as in the other front ends;
// their confirmation goes to the page, which shows it over the game for a moment.
//
// Beside the canvas, the page's live region for screen readers hears the plain front end's
// narrator: every line once as it is printed, the pictures, the animations and the sounds
// in words.
//
// On the virtual clock (the page's test interface) it plays the scripted keys exactly as the
// headless front end does, so the records match a headless run's; the canvas then shows the
// screen at every key the game waits for.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/frame.h"
#include "frontend/common/front_end.h"
#include "frontend/common/key_script.h"
#include "frontend/common/narrator.h"
#include "frontend/common/scripted_host.h"
#include "frontend/common/scripted_keys.h"
#include "frontend/web/page_calls.h"
#include "frontend/web/web_audio.h"
#include "frontend/web/web_keys.h"

namespace frontend {

class WebFrontEnd : public FrontEnd {
 public:
  // `keys`: scripted keys (the page's ?keys=), typed besides the player's own on the real
  // clock; the whole input on the virtual clock. `sound`: whether the card is heard.
  WebFrontEnd(bool virtual_clock, bool sound, std::optional<std::vector<ScriptKey>> keys);

  void Attach(machine::Machine& machine) override;
  void Stop() override;
  void PlayOut(machine::Machine& machine, machine::Micros limit) override;
  bool WantsRealClock() const override { return !headless_; }
  EventSink* Listener() override { return &narrator_; }
  Narration* Narrator() override { return &narrator_; }
  void SetDataFolder(const std::filesystem::path& folder) override;
  void PlayingBack(machine::Machine& machine, bool playing) override;
  // A playback is long work too: it gives the browser its turns.
  void BusyPlayingBack(machine::Machine& machine) override { tolvio2_page_busy(); }

  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;

 protected:
  // F11 is the page's own (full screen must be asked for in the key's handler); F6 to F8
  // and F12 come here, from the keyboard or the page's buttons.
  bool HasSound() const override { return sound_; }
  void SetGain(int percent) override;
  bool TakesScreenshots() const override { return !headless_; }
  std::optional<std::string> Screenshot(machine::Machine& machine, std::string& error) override;

 private:
  struct Shown {
    machine::VideoMode mode = machine::VideoMode::kText;
    uint64_t changes = 0;
    bool operator==(const Shown&) const = default;
  };
  struct Cursor {
    TextCursor place;
    uint32_t rgba = 0;
    bool operator==(const Cursor&) const = default;
  };

  void Busy(machine::Machine& machine) override;
  // The page's keys into the keyboard buffer (the session takes its own on the way).
  void TakeKeys();
  // A new confirmation to the page.
  void TellNotice();
  // The scripted keys that are due; true when one was pressed. Otherwise `wake` is brought
  // forward to the next one's time.
  bool PressScriptedKeys(machine::KeyWait keys, machine::Micros& wake);
  bool Dirty() const;
  void PresentIfDue();
  void Present();
  void TellCursor();
  void TellLineInput();

  std::optional<ScriptedHost> headless_;  // the virtual clock's input
  std::optional<ScriptedKeys> script_;    // scripted keys on the real clock
  bool sound_;
  WebAudio audio_;
  machine::Machine* machine_ = nullptr;
  PlainNarrator narrator_;

  Frame frame_;
  std::vector<uint32_t> rgba_;
  std::optional<Shown> shown_;
  Cursor cursor_told_;
  machine::Micros next_frame_ = 0;
  machine::Micros next_tick_ = 0;
  bool line_input_ = false;
  uint64_t notices_told_ = 0;
};

}  // namespace frontend
