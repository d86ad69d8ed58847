// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The journal reader on any text (a --replay file, a save, the current game): it keeps only
// whole, checked lines, and what it keeps writes and reads back the same.
#include <string>
#include <string_view>

#include "frontend/journal/journal.h"
#include "fuzz_pc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  frontend::JournalRead read = frontend::ReadJournal(text);
  if (!read.journal) {
    if (read.problem.empty()) fuzz::Broken("refused without a message");
    return 0;
  }
  const frontend::Journal& journal = *read.journal;
  if (journal.lines.size() < 4) fuzz::Broken("kept a journal without its head");
  if (read.damaged_line != 0 && read.damaged_line != static_cast<int>(journal.lines.size()) + 1) {
    fuzz::Broken("kept lines past the damage");
  }
  const std::string kept = journal.TextBefore(static_cast<int>(journal.lines.size()) + 1);
  if (!text.starts_with(kept) && kept != std::string(text) + "\n") fuzz::Broken("the kept lines are not the text's");
  frontend::JournalLines lines;
  for (int i = 0; i < frontend::HeaderLineCount(journal.header); ++i) lines.Add(frontend::HeaderBody(journal.header, i));
  int last_line = 0;
  for (const frontend::JournalEvent& e : journal.events) {
    if (e.line <= last_line || e.line > static_cast<int>(journal.lines.size())) fuzz::Broken("an event out of place");
    last_line = e.line;
    lines.Add(frontend::EventBody(e));
  }
  frontend::JournalRead again = frontend::ReadJournal(lines.Text());
  if (!again.journal || again.damaged_line != 0 || again.journal->events.size() != journal.events.size()) {
    fuzz::Broken("what was kept does not read back whole");
  }
  return 0;
}
