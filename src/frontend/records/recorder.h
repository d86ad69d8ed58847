// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records that tests read: --transcript, --screens, --trace-ports, --screenshots.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/events.h"
#include "common/output_file.h"
#include "machine/machine.h"

namespace frontend {

class Recorder : public EventSink {
 public:
  explicit Recorder(const machine::Clock& clock) : clock_(clock) {}
  ~Recorder() override;

  void SetMachine(const machine::Machine* machine) { machine_ = machine; }
  // Each is written in place (common/output_file.h). False, with the reason in `why`,
  // when it cannot be opened.
  bool OpenTranscript(const std::filesystem::path& file, std::string& why);
  bool OpenScreens(const std::filesystem::path& file, std::string& why);
  bool OpenTracePorts(const std::filesystem::path& file, std::string& why);
  bool SetScreenshotFolder(const std::filesystem::path& folder, std::string& why);

  void Event(std::string_view text) override;
  void ScreenAboutToChange() override;
  void PortAccess(bool is_out, uint16_t port, uint8_t value) override;
  void Screenshot(std::string_view label) override;
  bool ScreenshotIfShowing(std::string_view label) override;

  // The last screen and "end <status>"; closes the files.
  void Finish(int status);
  // Closes the files as they stand (a run started again from a journal).
  void Close();
  // What could not be written, one line for each file ("cannot write FILE: reason").
  std::vector<std::string> Errors() const;

 private:
  using File = std::unique_ptr<OutputFile>;

  std::string Time() const;
  void SnapshotScreen();
  static bool OpenFile(File& file, const std::filesystem::path& path, std::string& why);

  const machine::Clock& clock_;
  const machine::Machine* machine_ = nullptr;
  File transcript_, screens_, ports_;
  std::filesystem::path screenshot_folder_;
  std::string screenshot_error_;  // the first picture that could not be written
  int screenshot_count_ = 0;
  uint64_t changes_at_snapshot_ = UINT64_MAX;
  bool finished_ = false;
};

// Writes the mode-13h frame buffer through the DAC as an RGB PNG. False, with the reason in
// `why`, when it cannot be written.
bool WriteFrameBufferPng(const machine::Vga& vga, const std::filesystem::path& file, std::string& why);

}  // namespace frontend
