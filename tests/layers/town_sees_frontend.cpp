// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game file sees the platform only, never a front end: this must not compile.
#include "platform/platform.h"
#include "frontend/common/front_end.h"

void Probe() { platform::Cls(); }
