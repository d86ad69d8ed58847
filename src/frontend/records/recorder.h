// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records that tests read: --transcript, --screens, --trace-ports, --screenshots.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "common/events.h"
#include "machine/machine.h"

namespace frontend {

class Recorder : public EventSink {
 public:
  explicit Recorder(const machine::Clock& clock) : clock_(clock) {}
  ~Recorder() override;

  void SetMachine(const machine::Machine* machine) { machine_ = machine; }
  // Each returns false when the file cannot be written.
  bool OpenTranscript(const std::filesystem::path& file);
  bool OpenScreens(const std::filesystem::path& file);
  bool OpenTracePorts(const std::filesystem::path& file);
  bool SetScreenshotFolder(const std::filesystem::path& folder);

  void Event(std::string_view text) override;
  void ScreenAboutToChange() override;
  void PortAccess(bool is_out, uint16_t port, uint8_t value) override;
  void Screenshot(std::string_view label) override;
  bool ScreenshotIfShowing(std::string_view label) override;

  // The last screen and "end <status>"; closes the files.
  void Finish(int status);

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  std::string Time() const;
  void SnapshotScreen();

  const machine::Clock& clock_;
  const machine::Machine* machine_ = nullptr;
  File transcript_, screens_, ports_;
  std::filesystem::path screenshot_folder_;
  int screenshot_count_ = 0;
  uint64_t changes_at_snapshot_ = UINT64_MAX;
  bool finished_ = false;
};

// Writes the mode-13h frame buffer through the DAC as an RGB PNG.
bool WriteFrameBufferPng(const machine::Vga& vga, const std::filesystem::path& file);

}  // namespace frontend
