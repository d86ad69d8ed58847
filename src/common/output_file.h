// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file the user named for the program's output (--journal, --transcript, --screens,
// --trace-ports, --audio wav:, the pictures of --screenshots), written in place as any
// program's output file is: opened for writing and made when it is missing, emptied only
// when it is a regular file; a FIFO, a device or a terminal gets the bytes as a stream, and
// a symbolic link is followed. Nothing is renamed over it. The first failure is kept, with
// the file's name and the reason, and nothing more is written after it, so that the run
// can say it once and end with status 1.
#include <cstdint>
#include <string>
#include <string_view>

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False, with the reason in Error(), when the file cannot be opened for writing.
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // A regular file, which can be written over from its start; else a stream.
  bool Rewritable() const { return regular_; }
  const std::string& Path() const { return path_; }

  // Held back until Flush (or until enough has gathered).
  void Write(std::string_view bytes);
  void Flush();
  // A regular file is emptied and gets `bytes` from its start; a stream gets them after
  // what it had.
  void Rewrite(std::string_view bytes);
  // `bytes` at `offset` of a regular file (a header made right at the end); nothing for a
  // stream.
  void WriteAt(uint64_t offset, std::string_view bytes);
  // Flushes and closes; false when anything failed, now or before.
  bool Close();

  bool Failed() const { return !error_.empty(); }
  // "cannot write FILE: reason", or "" while all went well.
  const std::string& Error() const { return error_; }

 private:
  void Fail(int error_number);
  void Send(std::string_view bytes);

  std::string path_;
  int fd_ = -1;
  bool regular_ = false;
  std::string held_;
  std::string error_;
};
