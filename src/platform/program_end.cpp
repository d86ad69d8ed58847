// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ways the program ends.
#include <algorithm>

#include "common/program_end.h"
#include "machine/machine.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace platform {
namespace {
// Ends the program by throwing, so that destructors run on the way to whoever catches it, and
// keeps what must outlast that: the reported texts, each held once, and the clean-up to call.
void (*g_emergency_cleanup)() = nullptr;
std::vector<std::string> g_problems;
std::vector<std::string> g_failures;

void AddOnce(std::vector<std::string>& list, std::string text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}
}  // namespace

void EndProgram(int status) { throw ProgramEnd{status, true}; }

// The leading :: picks the exception type; without it the name would mean this function.
void RuntimeError(std::string message) { throw ::RuntimeError(message); }

void CheckBreak() {
  machine::Machine& machine = *Attached().machine;
  machine.Sync();
  if (machine::Host* host = machine.CurrentHost()) host->Busy(machine);
}

void ReportProblem(std::string text) { AddOnce(g_problems, std::move(text)); }

std::vector<std::string> ReportedProblems() { return g_problems; }

void ReportFailure(std::string text) {
  // A failure goes into both lists. The copy must come first, since the second call moves the text
  // away.
  AddOnce(g_failures, text);
  AddOnce(g_problems, std::move(text));
}

std::vector<std::string> ReportedFailures() { return g_failures; }

void SetEmergencyCleanup(void (*cleanup)()) { g_emergency_cleanup = cleanup; }

void RunEmergencyCleanup() {
  if (g_emergency_cleanup) g_emergency_cleanup();
}

}  // namespace platform
