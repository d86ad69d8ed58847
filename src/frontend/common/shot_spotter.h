// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the moments worth a picture in what the layers report, and tells them on as
// Screenshot events: a picture once its palette has been written whole after its memory
// image, and an animation's first frame that shows something and its last, as the player
// leaves mode 13h. The records take the shots (--screenshots) and the plain front end
// tells the pictures in words; neither the game nor the programs ask for them.
#include <string>

#include "common/events.h"

namespace frontend {

class ShotSpotter : public EventSink {
 public:
  // Every report goes on to `next`, the shots among them.
  explicit ShotSpotter(EventSink& next) : next_(next) {}

  void Event(std::string_view text) override;
  void ScreenAboutToChange() override;
  void PortAccess(bool is_out, uint16_t port, uint8_t value) override;
  void FrameDrawn() override;
  void Screenshot(std::string_view label) override { next_.Screenshot(label); }
  bool ScreenshotIfShowing(std::string_view label) override { return next_.ScreenshotIfShowing(label); }
  void Printed(int row, int col, uint8_t character, uint8_t attribute) override;
  void LineBreak() override { next_.LineBreak(); }
  void CursorPut(int row, int col) override { next_.CursorPut(row, col); }
  void KeyTaken() override { next_.KeyTaken(); }
  void Awaits(Awaited what, std::string_view keys) override { next_.Awaits(what, keys); }
  void KeyThrownAway() override { next_.KeyThrownAway(); }

 private:
  enum class Animation { kNone, kStarting, kPlaying };

  EventSink& next_;
  // A picture loaded, its palette still to come: its name, and the palette's bytes so far.
  std::string picture_;
  int palette_bytes_ = -1;  // -1: its first byte is not due yet
  // "play NAME.ANM" was run; once it set mode 13h, its frames are on the screen.
  Animation animation_ = Animation::kNone;
  std::string animation_name_;
  bool first_frame_taken_ = false;
};

}  // namespace frontend
