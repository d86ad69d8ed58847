// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A machine file may not call the platform above it: this must not compile.
#include "machine/clock.h"
#include "platform/platform.h"

void Probe() { platform::Cls(); }
