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

 protected:
  // PlayOut for a front end whose card plays through `audio` (null: no device; a wave
  // file when --audio says wav:). `cut_short`: the run was ended from outside (a signal,
  // a closed window), and its sound with it.
  void PlayOutThrough(machine::Machine& machine, SdlAudio* audio, std::string_view audio_choice,
                      machine::Micros limit, bool cut_short);
};

// The front end named by --frontend ("auto" resolved here), or nullptr and a message.
// Without `window_allowed`, "auto" passes over the window (its display could not be used).
std::unique_ptr<FrontEnd> MakeFrontEnd(const Options& options, std::string& error, bool window_allowed = true);

}  // namespace frontend
