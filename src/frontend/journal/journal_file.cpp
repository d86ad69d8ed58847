// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "frontend/journal/journal.h"

namespace frontend {

// Opens the file, judges it by its descriptor, then reads it block by block, checking total size,
// first line and line length as it goes. `text` holds a value only while the read is still good:
// each refusal after the open sets `why` and resets it, which ends the loop and leads to the one
// close at the end.
std::optional<std::string> ReadJournalFile(const std::filesystem::path& file, bool regular_only, std::string& why,
                                           bool* missing) {
  if (missing) *missing = false;
  // O_NONBLOCK lets the open of a FIFO with no writer return at once, so the type check below can
  // refuse it; O_NOFOLLOW makes a link fail with ELOOP.
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (regular_only ? O_NOFOLLOW | O_NONBLOCK : 0);
  int fd;
  do {
    fd = ::open(file.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (missing) *missing = errno == ENOENT;
    why = errno == ELOOP && regular_only ? "it is a link, not a file of the game's" : std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  if (::fstat(fd, &info) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    why = "it is a folder";
  } else if (regular_only && !S_ISREG(info.st_mode)) {
    why = "it is not a regular file";
  } else if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > kLargestJournal) {
    why = "it is larger than 64 MiB, more than any game makes";
  } else {
    text.emplace();
  }
  size_t line_start = 0;  // where the line being read began in `text`
  int line = 1;
  char block[1 << 16];
  while (text) {
    ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) {
      why = std::strerror(errno);
      text.reset();
      break;
    }
    if (got == 0) break;
    // Counted again here because a FIFO has no useful st_size and a file can grow while it is
    // read.
    if (text->size() + static_cast<size_t>(got) > kLargestJournal) {
      why = "it is larger than 64 MiB, more than any game makes";
      text.reset();
      break;
    }
    size_t scanned = text->size();
    text->append(block, static_cast<size_t>(got));
    for (size_t end = text->find('\n', scanned); end != std::string::npos; end = text->find('\n', end + 1)) {
      // Anything that does not begin as a journal is no journal: no need to read on.
      if (line == 1 && !std::string_view(*text).substr(0, end).starts_with("tolvio2-journal ")) {
        why = "not a Tolvio 2 journal";
        text.reset();
        // Leaves only the inner loop, before its step would search the text just reset.
        break;
      }
      line_start = end + 1;
      ++line;
    }
    // Measures the unfinished last line: 65536 bytes without a newline pass, one more is refused.
    if (text && text->size() - line_start > kLongestJournalLine) {
      why = "line " + std::to_string(line) + " is longer than 64 KiB: it is no journal";
      text.reset();
    }
  }
  ::close(fd);
  return text;
}

}  // namespace frontend
