// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build writes no sound files: the card plays through the page's Web Audio,
// and the page has no --audio wav:FILE.
#include "frontend/records/audio_record.h"

namespace frontend {

std::unique_ptr<AudioRecord> OpenAudioRecord(const std::string&) { return nullptr; }

}  // namespace frontend
