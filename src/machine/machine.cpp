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
  const uint64_t presses = keyboard.Presses();
  for (;;) {
    Sync();
    if (keys != KeyWait::kIgnore && keyboard.Presses() != presses) return;
    if (clock.Now() >= deadline) return;
    if (host_ == nullptr) {
      // No front end (a unit test): time just passes.
      if (deadline == kForever) throw ProgramEnd{exit_status::kKeysUsedUp};
      clock.AdvanceTo(deadline);
      continue;
    }
    host_->Idle(*this, deadline, keys);
  }
}

std::optional<Key> Machine::ReadKeyNoWait() {
  Sync();
  if (keyboard.Empty() && host_ != nullptr) host_->Poll(*this);
  std::optional<Key> key = keyboard.Pop();
  if (key) events_->KeyTaken();
  return key;
}

Key Machine::ReadKey() {
  while (keyboard.Empty()) WaitUntil(kForever, KeyWait::kRequired);
  Key key = *keyboard.Pop();
  events_->KeyTaken();
  return key;
}

bool Machine::PressKey(Key key) { return keyboard.Press(key, clock.Now()); }

}  // namespace machine
