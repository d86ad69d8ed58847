// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the layers report for the records (--transcript, --screens, --trace-ports) and for
// the front ends that tell the game in words. The machine, DOS and the platform call it;
// the front end's recorder listens, and the plain front end's narrator.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the program waits for as it begins to wait for the player (a timed pause is no such
// wait): the front ends that tell the game in words say it.
enum class Awaited {
  kKeys,    // one of the keys named, each a character ("1234"; "\r" is Enter); the rest it throws away
  kLine,    // a typed line, ended by Enter
  kAnyKey,  // any key at all
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  // A line of the transcript: "mode vga256", "command REN a b", "open menu.pal", "picture menu.kuv".
  virtual void Event(std::string_view text) {}
  // The text screen is about to be cleared, or the video mode is about to change.
  virtual void ScreenAboutToChange() {}
  virtual void PortAccess(bool is_out, uint16_t port, uint8_t value) {}
  // The program drew a frame into the mode-13h frame buffer (the animation player does, a
  // frame at a time).
  virtual void FrameDrawn() {}
  // A picture or an animation frame is worth a screenshot. The label is the picture's
  // name ("menu"), or an animation's name and "-first" or "-last" for its first and last frame.
  virtual void Screenshot(std::string_view label) {}
  // The same, but only when the screen shows something more than black and a few dots (an
  // animation fading in); says whether the shot was taken.
  virtual bool ScreenshotIfShowing(std::string_view label) { return false; }

  // What the console prints, as it prints it; rows and columns count from 0.
  // One character cell written at the cursor (code page 437, attribute as in video memory).
  virtual void Printed(int row, int col, uint8_t character, uint8_t attribute) {}
  // A line break: the cursor went to the start of the next row (at the bottom, the screen
  // scrolled). A row filled to its end wraps without one.
  virtual void LineBreak() {}
  // LOCATE put the cursor at row, col.
  virtual void CursorPut(int row, int col) {}
  // The program took a key from the keyboard buffer: it has had the player's answer to
  // what is on the screen.
  virtual void KeyTaken() {}
  // The program begins to wait for the player: for one of `keys` (kKeys), a line or any key.
  virtual void Awaits(Awaited what, std::string_view keys) {}
  // The key just taken was not one the program waits for: it was thrown away.
  virtual void KeyThrownAway() {}
};

// The sink that listens to nothing, so callers never test for null.
EventSink& NoEvents();

// Hands every report on to several sinks, in the order they were added. Each sink sees
// the shots as if it were alone: one that took a showing frame is not asked again under
// that label, nor given the caller's fallback shot.
class EventFanOut : public EventSink {
 public:
  void Add(EventSink& sink) { sinks_.push_back(&sink); }

  void Event(std::string_view text) override;
  void ScreenAboutToChange() override;
  void PortAccess(bool is_out, uint16_t port, uint8_t value) override;
  void FrameDrawn() override;
  void Screenshot(std::string_view label) override;
  // True once every sink has taken it.
  bool ScreenshotIfShowing(std::string_view label) override;
  void Printed(int row, int col, uint8_t character, uint8_t attribute) override;
  void LineBreak() override;
  void CursorPut(int row, int col) override;
  void KeyTaken() override;
  void Awaits(Awaited what, std::string_view keys) override;
  void KeyThrownAway() override;

 private:
  bool Took(const EventSink* sink, std::string_view label) const;
  void ForgetShots(std::string_view label);

  std::vector<EventSink*> sinks_;
  std::vector<std::pair<const EventSink*, std::string>> took_;  // showing frames taken, by label
};
