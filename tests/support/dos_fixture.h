// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole small DOS for tests: a machine on the virtual clock, a drive on a fresh temporary
// folder, an environment, a command interpreter whose console collects its text, all
// attached to the platform. Events of the machine and the interpreter are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/events.h"
#include "dos/command_interpreter.h"
#include "dos/drive.h"
#include "dos/environment.h"
#include "dos/output.h"
#include "dos/private_folder.h"
#include "machine/clock.h"
#include "machine/machine.h"
#include "platform/services.h"

namespace test_support {

class CollectingOutput : public dos::Output {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

class RecordingEvents : public EventSink {
 public:
  void Event(std::string_view text) override { events_.emplace_back(text); }
  const std::vector<std::string>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<std::string> events_;
};

// The first line of a program file that runs the built-in program `name`.
inline std::string ProgramImage(std::string_view name) {
  return "TOLVIO2-PROGRAM " + std::string(name) + " 1.0\r\n";
}

class DosFixture : public ::testing::Test {
 protected:
  DosFixture()
      : folder_({}, {}),
        machine(clock, events),
        drive(folder_.Path()),
        interpreter(drive, console, events) {
    platform::Attach({&machine, &drive, &environment, &interpreter});
  }
  ~DosFixture() override { platform::Detach(); }

  std::filesystem::path Folder() const { return folder_.Path(); }
  std::filesystem::path PathOf(std::string_view name) const { return Folder() / std::string(name); }

  // Puts a file straight into the host folder, spelled exactly so.
  void Put(std::string_view name, std::string_view bytes) const {
    std::ofstream file(PathOf(name), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A host file's bytes, spelled exactly so; nullopt when there is none.
  std::optional<std::string> Contents(std::string_view name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // Every name in the host folder, of any kind, sorted; the game's own bookkeeping
  // (".tolvio2-...": the folder's lock, the unpacker's record) apart.
  std::vector<std::string> HostNames(bool bookkeeping = false) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
      std::string name = entry.path().filename().string();
      if (name.starts_with(".tolvio2-") == bookkeeping) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Bookkeeping() const { return HostNames(true); }

 private:
  dos::PrivateFolder folder_;

 protected:
  machine::VirtualClock clock;
  RecordingEvents events;
  machine::Machine machine;
  dos::Drive drive;
  dos::Environment environment;
  CollectingOutput console;
  dos::CommandInterpreter interpreter;
};

}  // namespace test_support
