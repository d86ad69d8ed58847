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

}  // namespace

JournalWriter::JournalWriter(const JournalHeader& header) : header_lines_(HeaderLineCount(header)) {
  for (int i = 0; i < header_lines_; ++i) lines_.Add(HeaderBody(header, i));
}

void JournalWriter::AddCopy(Storage& storage, std::string name, Copy kind) {
  targets_.push_back({&storage, std::move(name), kind});
}

void JournalWriter::GoLive() {
  if (live_) return;
  live_ = true;
  for (Target& target : targets_) Write(target, true, {});
}

bool JournalWriter::KeepsCurrentGame() const {
  return live_ && std::any_of(targets_.begin(), targets_.end(),
                              [](const Target& t) { return t.kind == Copy::kCurrentGame && !t.failed; });
}

void JournalWriter::Write(Target& target, bool whole, const std::string& line) {
  if (target.failed) return;
  std::string error;
  bool ok = whole ? target.storage->Replace(target.name, lines_.Text(), error)
                  : target.storage->Append(target.name, line, error);
  if (!ok) {
    target.failed = true;
    errors_.push_back("the journal is not kept any more: " + error);
  }
}

void JournalWriter::Add(JournalEvent event) {
  if (finished_) return;
  event.line = static_cast<int>(lines_.Count()) + 1;
  std::string line = lines_.Add(EventBody(event));
  events_.push_back(event);
  if (!live_) return;
  for (Target& target : targets_) Write(target, false, line);
}

void JournalWriter::KeyPressed(machine::Machine& machine, machine::Key key, bool entered) {
  JournalEvent e;
  e.kind = Kind::kKey;
  e.at = machine.clock.Now();
  e.step = machine.KeyboardStep();
  e.key = key;
  e.entered = entered;
  Add(e);
}

void JournalWriter::KeyTaken(machine::Machine& machine, machine::Key key, machine::TakenBy how) {
  JournalEvent e;
  e.kind = Kind::kTake;
  e.step = machine.KeyboardStep();
  e.key = key;
  e.how = how;
  e.screen = ScreenDigest(machine);
  Add(e);
}

machine::Micros JournalWriter::TimeOfDay(machine::Machine& machine, machine::Micros host) {
  JournalEvent e;
  e.kind = Kind::kTime;
  e.at = machine.clock.Now();
  e.step = machine.KeyboardStep();
  e.time_of_day = host;
  Add(e);
  return host;
}

std::string JournalWriter::SaveText(const machine::Machine& machine) const {
  return lines_.TextWithLineAfter(lines_.Count(), EventBody(StopAt(machine)));
}

std::optional<std::string> JournalWriter::UndoText(const machine::Machine& machine) const {
  // Which key each take took: the buffer played over again.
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
  JournalEvent last = StopAt(machine);
  if (by_the_game) {
    last = {};
    last.kind = Kind::kEnd;
    last.status = status;
  }
  Add(last);
  finished_ = true;
  if (live_) return;
  // A run that ended before it was the player's: only the record gets it.
  for (Target& target : targets_) {
    if (target.kind == Copy::kRecord) Write(target, true, {});
  }
}

}  // namespace frontend
