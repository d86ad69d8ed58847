// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/data_files.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace shell {
namespace {

// Which names each step deletes, by extension; the last one catches anything else the
// archive brought, so nothing of it is left behind.
struct DeleteStep {
  CleanupStep step;
  const char* extension;  // nullptr: every name not claimed by another step
};
constexpr DeleteStep kDeleteSteps[] = {
    {kDeleteAnimations, ".anm"}, {kDeletePictures, ".kuv"}, {kDeletePalettes, ".pal"},
    {kDeletePlayer, ".exe"},     {kDeleteSounds, ".wav"},   {kDeleteSounds, nullptr},
};

// What the unpacker put in place, taken from it at the first deleting step (after a
// signal in the middle of unpacking too); each step takes its own names out.
std::optional<std::vector<std::string>> g_unpacked;
bool g_unpacker_renamed = false;
std::set<int> g_steps_done;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool HasExtension(const std::string& name, const char* extension) {
  return Lower(name).ends_with(extension);
}

bool ClaimedByAStep(const std::string& name) {
  return std::any_of(std::begin(kDeleteSteps), std::end(kDeleteSteps), [&](const DeleteStep& d) {
    return d.extension && HasExtension(name, d.extension);
  });
}

void DeleteUnpacked(CleanupStep step) {
  if (!g_unpacked) g_unpacked = platform::UnpackedFiles();
  for (const DeleteStep& d : kDeleteSteps) {
    if (d.step != step) continue;
    std::vector<std::string> keep;
    for (const std::string& name : *g_unpacked) {
      bool mine = d.extension ? HasExtension(name, d.extension) : !ClaimedByAStep(name);
      if (mine) {
        platform::Shell("del " + name);
      } else {
        keep.push_back(name);
      }
    }
    *g_unpacked = std::move(keep);
  }
}

void EmergencyCleanup() { Cleanup(); }

}  // namespace

void UnpackData() {
  g_unpacked.reset();
  g_unpacker_renamed = true;
  g_steps_done.clear();
  platform::SetEmergencyCleanup(&EmergencyCleanup);
  platform::Shell("REN packless.pkl packless.com");
  platform::Shell("PACKLESS not4u.n4u >nul");
}

void ForgetUnpacked() {
  g_unpacked.reset();
  g_unpacker_renamed = false;
  g_steps_done.clear();
}

void PlayAnimation(const char* file) { platform::Shell(std::string("play ") + file); }

void Cleanup(int first, int last) {
  for (int step = first; step <= last; ++step) {
    if (!g_steps_done.insert(step).second) continue;
    if (step == kRestoreUnpackerName) {
      if (g_unpacker_renamed) platform::Shell("ren packless.com packless.pkl");
    } else {
      DeleteUnpacked(static_cast<CleanupStep>(step));
    }
  }
  // All done: the unpacker's record of the files goes too, so the next start finds none.
  if (g_steps_done.size() == kDeleteSounds) platform::ForgetUnpackedFiles();
}

}  // namespace shell
