// PACKLESS on an archive of any content. Afterwards the drive may hold only plain files,
// no more than the limit in all, and nothing may have appeared beside it.
#include "fuzz_pc.h"
#include "programs/programs.h"

namespace {

// The unpacker's limit, and the archive itself beside what it unpacked.
constexpr uintmax_t kMostInTheDrive = 64ull << 20;

class CountingOutput : public dos::Output {
 public:
  void Write(std::string_view text) override { bytes += text.size(); }
  size_t bytes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Pc pc;
  pc.Put("fuzz.zip", data, size);
  CountingOutput out;
  pc.Run([&] { programs::Packless({"fuzz.zip"}, out); });

  std::error_code ec;
  uintmax_t unpacked = 0;
  for (const auto& entry : fuzz::fs::directory_iterator(pc.drive.Folder(), ec)) {
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) fuzz::Broken("the unpacker made something not a plain file");
    if (entry.path().filename() != "fuzz.zip") unpacked += entry.file_size(ec);
  }
  if (unpacked > kMostInTheDrive) fuzz::Broken("the unpacker went past its limit");
  for (const auto& entry : fuzz::fs::directory_iterator(pc.Sandbox(), ec)) {
    if (entry.path().filename() != "drive") fuzz::Broken("the unpacker wrote outside the drive");
  }
  return 0;
}
