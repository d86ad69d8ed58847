// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/memory.h"

#include <stdexcept>

namespace machine {
namespace {
// The program's heap: above DOS and the program's own image, below video memory.
constexpr uint32_t kHeapStart = 0x20000;
constexpr uint32_t kHeapEnd = 0xA0000;
constexpr uint32_t kPage = 0x10000;
}  // namespace

Memory::Memory() : bytes_(kMemorySize, 0), next_free_(kHeapStart) {}

std::span<uint8_t> Memory::View(uint32_t address, uint32_t length) {
  if (address > kMemorySize || length > kMemorySize - address) {
    throw std::out_of_range("memory view outside the megabyte");
  }
  return {bytes_.data() + address, length};
}

FarPointer Memory::Allocate(uint32_t length) {
  if (length == 0 || length > kPage) throw std::length_error("bad block length");
  uint32_t start = (next_free_ + 15) & ~15u;
  if (start / kPage != (start + length - 1) / kPage) start = (start / kPage + 1) * kPage;
  if (start + length > kHeapEnd) throw std::bad_alloc();
  next_free_ = start + length;
  return {static_cast<uint16_t>(start >> 4), 0};
}

}  // namespace machine
