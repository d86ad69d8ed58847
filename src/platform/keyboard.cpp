// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Key input as the console run time offers it: INKEY$, SLEEP and INPUT.
#include <algorithm>
#include <string>

#include "common/cp437.h"
#include "common/events.h"
#include "machine/machine.h"
#include "platform/console_state.h"
#include "platform/line_item.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace platform {
namespace {

machine::Machine& M() { return *Attached().machine; }

// The line editor of INPUT: echo, Backspace, Esc clears; extended keys do nothing.
// The line stays on the row it started on.
std::string EditLine() {
  machine::Vga& vga = M().vga;
  std::string line;
  vga.cursor_visible = true;
  vga.Touch();
  for (;;) {
    machine::Key key = M().ReadKey();
    if (key.character == machine::kCharEnter) break;
    if (key.character == machine::kCharBackspace || key.character == machine::kCharEsc) {
      size_t drop = key.character == machine::kCharEsc ? line.size() : std::min<size_t>(1, line.size());
      if (drop == 0) {
        M().DropKey();
        continue;
      }
      for (size_t i = 0; i < drop; ++i) {
        line.pop_back();
        --vga.cursor_col;
        PutByte(' ');
        --vga.cursor_col;
      }
      vga.Touch();
      continue;
    }
    // Extended keys, Tab and the other control keys do nothing; nor does a key beyond the
    // end of the row, as a keyboard's line ends where its buffer does.
    if (key.character < 32 || vga.cursor_col >= vga.Columns() - 1) {
      M().DropKey();
      continue;
    }
    line.push_back(static_cast<char>(key.character));
    PutByte(key.character);
  }
  vga.cursor_visible = false;
  PutLineBreak();
  return line;
}

}  // namespace

std::string InKey() {
  std::optional<machine::Key> key = M().ReadKeyNoWait();
  return key ? key->Text() : std::string();
}

bool TakeKey(std::string_view key) { return M().TakeKey(key); }

std::string WaitKey(std::initializer_list<std::string_view> takes) {
  std::string keys;
  for (std::string_view key : takes) keys += key;
  M().Events().Awaits(takes.size() == 0 ? Awaited::kAnyKey : Awaited::kKeys, keys);
  std::string key = M().ReadKey().Text();
  if (takes.size() != 0 && std::find(takes.begin(), takes.end(), key) == takes.end()) M().Events().KeyThrownAway();
  return key;
}

void DropKey() { M().DropKey(); }

void Pause(int seconds) {
  // Only a key pressed meanwhile ends it: one typed earlier stays waiting for its read.
  machine::Machine& m = M();
  if (seconds <= 0) {
    m.Events().Awaits(Awaited::kAnyKey, "");
    m.WaitUntil(machine::kForever, machine::KeyWait::kRequired);
  } else {
    m.WaitUntil(m.clock.Now() + seconds * machine::kMicrosPerSecond, machine::KeyWait::kPress);
  }
}

std::string ReadLine(std::string_view prompt) {
  for (;;) {
    PrintNoBreak(prompt);
    M().Events().Awaits(Awaited::kLine, "");
    std::optional<std::string> item = ParseLineItem(EditLine());
    if (item) return cp437::ToUtf8(*item);
    Print("Redo from start");
  }
}

}  // namespace platform
