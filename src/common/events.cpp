#include "common/events.h"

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

void EventFanOut::Screenshot(std::string_view label) {
  for (EventSink* s : sinks_) s->Screenshot(label);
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
