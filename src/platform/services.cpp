// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services.h"

#include "platform/console_state.h"
#include "platform/platform.h"

namespace platform {
namespace {
// Keeps one copy of the pointers given to Attach. The services stay the caller's and must live
// until Detach; ResetRunState leaves them attached.
Services g_services;
}

void Attach(const Services& services) { g_services = services; }
void Detach() { g_services = {}; }
const Services& Attached() { return g_services; }

void ResetRunState() {
  Console() = ConsoleState{};
  ResetRandom();
  SetEmergencyCleanup(nullptr);
}

}  // namespace platform
