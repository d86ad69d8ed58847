#pragma once
// A front end shows the machine to a person or a test and brings its input. It is the
// machine's Host: the machine calls it whenever the program waits.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/events.h"
#include "frontend/options.h"
#include "machine/machine.h"

namespace frontend {

class SdlAudio;
class Session;

class FrontEnd : public machine::Host {
 public:
  // Takes over the terminal or opens the window. False, with a message, when it cannot.
  virtual bool Start(machine::Machine& machine, std::string& error) { return true; }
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
  // The game starts again on a new machine (a restore, an undo): show that one from now
  // on, its sound too, and forget what was shown and when.
  virtual void Rebind(machine::Machine& machine) {}
  // A journal is being played back on `machine` before the player takes over (true), or
  // that is over and the player plays from the screen it reached (false).
  virtual void PlayingBack(machine::Machine& machine, bool playing) {}

  // The front-end keys (F5, F9, F4) go to the session; the game never sees them.
  void SetSession(Session* session) { session_ = session; }
  bool ClaimKey(machine::Machine& machine, machine::Key key) override;
  // Whether the current game's journal is kept for --resume: a person plays here.
  bool KeepsCurrentGame() const { return keeps_current_game_; }

 protected:
  // PlayOut for a front end whose card plays through `audio` (null: no device; a wave
  // file when --audio says wav:). `cut_short`: the run was ended from outside (a signal,
  // a closed window), and its sound with it.
  void PlayOutThrough(machine::Machine& machine, SdlAudio* audio, std::string_view audio_choice,
                      machine::Micros limit, bool cut_short);
  // The session's confirmation line to draw over the game now ("" when none), and in how
  // many milliseconds it goes away (-1: none).
  std::string Notice() const;
  int NoticeTimeoutMs() const;
  // How many confirmations have been given: a new one is one more.
  uint64_t NoticeNumber() const;
  // A poll timeout (-1: none) shortened to wake when the confirmation line goes away.
  int UntilNoticeChanges(int timeout_ms) const;

 private:
  friend std::unique_ptr<FrontEnd> MakeFrontEnd(const Options&, std::string&, bool);
  Session* session_ = nullptr;
  bool keeps_current_game_ = false;
};

// The front end named by --frontend ("auto" resolved here), or nullptr and a message.
// Without `window_allowed`, "auto" passes over the window (its display could not be used).
std::unique_ptr<FrontEnd> MakeFrontEnd(const Options& options, std::string& error, bool window_allowed = true);

}  // namespace frontend
