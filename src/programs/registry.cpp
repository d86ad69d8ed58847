// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/programs.h"

#include "platform/platform.h"

namespace programs {

void ReportMissingShippedFiles(const std::filesystem::path& where) {
  // Taken by position, so reordering kShippedFiles would change which files are checked.
  const std::string_view unpacker = kShippedFiles[0], archive = kShippedFiles[1];
  // Either name will do: UnpackData renames packless.pkl to packless.com, and Cleanup renames it
  // back.
  if (!platform::FileExists(unpacker) && !platform::FileExists(kUnpackerRunningName)) {
    platform::ReportProblem(std::string(unpacker) + " is missing in " + where.string());
  }
  if (!platform::FileExists(archive)) platform::ReportProblem(std::string(archive) + " is missing in " + where.string());
}

// UnpackData and PlayAnimation use these names in their command lines, so rename them together.
void RegisterAll(dos::CommandInterpreter& interpreter) {
  interpreter.Register("PACKLESS", Packless);
  interpreter.Register("PLAY", Play);
}

}  // namespace programs
