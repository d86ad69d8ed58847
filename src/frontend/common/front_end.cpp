// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/front_end.h"

#include <algorithm>

namespace frontend {

void FrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) { PlayCardToItsEnd(machine, limit); }

void PlayCardToItsEnd(machine::Machine& machine, machine::Micros limit) {
  // A run cut short by a signal ends at once, as the terminal's does.
  if (!machine.blaster.Playing() || machine::PendingSignal() != 0) return;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), machine.clock.Now() + limit);
  machine.clock.AdvanceTo(until);
  machine.blaster.Advance(machine.clock.Now());
}

void FrontEnd::SetKeys(FrontEndKeys* keys) {
  keys_ = keys;
  if (keys_) keys_->SetNarration(Narrator());
}

bool FrontEnd::ClaimKey(machine::Machine& machine, machine::Key key) {
  return keys_ != nullptr && keys_->ClaimKey(machine, key);
}

std::string FrontEnd::Notice() const { return keys_ ? keys_->Notice() : std::string(); }

uint64_t FrontEnd::NoticeNumber() const { return keys_ ? keys_->NoticeNumber() : 0; }

bool FrontEnd::KeepsGame() const { return keys_ && keys_->KeepsGame(); }

int FrontEnd::NoticeTimeoutMs() const { return keys_ ? keys_->NoticeMillisecondsLeft() : -1; }

int FrontEnd::UntilNoticeChanges(int timeout_ms) const {
  int notice = NoticeTimeoutMs();
  if (notice < 0) return timeout_ms;
  return timeout_ms < 0 ? notice : std::min(timeout_ms, notice);
}

}  // namespace frontend
