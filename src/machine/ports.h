// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The I/O port bus. Devices claim port ranges; an unmapped port reads 0xFF.
#include <cstdint>
#include <vector>

#include "machine/clock.h"

class EventSink;

namespace machine {

// An ISA access plus the run time's overhead on the reference machine.
inline constexpr Micros kPortAccessCost = 8;

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t In(uint16_t port) = 0;
  virtual void Out(uint16_t port, uint8_t value) = 0;
};

class PortBus {
 public:
  PortBus(Clock& clock, EventSink& events) : clock_(clock), events_(&events) {}
  void Map(uint16_t first, uint16_t last, PortDevice& device);
  void Unmap(PortDevice& device);
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  void SetEvents(EventSink& events) { events_ = &events; }
  // Called before every access, so time-driven devices are up to date when read.
  void SetBeforeAccess(void (*hook)(void*), void* context) {
    before_access_ = hook;
    before_context_ = context;
  }

 private:
  struct Range {
    uint16_t first, last;
    PortDevice* device;
  };
  PortDevice* Find(uint16_t port) const;

  Clock& clock_;
  EventSink* events_;
  std::vector<Range> ranges_;
  void (*before_access_)(void*) = nullptr;
  void* before_context_ = nullptr;
};

}  // namespace machine
