// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One front end never includes another's folder: this must not compile.
#include "frontend/common/front_end.h"
#include "frontend/plain/typed_keys.h"

void Probe() {}
