// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/ports.h"

#include <algorithm>

#include "common/events.h"

namespace machine {

// Routes port accesses to the devices that claimed them. In and Out charge the clock before
// running the hook, so the hook sees the time this access has already cost, and only then hand the
// byte to the device that Find returns.
void PortBus::Map(uint16_t first, uint16_t last, PortDevice& device) {
  ranges_.push_back({first, last, &device});
}

void PortBus::Unmap(PortDevice& device) {
  std::erase_if(ranges_, [&](const Range& r) { return r.device == &device; });
}

// Both range ends are inclusive, and the earliest mapping wins where ranges overlap.
PortDevice* PortBus::Find(uint16_t port) const {
  for (const Range& r : ranges_) {
    if (port >= r.first && port <= r.last) return r.device;
  }
  return nullptr;
}

uint8_t PortBus::In(uint16_t port) {
  clock_.Charge(kPortAccessCost);
  if (before_access_) before_access_(before_context_);
  PortDevice* device = Find(port);
  uint8_t value = device ? device->In(port) : 0xFF;
  // Reported after the read because the event carries the value.
  events_->PortAccess(false, port, value);
  return value;
}

void PortBus::Out(uint16_t port, uint8_t value) {
  clock_.Charge(kPortAccessCost);
  if (before_access_) before_access_(before_context_);
  events_->PortAccess(true, port, value);
  if (PortDevice* device = Find(port)) device->Out(port, value);
}

}  // namespace machine
