// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window front end: the game in a window of its own, as on a DOS machine. The text
// mode in the 8x16 code page 437 font, mode 13h pixel for pixel, both at 4:3 (by whole
// pixels, then one smooth step); the keys from SDL; the sound through SDL audio. Frames
// go out only when the screen changed, at most 70 a second, and a waiting game sleeps
// in SDL's wait.
// When the program has ended, the window stays on its last screen, as the DOS screen
// did, until a key, a click or the window's closing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/common/frame.h"
#include "frontend/common/front_end.h"
#include "frontend/common/key_script.h"
#include "frontend/common/scripted_keys.h"
#include "frontend/common/sdl_audio.h"
#include "frontend/window/window_view.h"
#include "frontend/window/window_wake.h"

namespace frontend {

class WindowFrontEnd : public FrontEnd {
 public:
  // `audio` as --audio gives it: auto (the host's device), none, or wav:FILE (set by
  // main). `keys`: scripted keys typed as the headless front end types them, besides
  // what the player types.
  WindowFrontEnd(std::string audio, std::optional<std::vector<ScriptKey>> keys);
  ~WindowFrontEnd() override;

  bool Open(std::string& error) override;
  void Attach(machine::Machine& machine) override;
  // Closes the window, unless the final screen is to stay: not after a signal or the
  // window's closing, nor once a --keys script has been used up (a scripted run ends by
  // itself; a script's keys left over answer the final screen). PlayOut then holds it.
  void Stop() override;
  // Holds the final screen, if Stop left it, while the card plays on; closes the window;
  // then lets the card finish.
  void PlayOut(machine::Machine& machine, machine::Micros limit) override;
  bool WantsRealClock() const override { return true; }

  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;

 protected:
  bool HasSound() const override { return audio_ != nullptr; }
  void SetGain(int percent) override;
  bool HasFullScreen() const override { return true; }
  void ToggleFullScreen() override;
  bool TakesScreenshots() const override { return true; }

 public:
  // Tests set TOLVIO2_WINDOW_SHOTS to a folder: each new screen the program waits for a
  // key at goes there as NNN.png (the VGA's picture) and NNN-window.png (the window).
  static constexpr const char* kShotsVariable = "TOLVIO2_WINDOW_SHOTS";

 private:
  struct Shown {
    machine::VideoMode mode = machine::VideoMode::kText;
    uint64_t changes = 0;
    TextCursor cursor;
    std::string confirmation;  // the front-end keys' line over the game
    bool operator==(const Shown&) const = default;
  };

  void Close();
  void Busy(machine::Machine& machine) override;
  void TakeEvents();
  void Handle(const SDL_Event& event);
  // Presses the scripted keys due now; else brings `wake` forward to the next one.
  bool PressScriptedKeys(machine::KeyWait keys, machine::Micros& wake);
  void NoteWindowEvent(const SDL_Event& event);
  void HoldFinalScreen(machine::Machine& machine);
  bool AnswersFinalScreen(const SDL_Event& event);
  TextCursor GameCursor() const;
  machine::Micros NextCursorBlink() const;
  bool Dirty() const;
  void Present();
  void Shoot();
  void PumpAudio();

  std::string audio_choice_;
  std::optional<ScriptedKeys> script_;
  machine::Machine* machine_ = nullptr;
  WindowView view_;
  SignalWake wake_;
  std::unique_ptr<SdlAudio> audio_;
  Uint32 wake_event_ = 0;
  bool started_ = false;
  bool closed_ = false;   // the player closed the window
  bool no_sound_device_told_ = false;  // --audio auto found none: said once at the end
  bool holding_ = false;  // the program has ended; the window shows its last screen

  Frame frame_;
  std::optional<Shown> shown_;  // none: the window must be drawn afresh
  bool redraw_ = false;          // uncovered or resized: the same frame again
  machine::Micros next_frame_ = 0;
  machine::Micros next_tick_ = 0;
  machine::Micros audio_wants_ = machine::kForever;

  std::filesystem::path shots_;
  int shot_count_ = 0;
  std::optional<Shown> shot_of_;
};

}  // namespace frontend
