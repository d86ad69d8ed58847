// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/events.h"

#include <algorithm>

// Passes each report to the added sinks in turn, and supplies one shared sink that ignores
// everything. Screenshots alone need memory: took_ records which sink has taken which label, from
// the first successful ScreenshotIfShowing until all have it or Screenshot closes the label.
EventSink& NoEvents() {
  static EventSink none;
  return none;
}

void EventFanOut::Event(std::string_view text) {
  for (EventSink* s : sinks_) s->Event(text);
}

void EventFanOut::ScreenAboutToChange() {
  for (EventSink* s : sinks_) s->ScreenAboutToChange();
}

void EventFanOut::PortAccess(bool is_out, uint16_t port, uint8_t value) {
  for (EventSink* s : sinks_) s->PortAccess(is_out, port, value);
}

void EventFanOut::FrameDrawn() {
  for (EventSink* s : sinks_) s->FrameDrawn();
}

bool EventFanOut::Took(const EventSink* sink, std::string_view label) const {
  return std::any_of(took_.begin(), took_.end(), [&](const auto& shot) { return shot.first == sink && shot.second == label; });
}

void EventFanOut::ForgetShots(std::string_view label) {
  std::erase_if(took_, [&](const auto& shot) { return shot.second == label; });
}

// Gives the shot to the sinks that have not taken this label yet, then forgets the label so that
// it can be used again.
void EventFanOut::Screenshot(std::string_view label) {
  for (EventSink* s : sinks_) {
    if (!Took(s, label)) s->Screenshot(label);
  }
  ForgetShots(label);
}

// Can be called frame after frame: if A takes the first frame and B refuses, the result is false
// and the next call asks B alone. With no sinks it is true at once.
bool EventFanOut::ScreenshotIfShowing(std::string_view label) {
  bool all = true;
  for (EventSink* s : sinks_) {
    if (Took(s, label)) continue;
    if (s->ScreenshotIfShowing(label)) {
      took_.emplace_back(s, std::string(label));
    } else {
      all = false;
    }
  }
  if (all) ForgetShots(label);
  return all;
}

void EventFanOut::Printed(int row, int col, uint8_t character, uint8_t attribute) {
  for (EventSink* s : sinks_) s->Printed(row, col, character, attribute);
}

void EventFanOut::LineBreak() {
  for (EventSink* s : sinks_) s->LineBreak();
}

void EventFanOut::CursorPut(int row, int col) {
  for (EventSink* s : sinks_) s->CursorPut(row, col);
}

void EventFanOut::KeyTaken() {
  for (EventSink* s : sinks_) s->KeyTaken();
}

void EventFanOut::Awaits(Awaited what, std::string_view keys) {
  for (EventSink* s : sinks_) s->Awaits(what, keys);
}

void EventFanOut::KeyThrownAway() {
  for (EventSink* s : sinks_) s->KeyThrownAway();
}
