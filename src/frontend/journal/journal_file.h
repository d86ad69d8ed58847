// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A journal's text read from a file, within bounds: no game makes a journal of anything
// near 64 MiB or a line near 64 KiB, so a device, a FIFO that never ends or a file that is
// no journal is refused after its first line or its first 64 MiB, not read into memory
// whole.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace frontend {

inline constexpr size_t kLargestJournal = size_t{64} << 20;
inline constexpr size_t kLongestJournalLine = size_t{64} << 10;

// `regular_only`: a plain file, not a link (the program's own files: the current game, the
// saves); else anything that can be read (--replay takes a FIFO too). None, with why ("it is
// a folder", "it is larger than 64 MiB ..."), when it cannot be read or is refused;
// `missing` then tells whether there was nothing of that name.
std::optional<std::string> ReadJournalFile(const std::filesystem::path& file, bool regular_only, std::string& why,
                                           bool* missing = nullptr);

}  // namespace frontend
