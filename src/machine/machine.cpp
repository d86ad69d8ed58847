// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/machine.h"

#include <atomic>
#include <csignal>

#include "common/events.h"
#include "common/program_end.h"

namespace machine {
namespace {

volatile std::sig_atomic_t g_pending_signal = 0;
std::atomic<bool> g_signals_held{false};

void SyncHook(void* context) {
  auto* machine = static_cast<Machine*>(context);
  machine->Sync();
  if (Host* host = machine->CurrentHost()) host->Busy(*machine);
}

// The DSP, the mixer and the DMA controller live in the first 0x20 ports and at the card.
constexpr uint16_t kDmaFirstPort = 0x00, kDmaLastPort = 0x0F;
constexpr uint16_t kPageFirstPort = 0x81, kPageLastPort = 0x87;
constexpr uint16_t kVgaFirstPort = 0x3C0, kVgaLastPort = 0x3DF;
constexpr uint16_t kBlasterPortCount = 0x10;

}  // namespace

void NoteSignal(int signal_number) { g_pending_signal = signal_number; }
int PendingSignal() { return g_pending_signal; }
void HoldSignals(bool hold) { g_signals_held = hold; }

Machine::Machine(Clock& clock_in, EventSink& events, MachineConfig config)
    : clock(clock_in),
      ports(clock_in, events),
      vga(memory, events),
      dma(memory),
      blaster(dma, config.blaster_port, config.blaster_dma),
      events_(&events) {
  ports.Map(kDmaFirstPort, kDmaLastPort, dma);
  ports.Map(kPageFirstPort, kPageLastPort, dma);
  ports.Map(kVgaFirstPort, kVgaLastPort, vga);
  ports.Map(config.blaster_port, config.blaster_port + kBlasterPortCount - 1, blaster);
  ports.SetBeforeAccess(&SyncHook, this);
}

void Machine::SetEvents(EventSink& events) {
  events_ = &events;
  ports.SetEvents(events);
  vga.SetEvents(events);
}

void Machine::Sync() {
  blaster.Advance(clock.Now());
  if (g_pending_signal != 0 && !g_signals_held) {
    throw ProgramEnd{exit_status::kSignalBase + g_pending_signal};
  }
}

void Machine::WaitUntil(Micros deadline, KeyWait keys) {
  // A plain sleep is no keyboard step: how many of them a sound's wait takes depends on
  // the clock.
  const bool step = keys != KeyWait::kIgnore;
  if (step) NextStep();
  if (reading_ && tap_ != nullptr) tap_->WaitsForKey(*this);
  // Keys pressed before the wait (those of the step just ended too) do not end it.
  const uint64_t presses = keyboard.Presses();
  for (;;) {
    Sync();
    if (keys != KeyWait::kIgnore && keyboard.Presses() != presses) break;
    if (clock.Now() >= deadline) break;
    if (host_ == nullptr) {
      // No front end (a unit test): time just passes.
      if (deadline == kForever) throw ProgramEnd{exit_status::kKeysUsedUp};
      clock.AdvanceTo(deadline);
      continue;
    }
    host_->Idle(*this, deadline, keys);
  }
  if (step) NextStep();
}

std::optional<Key> Machine::ReadKeyNoWait() {
  Sync();
  if (keyboard.Empty() && host_ != nullptr) host_->Poll(*this);
  NextStep();
  std::optional<Key> key = keyboard.Pop();
  if (key) Taken(*key, TakenBy::kInKey);
  return key;
}

Key Machine::ReadKey() {
  while (!KeyWaiting()) {
    reading_ = true;
    try {
      WaitUntil(kForever, KeyWait::kRequired);
    } catch (...) {
      reading_ = false;
      throw;
    }
    reading_ = false;
  }
  Key key = *keyboard.Pop();
  Taken(key, TakenBy::kRead);
  return key;
}

void Machine::DropKey() {
  if (tap_ != nullptr) tap_->KeyDropped(*this);
}

bool Machine::KeyWaiting() {
  Sync();
  NextStep();
  return !keyboard.Empty();
}

bool Machine::TakeKey(std::string_view text) {
  NextStep();
  std::optional<Key> taken;
  keyboard.RemoveFirst([&](const Key& key) {
    if (key.Text() != text) return false;
    taken = key;
    return true;
  });
  if (taken) Taken(*taken, TakenBy::kPick);
  return taken.has_value();
}

bool Machine::PressKey(Key key) {
  if (host_ != nullptr && host_->ClaimKey(*this, key)) return true;
  bool entered = keyboard.Press(key, clock.Now());
  if (tap_ != nullptr) tap_->KeyPressed(*this, key, entered);
  return entered;
}

Micros Machine::TimeOfDay() {
  Micros host = clock.TimeOfDay();
  return tap_ != nullptr ? tap_->TimeOfDay(*this, host) : host;
}

void Machine::NextStep() {
  if (tap_ != nullptr) tap_->StepEnding(*this);
  ++steps_;
}

void Machine::Taken(Key key, TakenBy how) {
  // A key read is the player's answer to the screen; one picked out (Esc) is not.
  if (how != TakenBy::kPick) events_->KeyTaken();
  if (tap_ != nullptr) tap_->KeyTaken(*this, key, how);
}

}  // namespace machine
