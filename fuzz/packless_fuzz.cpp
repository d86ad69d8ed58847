// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The unpack-and-clean-up path on an archive of any content, as the game runs it: the
// shipped files and the player's files in the folder, the game's unpacking commands, then
// Cleanup. The folder must then hold exactly what it held before; and so it must when a
// run is killed after unpacking and the next start runs in its folder. Between the two, the
// folder holds only plain files, no more than the unpacker's limit, and nothing appears
// beside it.
#include <map>

#include "fuzz_pc.h"
#include "programs/programs.h"
#include "shell/data_files.h"

namespace {

// The unpacker's limit, beside the shipped and the player's files.
constexpr uintmax_t kMostUnpacked = 64ull << 20;

using Listing = std::map<std::string, std::string>;

// Every name in the folder, with the bytes of the regular files.
Listing Contents(const fuzz::fs::path& folder) {
  Listing all;
  std::error_code ec;
  for (const auto& entry : fuzz::fs::directory_iterator(folder, ec)) {
    std::string bytes = "(not a plain file)";
    if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    all[entry.path().filename()] = bytes;
  }
  return all;
}

void ExpectUnpackedOnlyPlainFiles(const fuzz::Pc& pc, const Listing& before) {
  uintmax_t unpacked = 0;
  for (const auto& [name, bytes] : Contents(pc.drive.Folder())) {
    if (bytes == "(not a plain file)") fuzz::Broken("the unpacker made something not a plain file");
    if (!before.contains(name)) unpacked += bytes.size();
  }
  if (unpacked > kMostUnpacked) fuzz::Broken("the unpacker went past its limit");
  std::error_code ec;
  for (const auto& entry : fuzz::fs::directory_iterator(pc.Sandbox(), ec)) {
    if (entry.path().filename() != "drive") fuzz::Broken("the unpacker wrote outside the drive");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Pc pc;
  programs::RegisterAll(pc.interpreter);
  const std::string unpacker = "TOLVIO2-PROGRAM PACKLESS 1.0\r\n", notes = "the player's notes";
  pc.Put("packless.pkl", reinterpret_cast<const uint8_t*>(unpacker.data()), unpacker.size());
  pc.Put("muistio.txt", reinterpret_cast<const uint8_t*>(notes.data()), notes.size());
  pc.Put("MCCLANE.WAV", reinterpret_cast<const uint8_t*>(notes.data()), notes.size());
  pc.Put("not4u.n4u", data, size);
  const Listing before = Contents(pc.drive.Folder());

  pc.Run([] { shell::UnpackData(); });
  ExpectUnpackedOnlyPlainFiles(pc, before);
  pc.Run([] { shell::Cleanup(); });
  if (Contents(pc.drive.Folder()) != before) fuzz::Broken("the clean-up left the folder changed");

  // Killed outright after unpacking; the next start is a new process on the same folder.
  pc.Run([] { shell::UnpackData(); });
  {
    dos::Drive next(pc.drive.Folder());
    dos::CommandInterpreter interpreter(next, pc.console, NoEvents());
    programs::RegisterAll(interpreter);
    platform::Attach({&pc.machine, &next, &pc.environment, &interpreter});
    pc.Run([] {
      shell::UnpackData();
      shell::Cleanup();
    });
    platform::Attach({&pc.machine, &pc.drive, &pc.environment, &pc.interpreter});
  }
  if (Contents(pc.drive.Folder()) != before) fuzz::Broken("the next start left a killed run's files");
  return 0;
}
