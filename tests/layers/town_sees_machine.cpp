// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game file sees the platform only, never the machine under it: this must not compile.
#include "platform/platform.h"
#include "machine/machine.h"

void Probe() { platform::Cls(); }
