// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in programs that program images on the drive name.
#include <array>
#include <filesystem>
#include <string_view>

#include "dos/command_interpreter.h"

namespace programs {

// The files the game ships with, in its folder; while the game unpacks, the unpacker runs
// under the second name. No archive entry may take any of these names.
inline constexpr std::array<std::string_view, 3> kShippedFiles = {"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"};
inline constexpr std::string_view kUnpackerRunningName = "packless.com";

// PACKLESS: unpacks a ZIP archive into the current directory.
int Packless(const std::vector<std::string>& args, dos::Output& out);
// PLAY: plays an .anm animation (FLIC) in mode 13h, then sets the text mode back.
int Play(const std::vector<std::string>& args, dos::Output& out);

// Tells (platform::ReportProblem) which of the files the unpacking needs is not in the
// current directory, whose host name is `where`.
void ReportMissingShippedFiles(const std::filesystem::path& where);

// Registers both with the interpreter under their image names.
void RegisterAll(dos::CommandInterpreter& interpreter);

}  // namespace programs
