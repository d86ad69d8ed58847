// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An LD_PRELOAD shim for the failure harness (failure_harness_test.cpp): it fails the
// program's I/O at one point. A point is an operation (open, write, fsync, rename, link,
// unlink, mkdir, flock, truncate) at one call site, the site being the innermost frames of
// the call in the program itself; or the first or the last write to one file.
//
//   TOLVIO2_FAIL_LIST=FILE   appends each point as it is first met, one a line
//   TOLVIO2_FAIL_POINT=KEY   fails that point (every call at a site; the one write of a file)
//   TOLVIO2_FAIL_ERRNO=N     with this errno (EIO by default)
//
// The standard streams are never failed: they carry what the program says about the rest.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

enum { kFramesInKey = 3, kMostFrames = 48, kKeyLength = 512, kMostFiles = 512, kMostSeen = 8192 };

static uintptr_t g_program_start, g_program_end;  // the main program's code, in memory
static uintptr_t g_program_base;                  // where it was loaded: a site is an address in its file
static __thread int g_inside;                     // in the shim already: no points in its own calls
static char g_target[kKeyLength];
static int g_errno = EIO;
static char g_list[kKeyLength];
static char g_seen[kMostSeen][64];  // hashes of points listed already, as text
static int g_seen_count;

// Writes per file (by name, digits folded), to know the first and the last.
struct FileWrites {
  char name[128];
  long count;
};
static struct FileWrites g_files[kMostFiles];
static int g_file_count;

static int FindProgram(struct dl_phdr_info* info, size_t size, void* data) {
  (void)size;
  (void)data;
  // The first object is the program itself.
  g_program_base = info->dlpi_addr;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)* segment = &info->dlpi_phdr[i];
    if (segment->p_type != PT_LOAD || !(segment->p_flags & PF_X)) continue;
    uintptr_t start = info->dlpi_addr + segment->p_vaddr;
    if (g_program_start == 0 || start < g_program_start) g_program_start = start;
    if (start + segment->p_memsz > g_program_end) g_program_end = start + segment->p_memsz;
  }
  return 1;
}

__attribute__((constructor)) static void Start(void) {
  ++g_inside;
  dl_iterate_phdr(FindProgram, NULL);
  const char* target = getenv("TOLVIO2_FAIL_POINT");
  if (target) snprintf(g_target, sizeof g_target, "%s", target);
  const char* error = getenv("TOLVIO2_FAIL_ERRNO");
  if (error) g_errno = atoi(error);
  const char* list = getenv("TOLVIO2_FAIL_LIST");
  if (list) snprintf(g_list, sizeof g_list, "%s", list);
  // backtrace() loads its unwinder on first use: not in the middle of a call.
  void* frames[2];
  backtrace(frames, 2);
  --g_inside;
}

// The site of the call: the innermost frames in the program's own code. Empty for calls
// the program did not make (a library's start-up).
static void Site(char* out, size_t size) {
  void* frames[kMostFrames];
  int count = backtrace(frames, kMostFrames);
  size_t length = 0;
  int found = 0;
  out[0] = '\0';
  for (int i = 0; i < count && found < kFramesInKey; ++i) {
    uintptr_t at = (uintptr_t)frames[i];
    if (at < g_program_start || at >= g_program_end) continue;
    int n = snprintf(out + length, size - length, "%s%lx", found ? "," : "", (unsigned long)(at - g_program_base));
    if (n < 0 || (size_t)n >= size - length) break;
    length += (size_t)n;
    ++found;
  }
}

static void List(const char* key) {
  if (!g_list[0]) return;
  // A cheap hash, to list each point once.
  unsigned long hash = 5381;
  for (const char* c = key; *c; ++c) hash = hash * 33 + (unsigned char)*c;
  char text[64];
  snprintf(text, sizeof text, "%lx", hash);
  for (int i = 0; i < g_seen_count; ++i) {
    if (strcmp(g_seen[i], text) == 0) return;
  }
  if (g_seen_count < kMostSeen) snprintf(g_seen[g_seen_count++], sizeof g_seen[0], "%s", text);
  int fd = (int)syscall(SYS_openat, AT_FDCWD, g_list, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[kKeyLength + 2];
  int n = snprintf(line, sizeof line, "%s\n", key);
  if (n > 0) syscall(SYS_write, fd, line, (size_t)n);
  syscall(SYS_close, fd);
}

// Whether the call of `operation` fails here; lists it first.
static int Fails(const char* operation) {
  if (g_inside || (!g_list[0] && !g_target[0])) return 0;
  ++g_inside;
  char site[256];
  Site(site, sizeof site);
  int fails = 0;
  if (site[0]) {
    char key[kKeyLength];
    snprintf(key, sizeof key, "%s@%s", operation, site);
    List(key);
    fails = g_target[0] && strcmp(key, g_target) == 0;
  }
  --g_inside;
  return fails;
}

// The name of the file open as `fd`, its digits folded ("save-#.journal"), so that a
// run's process number or a temporary folder's letters do not make it another file.
static int FileName(int fd, char* out, size_t size) {
  char link[64], path[512];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  long n = syscall(SYS_readlinkat, AT_FDCWD, link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  const char* base = strrchr(path, '/');
  base = base ? base + 1 : path;
  size_t length = 0;
  for (const char* c = base; *c && length + 1 < size; ++c) {
    if (*c >= '0' && *c <= '9') {
      if (length == 0 || out[length - 1] != '#') out[length++] = '#';
    } else {
      out[length++] = *c;
    }
  }
  out[length] = '\0';
  return 1;
}

// The write is the n-th to its file: the points "write-of FILE #1" and "write-of FILE #N",
// N its last, which a listing run lists once it is over.
static int WriteFails(int fd) {
  if (fd <= STDERR_FILENO) return 0;
  if (Fails("write")) return 1;
  if (g_inside || (!g_list[0] && !g_target[0])) return 0;
  ++g_inside;
  int fails = 0;
  char name[128];
  if (FileName(fd, name, sizeof name)) {
    struct FileWrites* file = NULL;
    for (int i = 0; i < g_file_count && !file; ++i) {
      if (strcmp(g_files[i].name, name) == 0) file = &g_files[i];
    }
    if (!file && g_file_count < kMostFiles) {
      file = &g_files[g_file_count++];
      snprintf(file->name, sizeof file->name, "%s", name);
      file->count = 0;
    }
    if (file && g_target[0]) {
      char key[kKeyLength];
      snprintf(key, sizeof key, "write-of %s #%ld", name, ++file->count);
      fails = strcmp(key, g_target) == 0;
    } else if (file) {
      ++file->count;
    }
  }
  --g_inside;
  return fails;
}

__attribute__((destructor)) static void End(void) {
  if (!g_list[0]) return;
  ++g_inside;
  for (int i = 0; i < g_file_count; ++i) {
    char key[kKeyLength];
    snprintf(key, sizeof key, "write-of %s #1", g_files[i].name);
    List(key);
    snprintf(key, sizeof key, "write-of %s #%ld", g_files[i].name, g_files[i].count);
    List(key);
  }
  --g_inside;
}

#define NEXT(type, name, ...) ((type(*)(__VA_ARGS__))dlsym(RTLD_NEXT, name))

static int Fail(void) {
  errno = g_errno;
  return -1;
}

static int OpensForOutput(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)); }

#define OPEN(name)                                                             \
  int name(const char* path, int flags, ...) {                                 \
    mode_t mode = 0;                                                           \
    if (flags & (O_CREAT | O_TMPFILE)) {                                       \
      va_list args;                                                            \
      va_start(args, flags);                                                   \
      mode = va_arg(args, mode_t);                                             \
      va_end(args);                                                            \
    }                                                                          \
    if (Fails(OpensForOutput(flags) ? "open-write" : "open-read")) return Fail(); \
    return NEXT(int, #name, const char*, int, ...)(path, flags, mode);         \
  }
OPEN(open)
OPEN(open64)

#define OPENAT(name)                                                           \
  int name(int dir, const char* path, int flags, ...) {                        \
    mode_t mode = 0;                                                           \
    if (flags & (O_CREAT | O_TMPFILE)) {                                       \
      va_list args;                                                            \
      va_start(args, flags);                                                   \
      mode = va_arg(args, mode_t);                                             \
      va_end(args);                                                            \
    }                                                                          \
    if (Fails(OpensForOutput(flags) ? "open-write" : "open-read")) return Fail(); \
    return NEXT(int, #name, int, const char*, int, ...)(dir, path, flags, mode); \
  }
OPENAT(openat)
OPENAT(openat64)

FILE* fopen(const char* path, const char* mode) {
  if (Fails(mode[0] == 'r' && !strchr(mode, '+') ? "open-read" : "open-write")) {
    errno = g_errno;
    return NULL;
  }
  return NEXT(FILE*, "fopen", const char*, const char*)(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
  if (Fails(mode[0] == 'r' && !strchr(mode, '+') ? "open-read" : "open-write")) {
    errno = g_errno;
    return NULL;
  }
  return NEXT(FILE*, "fopen64", const char*, const char*)(path, mode);
}

ssize_t write(int fd, const void* bytes, size_t size) {
  if (WriteFails(fd)) return Fail();
  return NEXT(ssize_t, "write", int, const void*, size_t)(fd, bytes, size);
}
ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) {
  if (WriteFails(fd)) return Fail();
  return NEXT(ssize_t, "pwrite", int, const void*, size_t, off_t)(fd, bytes, size, at);
}
ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t at) {
  if (WriteFails(fd)) return Fail();
  return NEXT(ssize_t, "pwrite64", int, const void*, size_t, off_t)(fd, bytes, size, at);
}
ssize_t writev(int fd, const struct iovec* parts, int count) {
  if (WriteFails(fd)) return Fail();
  return NEXT(ssize_t, "writev", int, const struct iovec*, int)(fd, parts, count);
}
size_t fwrite(const void* bytes, size_t size, size_t count, FILE* file) {
  if (WriteFails(fileno(file))) {
    errno = g_errno;
    return 0;
  }
  return NEXT(size_t, "fwrite", const void*, size_t, size_t, FILE*)(bytes, size, count, file);
}

int fsync(int fd) { return Fails("fsync") ? Fail() : NEXT(int, "fsync", int)(fd); }
int fdatasync(int fd) { return Fails("fsync") ? Fail() : NEXT(int, "fdatasync", int)(fd); }
int ftruncate(int fd, off_t size) { return Fails("truncate") ? Fail() : NEXT(int, "ftruncate", int, off_t)(fd, size); }
int ftruncate64(int fd, off_t size) {
  return Fails("truncate") ? Fail() : NEXT(int, "ftruncate64", int, off_t)(fd, size);
}
int rename(const char* from, const char* to) {
  return Fails("rename") ? Fail() : NEXT(int, "rename", const char*, const char*)(from, to);
}
int renameat(int a, const char* from, int b, const char* to) {
  return Fails("rename") ? Fail() : NEXT(int, "renameat", int, const char*, int, const char*)(a, from, b, to);
}
int renameat2(int a, const char* from, int b, const char* to, unsigned flags) {
  return Fails("rename") ? Fail()
                         : NEXT(int, "renameat2", int, const char*, int, const char*, unsigned)(a, from, b, to, flags);
}
int link(const char* from, const char* to) {
  return Fails("link") ? Fail() : NEXT(int, "link", const char*, const char*)(from, to);
}
int linkat(int a, const char* from, int b, const char* to, int flags) {
  return Fails("link") ? Fail() : NEXT(int, "linkat", int, const char*, int, const char*, int)(a, from, b, to, flags);
}
int unlink(const char* path) { return Fails("unlink") ? Fail() : NEXT(int, "unlink", const char*)(path); }
int unlinkat(int dir, const char* path, int flags) {
  return Fails("unlink") ? Fail() : NEXT(int, "unlinkat", int, const char*, int)(dir, path, flags);
}
int remove(const char* path) { return Fails("unlink") ? Fail() : NEXT(int, "remove", const char*)(path); }
int rmdir(const char* path) { return Fails("unlink") ? Fail() : NEXT(int, "rmdir", const char*)(path); }
int mkdir(const char* path, mode_t mode) { return Fails("mkdir") ? Fail() : NEXT(int, "mkdir", const char*, mode_t)(path, mode); }
int mkdirat(int dir, const char* path, mode_t mode) {
  return Fails("mkdir") ? Fail() : NEXT(int, "mkdirat", int, const char*, mode_t)(dir, path, mode);
}
int flock(int fd, int operation) { return Fails("flock") ? Fail() : NEXT(int, "flock", int, int)(fd, operation); }
