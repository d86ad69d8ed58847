#include "shell/data_files.h"

#include <algorithm>
#include <cctype>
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

std::vector<std::string> g_unpacked;  // names that appeared with the unpacking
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
  for (const DeleteStep& d : kDeleteSteps) {
    if (d.step != step) continue;
    std::vector<std::string> keep;
    for (const std::string& name : g_unpacked) {
      bool mine = d.extension ? HasExtension(name, d.extension) : !ClaimedByAStep(name);
      if (mine) {
        platform::Shell("del " + name);
      } else {
        keep.push_back(name);
      }
    }
    g_unpacked = std::move(keep);
  }
}

void EmergencyCleanup() { Cleanup(); }

}  // namespace

void UnpackData() {
  platform::SetEmergencyCleanup(&EmergencyCleanup);
  std::vector<std::string> before = platform::ListFiles();
  g_unpacker_renamed = true;
  platform::Shell("REN packless.pkl packless.com");
  platform::Shell("PACKLESS not4u.n4u >nul");
  std::vector<std::string> after = platform::ListFiles();
  std::set<std::string> existed;
  for (const std::string& name : before) existed.insert(Lower(name));
  for (const std::string& name : after) {
    std::string lower = Lower(name);
    if (existed.contains(lower) || lower == "packless.com") continue;
    g_unpacked.push_back(name);
  }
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
}

}  // namespace shell
