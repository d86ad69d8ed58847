// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "video/vga_ports.h"
#include "video/video.h"

namespace video {

void ShowPicture(std::string_view name) {
  const std::string base(name);

  // Black first, so the picture is never seen being drawn.
  platform::Out(kDacWriteIndex, 0);
  // One index write is enough, as the DAC moves on by itself after each component: 768 writes
  // cover 256 entries of three.
  for (int i = 0; i < kPaletteComponents; ++i) platform::Out(kDacData, 0);

  std::unique_ptr<platform::TextInput> palette_file = platform::OpenTextInput(base + ".pal");
  std::vector<int16_t> PaletteTable(kPaletteComponents);
  // The whole palette is in memory before the picture loads, so the closing burst is port writes
  // alone, with no file reading between them.
  for (int16_t& component : PaletteTable) component = static_cast<int16_t>(palette_file->ReadNumber());
  palette_file.reset();

  platform::LoadMemoryImage(base + ".kuv");

  platform::Out(kDacWriteIndex, 0);
  for (int16_t component : PaletteTable) platform::Out(kDacData, static_cast<uint8_t>(component & 0xFF));
}

}  // namespace video
