// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PLAY: shows an .anm animation (FLIC) in mode 13h at the speed its header gives, then
// sets the text mode back, as the DOS player did on its way out. Esc ends it early;
// every other key stays in the keyboard buffer for the game.
#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "programs/flic.h"
#include "programs/programs.h"

namespace programs {
namespace {

constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint64_t kLargestAnimation = 64ull << 20;
const std::string kEsc = "\x1b";

void WritePalette(const std::array<FlicColour, 256>& palette) {
  platform::Out(kDacWriteIndex, 0);
  for (const FlicColour& c : palette) {
    platform::Out(kDacData, c.r >> 2);
    platform::Out(kDacData, c.g >> 2);
    platform::Out(kDacData, c.b >> 2);
  }
}

}  // namespace

int Play(const std::vector<std::string>& args, dos::Output& out) {
  if (args.empty()) {
    out.Line("PLAY: anna animaatiotiedoston nimi, esim. PLAY INTRO.ANM");
    return 1;
  }
  const std::string& file = args[0];
  std::unique_ptr<platform::BinaryInput> input =
      platform::IsPlainFileName(file) ? platform::OpenBinaryInput(file) : nullptr;
  if (!input) {
    out.Line("PLAY: " + file + ": tiedostoa ei löydy.");
    return 1;
  }
  if (input->Length() > kLargestAnimation) {
    out.Line("PLAY: " + file + ": animaatio on liian suuri.");
    return 1;
  }
  std::vector<uint8_t> bytes(input->Length());
  bytes.resize(input->Read(0, bytes));
  input.reset();

  FlicDecoder decoder;
  std::string error;
  if (!decoder.Open(bytes, error)) {
    out.Line("PLAY: " + file + ": " + error + ".");
    return 1;
  }
  platform::Screen(platform::ScreenMode::kVga256);
  std::array<FlicColour, 256> palette{};
  const double frame_seconds = decoder.MillisecondsPerFrame() / 1000.0;
  // Each frame is due at a fixed time from the start, so the palette writes do not add up.
  const double start = platform::MachineTime();
  bool damaged = false;
  for (int frame = 0; !decoder.Done(); ++frame) {
    bool palette_changed = false;
    bool ok = decoder.NextFrame(platform::FrameBuffer(), palette, palette_changed, error);
    if (palette_changed) WritePalette(palette);
    platform::FrameBufferChanged();
    if (!ok) {
      damaged = true;
      break;
    }
    platform::WaitFrame(start + (frame + 1) * frame_seconds - platform::MachineTime());
    if (platform::TakeKey(kEsc)) break;
  }
  platform::Screen(platform::ScreenMode::kText);
  if (damaged) {
    out.Line("PLAY: " + file + ": " + error + ".");
    return 1;
  }
  return 0;
}

}  // namespace programs
