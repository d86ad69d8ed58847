#pragma once
// What the layers report for the records (--transcript, --screens, --trace-ports).
// The machine and DOS call it; the front end's recorder listens.
#include <cstdint>
#include <string_view>

class EventSink {
 public:
  virtual ~EventSink() = default;
  // A line of the transcript: "mode vga256", "command REN a b", "open menu.pal", "picture menu.kuv".
  virtual void Event(std::string_view text) {}
  // The text screen is about to be cleared, or the video mode is about to change.
  virtual void ScreenAboutToChange() {}
  virtual void PortAccess(bool is_out, uint16_t port, uint8_t value) {}
  // A picture or an animation frame is worth a screenshot (label names it).
  virtual void Screenshot(std::string_view label) {}
  // The same, but only when the screen shows something more than black and a few dots (an
  // animation fading in); says whether the shot was taken.
  virtual bool ScreenshotIfShowing(std::string_view label) { return false; }
};

// The sink that listens to nothing, so callers never test for null.
EventSink& NoEvents();
