// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ways the program ends.
#include "common/program_end.h"
#include "machine/machine.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace platform {
namespace {
void (*g_emergency_cleanup)() = nullptr;
std::vector<std::string> g_problems;
}  // namespace

void EndProgram(int status) { throw ProgramEnd{status, true}; }

void RuntimeError(std::string message) { throw ::RuntimeError(message); }

void CheckBreak() {
  machine::Machine& machine = *Attached().machine;
  machine.Sync();
  if (machine::Host* host = machine.CurrentHost()) host->Busy(machine);
}

void ReportProblem(std::string text) { g_problems.push_back(std::move(text)); }

std::vector<std::string> ReportedProblems() { return g_problems; }

void SetEmergencyCleanup(void (*cleanup)()) { g_emergency_cleanup = cleanup; }

void RunEmergencyCleanup() {
  if (g_emergency_cleanup) g_emergency_cleanup();
}

}  // namespace platform
