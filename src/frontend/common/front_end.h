// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A front end shows the machine to a person or a test and brings its input. It is the
// machine's Host: the machine calls it whenever the program waits.
//
// Its life: Open once (the terminal is taken, the window opened), before anything is wired
// to it; Attach to each run's machine (the first one, and the next after a restore or an
// undo); Stop once on every way out; then PlayOut.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/events.h"
#include "frontend/common/front_end_keys.h"
#include "frontend/common/host_settings.h"
#include "machine/machine.h"

namespace frontend {

class FrontEnd : public machine::Host {
 public:
  // Takes over the terminal or opens the window. False, with a message, when it cannot.
  virtual bool Open(std::string& error) { return true; }
  // Shows `machine` from now on, its sound too; what was shown before, and when, is
  // forgotten.
  virtual void Attach(machine::Machine& machine) {}
  // Gives everything back exactly as it was (terminal modes, colours, cursor, screen).
  // Called once on every way out, signals and errors included.
  virtual void Stop() {}
  // After Stop: lets a sound that is still playing run to its end, at most `limit`.
  virtual void PlayOut(machine::Machine& machine, machine::Micros limit);
  // Whether this front end runs on the machine's real clock.
  virtual bool WantsRealClock() const { return false; }
  // What the front end wants to hear of the layers' reports besides the records (the plain
  // front end tells the console's lines); nullptr for nothing.
  virtual EventSink* Listener() { return nullptr; }
  // Where the game's data lies, for what a front end ships there (the words for the pictures).
  virtual void SetDataFolder(const std::filesystem::path& folder) {}
  // A journal is being played back on `machine` before the player takes over (true), or
  // that is over and the player plays from the screen it reached (false).
  virtual void PlayingBack(machine::Machine& machine, bool playing) {}
  // While a journal is played back, as Busy while the front end is the host.
  virtual void BusyPlayingBack(machine::Machine& machine) {}

  // What tells the game in words, for F2 and F3; nullptr for none.
  virtual Narration* Narrator() { return nullptr; }

  // The front-end keys: the journal's and the narration's go to `keys`, the rest are the
  // front end's own; the game never sees them.
  void SetKeys(FrontEndKeys* keys);
  bool ClaimKey(machine::Machine& machine, machine::Key key) override;
  // The player's settings for this computer, before Open; `changed` hears of each change
  // the player makes in play.
  void SetHostSettings(HostSettings settings, HostSettingsChanged changed = {});
  // Where F12 puts its screenshots.
  void SetScreenshotFolder(std::filesystem::path folder) { screenshots_ = std::move(folder); }

 protected:
  // The front end's own keys, where it has them: the sound's gain (0 while muted), full
  // screen, and a screenshot of what `machine` shows, whose file name comes back (none,
  // with a message, when it could not be taken).
  virtual bool HasSound() const { return false; }
  virtual void SetGain(int percent) {}
  virtual bool HasFullScreen() const { return false; }
  virtual void ToggleFullScreen() {}
  virtual bool TakesScreenshots() const { return false; }
  virtual std::optional<std::string> Screenshot(machine::Machine& machine, std::string& error);
  // Full screen went on or off (F11, Alt+Enter): the setting follows.
  void FullScreenChanged(bool full);
  const HostSettings& Settings() const { return settings_; }
  // The gain to play at now: the volume, or 0 while muted.
  int Gain() const { return muted_ ? 0 : settings_.volume; }

  // The confirmation line to draw over the game now ("" when none), and in how many
  // milliseconds it goes away (-1: none).
  std::string Notice() const;
  int NoticeTimeoutMs() const;
  // How many confirmations have been given: a new one is one more.
  uint64_t NoticeNumber() const;
  // Whether the game being played is kept for --resume.
  bool KeepsGame() const;
  // A poll timeout (-1: none) shortened to wake when the confirmation line goes away.
  int UntilNoticeChanges(int timeout_ms) const;

 private:
  void ChangeVolume(KeyAction action);
  void Shoot(machine::Machine& machine);
  void Confirm(std::string text, std::string message = {});

  FrontEndKeys* keys_ = nullptr;
  HostSettings settings_;
  HostSettingsChanged settings_changed_;
  bool muted_ = false;
  std::filesystem::path screenshots_;
};

// The card plays on after the program, at once on the virtual clock: up to the end of its
// sound, at most `limit` (a wave file gets it all). Nothing after a signal.
void PlayCardToItsEnd(machine::Machine& machine, machine::Micros limit);

}  // namespace frontend
