// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parts front ends share never see the program above them: this must not compile.
#include "frontend/common/front_end.h"
#include "app/session.h"

void Probe() {}
