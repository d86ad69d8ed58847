// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform is the game's interface and knows nothing of front ends: this must not compile.
#include "platform/platform.h"
#include "frontend/records/recorder.h"

void Probe() {}
