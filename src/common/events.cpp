#include "common/events.h"

EventSink& NoEvents() {
  static EventSink none;
  return none;
}
