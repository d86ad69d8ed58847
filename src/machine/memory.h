// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 1 MiB of conventional memory, addressed physically (segment * 16 + offset).
#include <cstdint>
#include <span>
#include <vector>

namespace machine {

inline constexpr uint32_t kMemorySize = 1u << 20;
inline constexpr uint32_t kFrameBufferAddress = 0xA0000;
inline constexpr uint32_t kFrameBufferSize = 64'000;
inline constexpr uint16_t kFrameBufferSegment = 0xA000;

struct FarPointer {
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint32_t Physical() const { return (uint32_t{segment} << 4) + offset; }
};

class Memory {
 public:
  Memory();
  uint8_t Read(uint32_t address) const { return bytes_[address & (kMemorySize - 1)]; }
  void Write(uint32_t address, uint8_t value) { bytes_[address & (kMemorySize - 1)] = value; }
  // A view of [address, address + length); the caller keeps inside the megabyte.
  std::span<uint8_t> View(uint32_t address, uint32_t length);
  std::span<uint8_t> FrameBuffer() { return View(kFrameBufferAddress, kFrameBufferSize); }

  // A block for the program's data that never crosses a 64 KiB physical page,
  // so a DMA transfer can reach all of it. Blocks are never freed.
  FarPointer Allocate(uint32_t length);

 private:
  std::vector<uint8_t> bytes_;
  uint32_t next_free_;
};

}  // namespace machine
