// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Video modes, the BIOS palette calls and the frame buffer.
#include "common/events.h"
#include "machine/machine.h"
#include "platform/platform.h"
#include "platform/services.h"

namespace platform {
namespace {

// Passes video, memory and port calls on to the attached machine, turning the platform's types
// into the machine's and back. The machine pointer is used without a test, so Attach must come
// first. A program that draws writes into the span from FrameBuffer and then calls
// FrameBufferChanged, which marks the picture as changed and records a drawn frame.
machine::Vga& Vga() { return Attached().machine->vga; }

}  // namespace

void Screen(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::kText: Vga().SetMode(machine::VideoMode::kText); break;
    case ScreenMode::kVga256: Vga().SetMode(machine::VideoMode::kVga256); break;
    case ScreenMode::kVga16: Vga().SetMode(machine::VideoMode::kVga16); break;
  }
}

ScreenMode CurrentScreenMode() {
  switch (Vga().Mode()) {
    case machine::VideoMode::kVga256: return ScreenMode::kVga256;
    case machine::VideoMode::kVga16: return ScreenMode::kVga16;
    // A machine mode without a counterpart here counts as text.
    default: return ScreenMode::kText;
  }
}

void BiosSetPaletteRegister(int reg, int value) {
  Vga().BiosSetPaletteRegister(reg, static_cast<uint8_t>(value));
}

void BiosSetDacRegister(int reg, int red, int green, int blue) {
  // The casts keep the low eight bits, so 256 would arrive as 0; keeping components within 0..63
  // is the caller's part.
  Vga().BiosSetDacRegister(reg, {static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                 static_cast<uint8_t>(blue)});
}

std::span<uint8_t> FrameBuffer() { return Vga().FrameBuffer(); }

void FrameBufferChanged() {
  Vga().Touch();
  Attached().machine->Events().FrameDrawn();
}

FarPointer AllocateDosMemory(uint32_t bytes) {
  machine::FarPointer p = Attached().machine->memory.Allocate(bytes);
  return {p.segment, p.offset};
}

std::span<uint8_t> Memory(FarPointer where, uint32_t bytes) {
  machine::FarPointer p{where.segment, where.offset};
  return Attached().machine->memory.View(p.Physical(), bytes);
}

uint8_t In(uint16_t port) { return Attached().machine->ports.In(port); }

void Out(uint16_t port, uint8_t value) { Attached().machine->ports.Out(port, value); }

}  // namespace platform
