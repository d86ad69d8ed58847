// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/journal_writer.h"

#include <algorithm>
#include <deque>

namespace frontend {
namespace {

using Kind = JournalEvent::Kind;

JournalEvent StopAt(const machine::Machine& machine) {
  JournalEvent stop;
  stop.kind = Kind::kStop;
  stop.at = machine.clock.Now();
  stop.step = machine.KeyboardStep();
  return stop;
}

// How many key presses an event held back stands for.
uint64_t PressesIn(const JournalEvent& e) {
  if (e.kind == Kind::kDrops) return e.count;
  return e.kind == Kind::kKey ? 1 : 0;
}

}  // namespace

JournalWriter::JournalWriter(const JournalHeader& header) {
  for (int i = 0; i < HeaderLineCount(header); ++i) lines_.Add(HeaderBody(header, i));
}

void JournalWriter::AddCurrentGame(Storage& storage, std::string name, std::function<void(const std::string&)> failed) {
  targets_.push_back({&storage, std::move(name), std::move(failed)});
}

void JournalWriter::GoLive() {
  if (live_) return;
  live_ = true;
  if (record_) {
    record_->Rewrite(lines_.Text());
    record_->Flush();
  }
  for (Target& target : targets_) WriteWhole(target);
}

bool JournalWriter::KeepsCurrentGame() const {
  return live_ && std::any_of(targets_.begin(), targets_.end(), [](const Target& t) { return !t.failing; });
}

void JournalWriter::WriteWhole(Target& target) {
  std::string error;
  if (target.storage->Replace(target.name, lines_.Text(), error)) {
    target.failing = false;
    return;
  }
  target.failing = true;
  if (target.told) return;
  target.told = true;
  errors_.push_back("the current game is not kept for now: " + error);
  if (target.failed) target.failed(error);
}

void JournalWriter::WriteTo(Target& target, const std::string& line, bool retry) {
  if (target.failing) {
    // What failed may have left half a line: the whole journal again, at the next key.
    if (retry) WriteWhole(target);
    return;
  }
  std::string error;
  if (target.storage->Append(target.name, line, error)) return;
  target.failing = true;
  if (target.told) return;
  target.told = true;
  errors_.push_back("the current game is not kept for now: " + error);
  if (target.failed) target.failed(error);
}

std::string JournalWriter::Sign(JournalEvent event) {
  event.line = static_cast<int>(lines_.Count()) + 1;
  events_.push_back(event);
  return lines_.Add(EventBody(event));
}

void JournalWriter::Emit(JournalEvent event) {
  std::string line = Sign(event);
  if (!live_) return;
  if (record_) {
    record_->Write(line);
    record_->Flush();
  }
  const bool key = event.kind == Kind::kKey || event.kind == Kind::kTake || event.kind == Kind::kThrown;
  for (Target& target : targets_) WriteTo(target, line, key);
}

void JournalWriter::Hold(const JournalEvent& event) {
  if (event.kind == Kind::kKey && !event.entered) {
    if (!held_.empty() && held_.back().kind == Kind::kDrops && held_.back().step == event.step) {
      ++held_.back().count;
      return;
    }
    JournalEvent drops = event;
    drops.kind = Kind::kDrops;
    drops.count = 1;
    held_.push_back(drops);
    return;
  }
  held_.push_back(event);
}

void JournalWriter::Flush() {
  if (run_keys_ > 0) {
    JournalEvent thrown;
    thrown.kind = Kind::kThrown;
    thrown.count = run_keys_;
    thrown.step = run_start_;
    thrown.steps = *clean_step_ - run_start_;
    thrown.screen = run_screen_;
    Emit(thrown);
    run_keys_ = 0;
  }
  if (held_.empty()) return;
  for (JournalEvent& e : held_) {
    // One key dropped is the line of a key.
    if (e.kind == Kind::kDrops && e.count == 1) e.kind = Kind::kKey;
    Emit(e);
  }
  held_.clear();
  // What is written can join no run any more.
  clean_step_.reset();
  may_be_thrown_ = false;
  awaiting_drop_ = false;
  held_in_buffer_ = 0;
}

uint32_t JournalWriter::ScreenNow(const machine::Machine& machine) {
  const machine::Vga& vga = machine.vga;
  if (vga.Changes() != seen_.changes || vga.cursor_row != seen_.row || vga.cursor_col != seen_.col ||
      vga.cursor_visible != seen_.cursor) {
    seen_ = {vga.Changes(), vga.cursor_row, vga.cursor_col, vga.cursor_visible, ScreenDigest(machine)};
  }
  return seen_.digest;
}

void JournalWriter::WaitsForKey(machine::Machine& machine) {
  if (finished_) return;
  in_read_wait_ = true;
  const uint64_t step = machine.KeyboardStep();
  if (clean_step_ && !held_.empty() && may_be_thrown_ && !awaiting_drop_ && held_in_buffer_ == 0) {
    // Everything since the last such wait came and went: the run goes on to here.
    if (run_keys_ == 0) {
      run_start_ = *clean_step_;
      run_screen_ = ScreenNow(machine);
    }
    for (const JournalEvent& e : held_) run_keys_ += PressesIn(e);
    held_.clear();
    clean_step_ = step;
    return;
  }
  Flush();
  clean_step_ = step;
  may_be_thrown_ = true;
  held_in_buffer_ = 0;
}

void JournalWriter::KeyPressed(machine::Machine& machine, machine::Key key, bool entered) {
  if (finished_) return;
  JournalEvent e;
  e.kind = Kind::kKey;
  e.at = machine.clock.Now();
  e.step = machine.KeyboardStep();
  e.key = key;
  e.entered = entered;
  if (clean_step_ && in_read_wait_ && may_be_thrown_) {
    Hold(e);
    if (entered) ++held_in_buffer_;
    return;
  }
  // Not a key that can be thrown: no run goes on past it.
  if (clean_step_) {
    Flush();
    clean_step_.reset();
  }
  if (!entered) {
    // Gathered with the others the full buffer drops at this step.
    Hold(e);
    return;
  }
  Flush();
  Emit(e);
}

void JournalWriter::KeyTaken(machine::Machine& machine, machine::Key key, machine::TakenBy how) {
  if (finished_) return;
  JournalEvent e;
  e.kind = Kind::kTake;
  e.step = machine.KeyboardStep();
  e.key = key;
  e.how = how;
  if (clean_step_ && may_be_thrown_ && how == machine::TakenBy::kRead && held_in_buffer_ > 0 && !awaiting_drop_) {
    e.screen = ScreenNow(machine);
    Hold(e);
    awaiting_drop_ = true;
    in_read_wait_ = false;
    return;
  }
  e.screen = ScreenDigest(machine);
  Flush();
  clean_step_.reset();
  Emit(e);
}

void JournalWriter::KeyDropped(machine::Machine&) {
  if (!awaiting_drop_) return;  // a key written already: its drop changes nothing written
  awaiting_drop_ = false;
  --held_in_buffer_;
}

void JournalWriter::StepEnding(machine::Machine&) {
  in_read_wait_ = false;
  if (awaiting_drop_) {
    // The key taken was not dropped: it changed the game, and is written now.
    awaiting_drop_ = false;
    may_be_thrown_ = false;
    Flush();
    return;
  }
  // Keys the full buffer dropped outside a run: their step is over.
  if (!clean_step_ && !held_.empty()) Flush();
}

machine::Micros JournalWriter::TimeOfDay(machine::Machine& machine, machine::Micros host) {
  if (finished_) return host;
  Flush();
  clean_step_.reset();
  JournalEvent e;
  e.kind = Kind::kTime;
  e.at = machine.clock.Now();
  e.step = machine.KeyboardStep();
  e.time_of_day = host;
  Emit(e);
  return host;
}

void JournalWriter::Thrown(const machine::Machine& machine, const JournalEvent& thrown) {
  if (finished_) return;
  if (!clean_step_ || !held_.empty()) {
    Flush();
    clean_step_ = thrown.step;
  }
  if (run_keys_ == 0) {
    run_start_ = *clean_step_;
    run_screen_ = thrown.screen;
  }
  run_keys_ += thrown.count;
  clean_step_ = machine.KeyboardStep();
  may_be_thrown_ = true;
  in_read_wait_ = true;
}

std::string JournalWriter::SaveText(const machine::Machine& machine) {
  Flush();
  return lines_.TextWithLineAfter(lines_.Count(), EventBody(StopAt(machine)));
}

std::optional<std::string> JournalWriter::UndoText(const machine::Machine& machine) {
  Flush();
  // Which key each take took: the buffer played over again. Thrown keys and dropped ones
  // never stay in it.
  std::deque<size_t> buffer;
  std::vector<std::pair<size_t, size_t>> takes;  // the take's event, the key's event
  for (size_t i = 0; i < events_.size(); ++i) {
    const JournalEvent& e = events_[i];
    if (e.kind == Kind::kKey && e.entered) buffer.push_back(i);
    if (e.kind != Kind::kTake || buffer.empty()) continue;
    auto key = buffer.begin();
    if (e.how == machine::TakenBy::kPick) {
      key = std::find_if(buffer.begin(), buffer.end(), [&](size_t k) { return events_[k].key.Text() == e.key.Text(); });
      if (key == buffer.end()) continue;
    }
    takes.emplace_back(i, *key);
    buffer.erase(key);
  }
  const uint32_t screen_now = ScreenDigest(machine);
  for (auto take = takes.rbegin(); take != takes.rend(); ++take) {
    const JournalEvent& taken = events_[take->first];
    if (taken.how != machine::TakenBy::kRead || taken.screen == screen_now) continue;
    const JournalEvent& pressed = events_[take->second];
    JournalEvent stop;
    stop.kind = Kind::kStop;
    stop.at = pressed.at;
    stop.step = pressed.step;
    return lines_.TextWithLineAfter(static_cast<size_t>(pressed.line - 1), EventBody(stop));
  }
  return std::nullopt;
}

void JournalWriter::Finish(const machine::Machine& machine, int status, bool by_the_game) {
  if (finished_) return;
  Flush();
  JournalEvent last = StopAt(machine);
  if (by_the_game) {
    last = {};
    last.kind = Kind::kEnd;
    last.status = status;
  }
  const std::string line = Sign(last);
  finished_ = true;
  if (record_) {
    // A run that ended before it was the player's gets its whole record now.
    if (live_) {
      record_->Write(line);
    } else {
      record_->Rewrite(lines_.Text());
    }
    record_->Flush();
  }
  if (!live_) return;
  for (Target& target : targets_) {
    if (by_the_game) {
      target.storage->Remove(target.name);  // nothing left to resume
    } else {
      WriteTo(target, line, /*retry=*/true);
    }
  }
}

}  // namespace frontend
