// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The unpacker's file protocol is for the unpacker alone: this must not compile.
#include "platform/platform.h"
#include "platform/unpacking.h"

void Probe() { platform::BeginUnpacking(); }
