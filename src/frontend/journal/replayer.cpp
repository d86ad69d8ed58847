// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/replayer.h"

#include <algorithm>

#include "common/confirmations.h"
#include "frontend/journal/restart.h"

namespace frontend {
namespace {

using Kind = JournalEvent::Kind;

std::string KeyName(machine::Key key) {
  char text[16];
  std::snprintf(text, sizeof text, "%02x %02x", key.character, key.scan);
  return text;
}

bool IsPress(const JournalEvent* e) { return e && (e->kind == Kind::kKey || e->kind == Kind::kDrops); }

}  // namespace

Replayer::Replayer(Journal journal, JournalWriter& writer, std::function<void(machine::Machine&)> hand_over)
    : journal_(std::move(journal)), writer_(writer), hand_over_(std::move(hand_over)) {
  std::vector<JournalEvent>& events = journal_.events;
  // A final stop or end is taken off, so that running out of events means nothing is left to press
  // or check. The stop is kept aside, because HandOverIfDone still has to play on to its step and
  // time.
  if (!events.empty() && events.back().kind == Kind::kStop) {
    stop_ = events.back();
    events.pop_back();
  } else if (!events.empty() && events.back().kind == Kind::kEnd) {
    events.pop_back();  // the game ends there by itself
  }
}

void Replayer::Begin(machine::Machine& machine) {
  machine.SetHost(*this);
  machine.SetInputTap(this);
}

const JournalEvent* Replayer::Next() const {
  return next_ < journal_.events.size() ? &journal_.events[next_] : nullptr;
}

// Works through the presses at the front of the journal and halts at the first event of another
// kind or step, so no key overtakes a take or a reading of the time. With keys at 100 and 300 and
// the clock at 200, just the first is pressed; with `whole_step`, both are.
bool Replayer::PressDue(machine::Machine& machine, bool whole_step) {
  bool pressed = false;
  for (const JournalEvent* e = Next(); IsPress(e) && e->step == machine.KeyboardStep(); e = Next()) {
    if (!whole_step && e->at > machine.clock.Now()) break;
    ++next_;
    pressed = true;
    // Keys the full buffer dropped are dropped again, whichever they were.
    const uint64_t presses = e->kind == Kind::kDrops ? e->count : 1;
    for (uint64_t i = 0; i < presses; ++i) {
      if (machine.PressKey(e->key) != e->entered) {
        Diverged(machine, e, e->entered ? "found the keyboard buffer full" : "had room in the keyboard buffer");
      }
    }
  }
  return pressed;
}

bool Replayer::PassThrown(machine::Machine& machine, machine::KeyWait keys) {
  const JournalEvent* e = Next();
  if (!e || e->kind != Kind::kThrown || e->step != machine.KeyboardStep()) return false;
  // They came and went in a key read's wait, the buffer empty before and after: nothing of
  // the program's but its step moved on.
  if (keys != machine::KeyWait::kRequired || !machine.InReadWait() || !machine.keyboard.Empty()) {
    Diverged(machine, e, "did not wait for a key at step " + std::to_string(machine.KeyboardStep()));
  }
  if (ScreenDigest(machine) != e->screen) Diverged(machine, e, "showed another screen while it waited for a key");
  ++next_;
  machine.SkipSteps(e->steps);
  writer_.Thrown(machine, *e);
  return true;
}

// Stays true once handed over. A stop at step 40, time 9000 holds it back through step 39, and in
// step 40 until the clock reads 9000. If step 40 ends sooner, `step_ending` lets it go, since that
// time can no longer come within the step.
bool Replayer::HandOverIfDone(machine::Machine& machine, bool step_ending) {
  if (handed_over_) return true;
  if (Next()) return false;
  if (stop_ && stop_->step == machine.KeyboardStep() && !step_ending && machine.clock.Now() < stop_->at) return false;
  if (stop_ && stop_->step > machine.KeyboardStep()) return false;
  // Set before the call, so that anything in hand_over_ that comes back here finds it done and the
  // function runs once.
  handed_over_ = true;
  hand_over_(machine);
  return true;
}

void Replayer::Idle(machine::Machine& machine, machine::Micros deadline, machine::KeyWait keys) {
  if (busy_) busy_(machine);
  if (PassThrown(machine, keys)) {
    HandOverIfDone(machine);
    return;
  }
  // A key pressed may end the wait: the machine looks before time goes on.
  bool pressed = PressDue(machine, false);
  if (HandOverIfDone(machine) || pressed) return;  // handed over: the wait goes on with the next host
  machine::Micros until = deadline;
  const JournalEvent* next = Next();
  // Time goes no further than the next press or the stop: with a deadline of 500 and a key at 300
  // the clock moves to 300, and the next call presses the key.
  if (IsPress(next) && next->step == machine.KeyboardStep()) until = std::min(until, next->at);
  if (!next && stop_ && stop_->step == machine.KeyboardStep()) until = std::min(until, stop_->at);
  // No deadline and nothing due in this step would be a wait without end. With no event left there
  // must be a stop, or HandOverIfDone would have returned true above, so stop_ can be
  // dereferenced.
  if (until == machine::kForever) {
    Diverged(machine, next ? next : &*stop_, "waits for a key at step " + std::to_string(machine.KeyboardStep()));
  }
  machine.clock.AdvanceTo(until);
}

// hand_over_ must have set another host by the time it returns: were this object still the current
// one, the call below would come back here without end.
void Replayer::Poll(machine::Machine& machine) {
  PressDue(machine, false);
  // Handed over: the new host brings this read its key.
  if (HandOverIfDone(machine)) machine.CurrentHost()->Poll(machine);
}

void Replayer::Busy(machine::Machine& machine) {
  if (busy_) busy_(machine);
  const JournalEvent* next = Next();
  if (IsPress(next) && next->step == machine.KeyboardStep() && next->at <= machine.clock.Now()) {
    PressDue(machine, false);
  }
  if (!Next()) HandOverIfDone(machine);
}

void Replayer::KeyPressed(machine::Machine& machine, machine::Key key, bool entered) {
  writer_.KeyPressed(machine, key, entered);
}

void Replayer::KeyTaken(machine::Machine& machine, machine::Key key, machine::TakenBy how) {
  // Recorded first, since the checks below leave by an exception when they fail.
  writer_.KeyTaken(machine, key, how);
  // Past the journal's last event there is nothing to check against.
  const JournalEvent* e = Next();
  if (!e) return;
  if (e->kind != Kind::kTake || e->step != machine.KeyboardStep() || e->key.character != key.character ||
      e->key.scan != key.scan || e->how != how) {
    Diverged(machine, e, "took the key " + KeyName(key) + " at step " + std::to_string(machine.KeyboardStep()));
  }
  if (e->screen != ScreenDigest(machine)) {
    Diverged(machine, e, "showed another screen when it took the key " + KeyName(key));
  }
  ++next_;
  HandOverIfDone(machine);
}

machine::Micros Replayer::TimeOfDay(machine::Machine& machine, machine::Micros host) {
  PressDue(machine, true);  // the keys that came before the reading in this step
  machine::Micros value = host;
  // The journal's reading replaces the host's. With no event left, as when just the stop is still
  // to be reached, the host's value goes through.
  if (const JournalEvent* e = Next()) {
    if (e->kind != Kind::kTime || e->step != machine.KeyboardStep()) {
      Diverged(machine, e, "read the time of day at step " + std::to_string(machine.KeyboardStep()));
    }
    value = e->time_of_day;
    ++next_;
  }
  writer_.TimeOfDay(machine, value);
  HandOverIfDone(machine);
  return value;
}

void Replayer::StepEnding(machine::Machine& machine) {
  writer_.StepEnding(machine);
  if (handed_over_) return;
  PressDue(machine, true);
  if (HandOverIfDone(machine, true)) return;
  const JournalEvent* next = Next();
  // Takes and readings move next_ on themselves and the presses were just made, so an event still
  // open for this step is one the program passed by.
  if (next && next->step <= machine.KeyboardStep()) {
    Diverged(machine, next, "went on past step " + std::to_string(machine.KeyboardStep()));
  }
}

void Replayer::Diverged(const machine::Machine& machine, const JournalEvent* expected, const std::string& what) {
  int line = expected ? expected->line : static_cast<int>(journal_.lines.size()) + 1;
  std::string body = line - 1 < static_cast<int>(journal_.lines.size()) ? journal_.lines[line - 1] : "its end";
  Playback cut{journal_.Before(line), {}, {}};
  // The stop and the end were taken off at the start; the cut journal has neither.
  cut.message = "the journal does not match this run at line " + std::to_string(line) + " (\"" + body +
                "\"): the program " + what + "; it was played up to line " + std::to_string(line - 1);
  cut.notice = texts::Confirm(texts::Confirmation::kReplayDiverged, std::to_string(line));
  throw RestartRun{std::move(cut)};
}

}  // namespace frontend
