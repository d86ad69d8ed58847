// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/front_end.h"

#include <algorithm>

#include "common/confirmations.h"
#include "frontend/common/frame.h"
#include "frontend/common/screenshot.h"

namespace frontend {

// The part that front ends share: it sorts the front-end keys, keeps the volume, mute and
// full-screen state, and takes screenshots. ClaimKey is the way in from the machine; it handles a
// key here or hands it to keys_, and false lets the game have it. Confirmations go out through
// keys_ and come back as the notice to draw, so without keys_ there are none. Subclasses supply
// the sound, window and screenshot abilities through the virtual methods.
void FrontEnd::PlayOut(machine::Machine& machine, machine::Micros limit) { PlayCardToItsEnd(machine, limit); }

void PlayCardToItsEnd(machine::Machine& machine, machine::Micros limit) {
  // A run cut short by a signal ends at once, as the terminal's does.
  if (!machine.blaster.Playing() || machine::PendingSignal() != 0) return;
  machine::Micros until = std::min(machine.blaster.EndOfPlay(), machine.clock.Now() + limit);
  // The clock moves first, since the card is then brought up to whatever the clock says.
  machine.clock.AdvanceTo(until);
  machine.blaster.Advance(machine.clock.Now());
}

// The pointer is kept, not owned: `keys` has to outlive its use here, or be replaced by a call
// with nullptr.
void FrontEnd::SetKeys(FrontEndKeys* keys) {
  keys_ = keys;
  if (keys_) keys_->SetNarration(Narrator());
}

bool FrontEnd::ClaimKey(machine::Machine& machine, machine::Key key) {
  const FrontEndKey* front_end_key = FindFrontEndKey(key);
  if (!front_end_key) return false;
  switch (front_end_key->action) {
    case KeyAction::kSave:
    case KeyAction::kRestore:
    case KeyAction::kUndo:
    case KeyAction::kSayScreen:
    case KeyAction::kSayWhere:
      return keys_ != nullptr && keys_->ClaimKey(machine, key);
    case KeyAction::kVolumeDown:
    case KeyAction::kVolumeUp:
    case KeyAction::kMute:
      // A front end without the ability does not claim the key, here as in the two cases below.
      if (!HasSound()) return false;
      ChangeVolume(front_end_key->action);
      return true;
    case KeyAction::kFullScreen:
      if (!HasFullScreen()) return false;
      ToggleFullScreen();
      return true;
    case KeyAction::kScreenshot:
      if (!TakesScreenshots()) return false;
      Shoot(machine);
      return true;
    default:
      return false;  // the game gets it, as any key
  }
}

void FrontEnd::SetHostSettings(HostSettings settings, HostSettingsChanged changed) {
  settings_ = std::move(settings);
  // A volume from outside may be out of range; from here on it stays within 0 to 100.
  settings_.volume = std::clamp(settings_.volume, 0, 100);
  settings_changed_ = std::move(changed);
}

void FrontEnd::ChangeVolume(KeyAction action) {
  const int before = settings_.volume;
  if (action == KeyAction::kMute) {
    muted_ = !muted_;
  } else {
    // A volume key also ends the mute, and steps from the volume kept meanwhile, since muting
    // leaves settings_.volume as it was.
    muted_ = false;
    int step = action == KeyAction::kVolumeUp ? kVolumeStep : -kVolumeStep;
    settings_.volume = std::clamp(settings_.volume + step, 0, 100);
  }
  SetGain(Gain());
  Confirm(muted_ ? texts::Confirm(texts::Confirmation::kMuted)
                 : texts::Confirm(texts::Confirmation::kVolume, std::to_string(settings_.volume)));
  // Only a new volume is reported: a mute, or a step up at 100, still sets the gain and confirms
  // but does not reach the callback.
  if (settings_.volume != before && settings_changed_) settings_changed_(settings_);
}

void FrontEnd::FullScreenChanged(bool full) {
  // Telling the same state twice is harmless: the callback hears only of a real change.
  if (settings_.full_screen == full) return;
  settings_.full_screen = full;
  if (settings_changed_) settings_changed_(settings_);
}

std::optional<std::string> FrontEnd::Screenshot(machine::Machine& machine, std::string& error) {
  if (screenshots_.empty()) {
    error = "there is no folder for the screenshots (no home folder)";
    return std::nullopt;
  }
  Frame frame;
  // The empty TextCursor is not shown, so the picture has no cursor in it.
  DrawFrame(machine.vga, {}, frame);
  std::optional<std::filesystem::path> file = SaveScreenshot(AsDisplayed(frame), screenshots_, error);
  if (!file) return std::nullopt;
  return file->filename().string();
}

void FrontEnd::Shoot(machine::Machine& machine) {
  std::string error;
  std::optional<std::string> name = Screenshot(machine, error);
  if (name) {
    Confirm(texts::Confirm(texts::Confirmation::kScreenshotSaved, *name));
  } else {
    Confirm(texts::Confirm(texts::Confirmation::kScreenshotFailed), "the screenshot was not saved: " + error);
  }
}

void FrontEnd::Confirm(std::string text, std::string message) {
  // Without keys_ both the line and the message are dropped.
  if (keys_) keys_->Confirm(std::move(text), std::move(message));
}

std::string FrontEnd::Notice() const { return keys_ ? keys_->Notice() : std::string(); }

uint64_t FrontEnd::NoticeNumber() const { return keys_ ? keys_->NoticeNumber() : 0; }

bool FrontEnd::KeepsGame() const { return keys_ && keys_->KeepsGame(); }

int FrontEnd::NoticeTimeoutMs() const { return keys_ ? keys_->NoticeMillisecondsLeft() : -1; }

int FrontEnd::UntilNoticeChanges(int timeout_ms) const {
  int notice = NoticeTimeoutMs();
  if (notice < 0) return timeout_ms;
  // A negative timeout means no limit, so it is tested before min, which would choose it. With 800
  // ms of notice left, -1 and 5000 become 800, and 200 stays.
  return timeout_ms < 0 ? notice : std::min(timeout_ms, notice);
}

}  // namespace frontend
