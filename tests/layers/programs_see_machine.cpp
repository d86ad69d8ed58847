// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The programs reach the machine through the platform only: this must not compile.
#include "platform/platform.h"
#include "machine/vga.h"

void Probe() { platform::Cls(); }
