// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --audio wav:FILE: a file that the card's sound goes into as the run plays (WavOutput).
#include <memory>
#include <string>

#include "machine/audio.h"
#include "machine/clock.h"

namespace frontend {

class AudioRecord : public machine::AudioSink {
 public:
  // False when the file could not be opened.
  virtual bool Ok() const = 0;
  // "cannot write FILE: reason" once anything failed, else "".
  virtual std::string Error() const = 0;
  // Writes what is left, up to `end_of_run` when that is later, and closes the file.
  virtual void Close(machine::Micros end_of_run = 0) = 0;
};

// The record for `file`; none where the build writes no sound files (the browser's).
std::unique_ptr<AudioRecord> OpenAudioRecord(const std::string& file);

}  // namespace frontend
