// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal front end: the game in an ordinary terminal (xterm, GNOME Terminal,
// kitty, WezTerm, tmux, over ssh). The text screen in ANSI colours from the DAC, the
// pictures through libchafa, the keys from the raw terminal, the sound through SDL.
#include <memory>
#include <optional>
#include <string>

#include "frontend/common/charset.h"
#include "frontend/common/front_end.h"
#include "frontend/common/key_decoder.h"
#include "frontend/common/sdl_audio.h"
#include "frontend/terminal/cell_renderer.h"
#include "frontend/terminal/picture_drawer.h"
#include "frontend/terminal/picture_words.h"
#include "frontend/terminal/terminal_io.h"

namespace frontend {

class TerminalFrontEnd : public FrontEnd {
 public:
  // `audio` as --audio gives it: auto (the host's device), none, or wav:FILE (set by main).
  explicit TerminalFrontEnd(std::string audio);
  ~TerminalFrontEnd() override;

  // TOLVIO2_PICTURES's value when it names no way of drawing, with the message; else "".
  static std::string PictureSettingError();

  bool Open(std::string& error) override;
  EventSink* Listener() override { return &picture_watch_; }
  void SetDataFolder(const std::filesystem::path& folder) override;
  void Attach(machine::Machine& machine) override;
  void Stop() override;
  void PlayOut(machine::Machine& machine, machine::Micros limit) override;
  bool WantsRealClock() const override { return true; }

  void Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) override;
  void Poll(machine::Machine& machine) override;

 protected:
  bool HasSound() const override { return audio_ != nullptr; }
  void SetGain(int percent) override;
  bool TakesScreenshots() const override { return true; }

 private:
  struct CursorState {
    bool visible = false;
    int row = 0, col = 0;
    bool operator==(const CursorState&) const = default;
  };

  // Which picture the frame buffer holds, for its words: the one just loaded, until the
  // mode changes or an animation draws.
  class PictureWatch : public EventSink {
   public:
    void Event(std::string_view text) override;
    void FrameDrawn() override { picture_.clear(); }
    const std::string& Picture() const { return picture_; }

   private:
    std::string picture_;
  };

  // Between waits (a palette fade runs on ports alone): input and frames now and then.
  void Busy(machine::Machine& machine) override;
  void ReadWaitingInput();
  void BringInput(std::string_view bytes);
  void Deliver();
  void LookAtSignals();
  void Suspend();
  void Relayout();
  bool TooSmall() const;
  CursorState GameCursor() const;
  bool Dirty() const;
  void Present();
  void DrawNotice(std::string& out);
  // The front-end keys' confirmation, on the screen's last row over the game.
  void DrawConfirmation(std::string& out);
  void PumpAudio();

  std::string audio_choice_;
  machine::Machine* machine_ = nullptr;
  Charset charset_;
  PictureWatch picture_watch_;
  PictureWords words_;
  TerminalIo io_;
  KeyDecoder decoder_;
  std::optional<CellRenderer> cells_;
  std::optional<PictureDrawer> picture_;
  std::unique_ptr<SdlAudio> audio_;
  TerminalSize size_;
  bool started_ = false;
  std::string picture_note_;  // for standard error once the terminal is given back
  std::string typed_early_;   // keys typed while the terminal was asked what it shows

  // What the terminal shows.
  bool redraw_all_ = true;
  bool notice_shown_ = false;
  std::string confirmation_shown_;
  bool picture_shown_ = false;
  std::optional<machine::VideoMode> shown_mode_;
  uint64_t shown_changes_ = 0;
  CursorState shown_cursor_;

  machine::Micros next_frame_ = 0;
  machine::Micros next_tick_ = 0;
  machine::Micros esc_deadline_ = 0;
  machine::Micros audio_wants_ = machine::kForever;
};

}  // namespace frontend
