// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged data and hostile surroundings, through the real program: a game folder (--dir)
// whose archive has been tampered with, a BLASTER that is wrong, a folder the game may not
// use, a signal in the middle of a sound or an animation. For each: the exit status, the
// message, the folder afterwards (nothing of the user's lost, nothing left behind, nothing
// written beside it) and no stray terminal output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <chrono>
#include <string>
#include <vector>

#include "films/flic_writer.h"
#include "support/files_around.h"
#include "support/game_folder.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

void Cut(Archive& a, const std::string& name, size_t keep) {
  Entry* e = Find(a, name);
  ASSERT_NE(e, nullptr) << name;
  e->data.resize(std::min(keep, e->data.size()));
}
void PutWord(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// A FLIC of `frames` frames, each one colour all over, `ms` apart, as the game's own tools
// write one.
std::string Animation(int frames, int ms) {
  std::vector<pictures::Canvas> film(frames);
  for (int f = 0; f < frames; ++f) {
    for (int i = 0; i < 256; ++i) {
      film[f].palette[i] = {static_cast<uint8_t>(i / 4), static_cast<uint8_t>(63 - i / 4), static_cast<uint8_t>(i / 8)};
    }
    film[f].FillRect(0, 0, pictures::Canvas::kWidth, pictures::Canvas::kHeight, (f * 7 + 1) % 256);
  }
  return films::EncodeFlic(film, ms);
}

// The file cut off in the middle of its frame `n` (1-based, as PLAY counts them).
std::string CutInFrame(const std::string& flic, int n) {
  auto size_at = [&](size_t at) {
    uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<uint8_t>(flic.at(at + i));
    return size;
  };
  size_t at = films::kFlicHeaderSize;
  for (int f = 1; f < n; ++f) at += size_at(at);
  return flic.substr(0, at + size_at(at) / 2);
}

// Text without its blanks: a message printed in the 40-column mode runs on to the next row.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n') out += c;
  }
  return out;
}
std::string Joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}
std::string LastScreen(const GameRun& run) {
  std::vector<std::vector<std::string>> screens = run.Screens();
  return screens.empty() ? std::string() : Joined(screens.back());
}
bool Shows(const std::string& screen, const std::string& message) {
  return Squeezed(screen).find(Squeezed(message)) != std::string::npos;
}
bool AnyScreenShows(const GameRun& run, const std::string& message) {
  for (const auto& screen : run.Screens()) {
    if (Shows(Joined(screen), message)) return true;
  }
  return false;
}

// --- Bad inputs, one table ----------------------------------------------------------------

enum class FolderAccess { kNormal, kReadOnly, kUnreadable, kReadOnlyMount, kDiskFull };

struct BadInput {
  const char* name;
  std::function<void(Archive&)> edit;
  int status = 0;
  // On some text screen of the run; for a run-time error also on stderr after "tolvio2: ".
  std::string message = {};
  // For errors before the run starts: on stderr only.
  std::string refusal = {};
  std::vector<std::string> env = {};
  std::optional<bool> heard = {};  // whether the card played anything
  FolderAccess access = FolderAccess::kNormal;
  // After a run-time error, the line on stderr that says why ("<dir>": the game folder).
  std::string problem = {};
  std::function<void(const fs::path& game)> arrange = {};
  // The files the run writes besides the game's folder: what the case makes, how it runs
  // and all it checks (support/files_around.h).
  Around around = {};
};

// An archive entry under a name of the archive's choosing.
std::function<void(Archive&)> Add(std::string name) {
  return [name](Archive& a) { a.push_back({name, "from the archive"}); };
}
void Remove(const fs::path& game, const char* name) { fs::remove(game / name); }

std::ostream& operator<<(std::ostream& out, const BadInput& c) { return out << c.name; }

const std::string kOutside = "Illegal function call: menu.kuv points outside the frame buffer";

// --- Files besides the game's folder: the journal and records a user names, the saves ------

const std::string kFullDisk = "tolvio2: cannot write /dev/full: No space left on device";

// A record on /dev/full: said once, the run played to its end, status 1, the device a device.
Around OnAFullDisk(std::vector<std::string> args) {
  return {.args = std::move(args), .check = [](const GameRun& run, Places&, const GameFolder& folder) {
            EXPECT_EQ(run.status, 1) << run.stderr_text;
            EXPECT_EQ(LinesSaying(run.stderr_text, kFullDisk), 1) << run.stderr_text;
            struct stat info {};
            EXPECT_TRUE(::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode)) << "/dev/full is no device any more";
            ExpectCleanEnd(folder, run);
          }};
}

// A journal refused before the game begins: status 2, `said` on stderr, nothing touched.
Around Refused(std::vector<std::string> args, std::string said, std::function<void(Places&)> before = {}) {
  return {.args = std::move(args), .before = std::move(before),
          .run = [](RunOptions& options, Places&) { options.prefix = Bounded(); },
          .check = [said](const GameRun& run, Places& places, const GameFolder& folder) {
            EXPECT_EQ(run.status, 2) << run.stderr_text;
            EXPECT_EQ(run.stderr_text, places.Filled("tolvio2: " + said + "\n"));
            EXPECT_EQ(run.transcript, "") << "the run began";
            ExpectCleanEnd(folder, run);
          }};
}

// A paste on standard input (the plain front end on the virtual clock): the journal keeps a
// line for it, and played back it is the same run.
Around Pasted(std::string input, int status, fs::path (*journal_of)(const Places&)) {
  return {.args = {"--clock", "virtual", "--journal", "<work>/pasted.journal"},
          .run = [input](RunOptions& options, Places&) {
            options.frontend = "plain";
            options.input = input;
            options.stdout_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
          },
          .check = [status, journal_of](const GameRun& run, Places& places, const GameFolder& folder) {
            EXPECT_EQ(run.status, status) << run.stderr_text;
            const std::string journal = ReadText(journal_of(places));
            EXPECT_LT(journal.size(), 1u << 20);
            EXPECT_EQ(JournalLines(journal, "thrown"), 1) << journal.substr(0, 2000);
            GameRun replayed = RunWith(places, {"--frontend", "headless", "--dir", places.game.string(), "--replay",
                                                journal_of(places).string()});
            EXPECT_EQ(replayed.status, status) << replayed.stderr_text;
            EXPECT_EQ(replayed.transcript, run.transcript) << "played back, it is another run";
            ExpectCleanEnd(folder, run);
          }};
}

// Straight to the menu and quickly out on the real clock: no animation, no sound.
void Quick(Archive& a) {
  for (const char* name : {"intro.anm", "gameover.anm", "McClane.wav", "illbebck.wav"}) Drop(a, name);
}

fs::path PastedJournal(const Places& places) { return places.work / "pasted.journal"; }
fs::path CurrentGame(const Places& places) { return places.Saves() / "current.journal"; }

const std::string kToTheSearch = "1\n2\n1\n9\n\n3\n";

// Signals in the first milliseconds of a run: it dies before it takes anything, or ends the
// orderly way; either way the folder is as it was and nothing is left.
Around SignalledEarly(int signal) {
  return {.run = [signal](RunOptions& options, Places&) {
            options.kill_when = [] { return true; };  // at once
            options.kill_signal = signal;
          },
          .check = [signal](const GameRun& first, Places&, const GameFolder& folder) {
            RunOptions options;
            options.args = {"--dir", folder.Game().string(), "--keys", "4"};
            options.kill_signal = signal;
            for (int ms : {-1, 2, 5, 9, 14, 20}) {
              GameRun later;
              const GameRun* run = &first;
              if (ms >= 0) {
                // So many milliseconds into the run, whatever it is doing then.
                const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
                options.kill_when = [at] { return std::chrono::steady_clock::now() >= at; };
                later = RunGame(options);
                run = &later;
              }
              SCOPED_TRACE("signalled after " + std::to_string(std::max(ms, 0)) + " ms");
              EXPECT_TRUE(run->status == 1000 + signal || run->status == 128 + signal || run->status == 0)
                  << run->status << " " << run->stderr_text;
              ExpectCleanEnd(folder, *run);
              EXPECT_FALSE(fs::exists(folder.Game() / ".tolvio2-lock"));
            }
          }};
}


const BadInput kBadInputs[] = {
    // Pictures and palettes: the run time's message, status 1.
    {"PaletteMissing", [](Archive& a) { Drop(a, "menu.pal"); }, 1, "File not found"},
    {"PaletteTruncated", [](Archive& a) { Cut(a, "menu.pal", 300); }, 1, "Input past end of file"},
    {"PaletteEmpty", [](Archive& a) { Cut(a, "menu.pal", 0); }, 1, "Input past end of file"},
    {"PictureMissing", [](Archive& a) { Drop(a, "menu.kuv"); }, 1, "File not found"},
    {"PictureTruncated", [](Archive& a) { Cut(a, "menu.kuv", 3000); }, 1, "Input past end of file"},
    {"PictureHeaderOnly", [](Archive& a) { Cut(a, "menu.kuv", 5); }, 1, "Input past end of file"},
    {"PictureInTextMemory", [](Archive& a) { PutWord(Find(a, "menu.kuv")->data, 1, 0xB800); }, 1, kOutside},
    {"PicturePastTheFrameBuffer", [](Archive& a) { PutWord(Find(a, "menu.kuv")->data, 3, 100); }, 1, kOutside},
    // Sounds: a missing or short one plays nothing and the game goes on.
    {"SoundMissing", [](Archive& a) { Drop(a, "McClane.wav"); }},
    {"SoundHeaderCut", [](Archive& a) { Cut(a, "McClane.wav", 30); }},
    {"SoundTruncated", [](Archive& a) { Cut(a, "McClane.wav", 20'000); }},
    // Animations: PLAY says what is wrong and the game goes on.
    {"AnimationMissing", [](Archive& a) { Drop(a, "intro.anm"); }, 0, "PLAY: intro.anm: tiedostoa ei löydy."},
    {"AnimationTruncated", [](Archive& a) { Put(a, "intro.anm", CutInFrame(Animation(10, 70), 5)); }, 0,
     "PLAY: intro.anm: ruutu 5 on katkennut."},
    {"AnimationNotAFlic", [](Archive& a) { Put(a, "intro.anm", std::string(500, 'x')); }, 0,
     "PLAY: intro.anm: ei ole FLC-animaatio."},
    // Hostile archives: only plain files of the folder are unpacked, 64 MiB in all.
    {"ArchiveNamesTheParentFolder", [](Archive& a) { a.insert(a.begin(), {"../escaped.txt", "escaped"}); }},
    {"ArchiveHasAbsoluteNames",
     [](Archive& a) {
       a.insert(a.begin(), {"/tmp/tolvio2-absolute-name.txt", "absolute"});
       a.insert(a.begin(), {"//etc/tolvio2.txt", "absolute"});
     }},
    {"ArchiveHasSymlinks",
     [](Archive& a) {
       // A link where the palette should be, and a link to the folder above with a file "in" it.
       a.insert(a.begin(), {"menu.pal", "", AE_IFLNK, "/etc/passwd"});
       a.insert(a.begin(), {"up", "", AE_IFLNK, ".."});
       a.insert(a.begin() + 1, {"up/escaped.txt", "escaped"});
     }},
    {"ArchiveHasAZipBomb", [](Archive& a) { a.push_back({"bomb.bin", std::string(65u << 20, '\0')}); }},
    // Names that are no DOS file names, or the game's own: never unpacked, so the clean-up
    // deletes only what was, and nothing of the user's or the game's.
    {"NameWithALeadingBlank", Add(" muistio.txt")},
    {"NameWithARedirection", Add("TOLVIO2.TXT>x")},
    {"NameRedirectingTheUnpacker", Add("packless.pkl>y")},
    {"NameWithABlank", Add("a b.wav")},
    {"NameWithATrailingBlank", Add("not4u.n4u ")},
    {"NameOfTheUnpacker", Add("packless.pkl")},
    {"NameOfTheReadMe", Add("tolvio2.txt")},
    {"NameOfADevice", Add("con.wav")},
    {"NameOfTheUsersFileInOtherCase", Add("MUISTIO.TXT")},
    {"ArchiveHasMoreThan64MiBInAll",
     [](Archive& a) {
       a.push_back({"big1.bin", std::string(40u << 20, '\0')});
       a.push_back({"big2.bin", std::string(40u << 20, '\0')});
     }},
    // Archives the unpacker cannot use, and a folder without them: the screen keeps the run
    // time's message, stderr says why.
    {.name = "ArchiveIsNoZip", .status = 1, .message = "File not found",
     .problem = "not4u.n4u: damaged archive (Unrecognized archive format)",
     .arrange = [](const fs::path& game) { std::ofstream(game / "not4u.n4u") << "no archive at all"; }},
    {.name = "ArchiveIsEncrypted", .status = 1, .message = "File not found", .problem = "not4u.n4u: encrypted archive",
     .arrange = [](const fs::path& game) { WriteArchive(game / "not4u.n4u", ReadArchive(game / "not4u.n4u"), true); }},
    {.name = "ArchiveHasThousandsOfFiles",
     .edit = [](Archive& a) {
       for (int i = 0; i < 5000; ++i) a.insert(a.begin(), {"f" + std::to_string(i) + ".dat", "x"});
     },
     .status = 1, .message = "File not found", .problem = "not4u.n4u: more than 4096 files in the archive"},
    {.name = "DiskFull", .status = 1, .message = "File not found", .access = FolderAccess::kDiskFull,
     .problem = "no space left on the disk; gmethru.anm not unpacked"},
    {.name = "DirWithoutTheArchive", .status = 1, .message = "File not found", .problem = "not4u.n4u is missing in <dir>",
     .arrange = [](const fs::path& game) { Remove(game, "not4u.n4u"); }},
    {.name = "DirWithoutTheUnpacker", .status = 1, .message = "File not found",
     .problem = "packless.pkl is missing in <dir>", .arrange = [](const fs::path& game) { Remove(game, "packless.pkl"); }},
    // BLASTER: wrong settings leave the game silent but playing.
    {"BlasterEmpty", nullptr, 0, "BLASTER-ympäristömuuttujaa ei ole asetettu.", {}, {"BLASTER="}, false},
    {"BlasterLowerCase", nullptr, 0, {}, {}, {"BLASTER=a220 i7 d1 h5 t6"}, false},
    {"BlasterAWithoutDigits", nullptr, 0, {}, {}, {"BLASTER=A I7 D1"}, false},
    {"BlasterDmaChannel5", nullptr, 0, "Vain DMA-kanavat 0-3 ovat tuettuja.", {}, {"BLASTER=A220 I7 D5"}, false},
    {"BlasterDefault", nullptr, 0, {}, {}, {"BLASTER=A220 I7 D1 H5 T6"}, true},
    // A folder the game may not use is refused before anything is touched.
    {"FolderReadOnly", nullptr, 2, {}, "cannot read and write in folder", {}, {}, FolderAccess::kReadOnly},
    {"FolderUnreadable", nullptr, 2, {}, "cannot read and write in folder", {}, {}, FolderAccess::kUnreadable},
    {"FolderOnAReadOnlyMount", nullptr, 2, {}, "Read-only file system", {}, {}, FolderAccess::kReadOnlyMount},
    // Files the user names are written in place, as any program's output file is.
    {.name = "JournalIntoAFifo",
     .around = {.args = {"--journal", "<work>/journal.fifo"},
                .before = [](Places& p) {
                  ASSERT_EQ(::mkfifo((p.work / "journal.fifo").c_str(), 0600), 0);
                  p.fd = ::open((p.work / "journal.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                },
                .check = [](const GameRun& run, Places& p, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_TRUE(IsFifo(p.work / "journal.fifo")) << "the FIFO was replaced";
                  const std::string journal = Drain(p.fd);
                  EXPECT_TRUE(journal.starts_with("tolvio2-journal 1\n")) << journal;
                  EXPECT_EQ(JournalLines(journal, "end"), 1) << journal;
                  ExpectCleanEnd(folder, run);
                }}},
    {.name = "JournalThroughALink",
     .around = {.args = {"--journal", "<work>/journal.link"},
                .before = [](Places& p) {
                  std::ofstream(p.work / "log.txt") << "an old log";
                  fs::create_symlink("log.txt", p.work / "journal.link");
                },
                .check = [](const GameRun& run, Places& p, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_TRUE(fs::is_symlink(p.work / "journal.link")) << "the link was replaced";
                  EXPECT_TRUE(ReadText(p.work / "log.txt").starts_with("tolvio2-journal 1\n"));
                  ExpectCleanEnd(folder, run);
                }}},
    // Records on a full disk: each write error said once, status 1.
    {.name = "JournalOnAFullDisk", .around = OnAFullDisk({"--journal", "/dev/full"})},
    {.name = "TranscriptOnAFullDisk", .around = OnAFullDisk({"--transcript", "/dev/full"})},
    {.name = "ScreensOnAFullDisk", .around = OnAFullDisk({"--screens", "/dev/full"})},
    {.name = "TracePortsOnAFullDisk", .around = OnAFullDisk({"--trace-ports", "/dev/full"})},
    {.name = "AudioOnAFullDisk", .around = OnAFullDisk({"--audio", "wav:/dev/full"})},
    // Journals are read within bounds: no device, FIFO or file fills the memory.
    {.name = "ReplayOfDevZero",
     .around = Refused({"--replay", "/dev/zero"}, "/dev/zero is not played back: line 1 is longer than 64 KiB: it is no journal")},
    {.name = "ReplayOfAFileLargerThanAnyGame",
     .around = Refused({"--replay", "<work>/huge.journal"},
                       "<work>/huge.journal is not played back: it is larger than 64 MiB, more than any game makes",
                       [](Places& p) {
                         std::ofstream(p.work / "huge.journal") << "tolvio2-journal 1\n";
                         fs::resize_file(p.work / "huge.journal", 65u << 20);
                       })},
    {.name = "ReplayOfAFolder", .around = Refused({"--replay", "<work>"}, "<work> is not played back: it is a folder")},
    {.name = "ReplayOfACrLfJournal",
     .around = Refused({"--replay", "<work>/crlf.journal"},
                       "<work>/crlf.journal is not played back: its lines end in CR LF (as an editor on Windows "
                       "leaves them); a journal's lines end in LF alone",
                       [](Places& p) {
                         std::string journal = MadeJournal(p), crlf;
                         for (char c : journal) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
                         std::ofstream(p.work / "crlf.journal", std::ios::binary) << crlf;
                       })},
    {.name = "ResumeOfALinkToDevZero",
     .around = Refused({"--resume"},
                       "the last game cannot be resumed: current.journal: it is a link, not a file of the game's",
                       [](Places& p) {
                         fs::create_directories(p.Saves());
                         fs::create_symlink("/dev/zero", p.Saves() / "current.journal");
                       })},
    // A paste grows the journal by a line, and the game that ended leaves no current game.
    {.name = "APasteAtTheMenu", .around = Pasted(std::string(1 << 20, 'x') + "\n4\n", 0, PastedJournal)},
    {.name = "APasteAtTheSearchLine", .around = Pasted(kToTheSearch + std::string(1 << 20, 'k') + "\n", 3, CurrentGame)},
    {.name = "AGameThatEndedLeavesNothingToResume",
     .around = {.args = {"--clock", "virtual"},
                .run = [](RunOptions& options, Places&) {
                  options.frontend = "plain";
                  options.input = "4\n";
                  options.stdout_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
                },
                .check = [](const GameRun& run, Places& p, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_FALSE(fs::exists(p.Saves() / "current.journal"));
                  ExpectCleanEnd(folder, run);
                }}},
    // The player changes files the game unpacked while it plays: the clean-up leaves them.
    {.name = "FilesChangedDuringTheRunStay", .edit = Quick,
     .around = {.args = {"--clock", "real", "--keys", "{sleep 1}4"},
                .run = [](RunOptions& options, Places& p) {
                  options.kill_after_event = "picture menu.kuv";
                  options.kill_signal = 0;  // no signal: the run goes on
                  options.before_kill = [game = p.game] {
                    std::ofstream(game / "menu.pal.new") << "my own palette";
                    fs::rename(game / "menu.pal.new", game / "menu.pal");
                    std::ofstream(game / "wakeup.anm", std::ios::app) << " and more of mine";
                  };
                },
                .check = [](const GameRun& run, Places&, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_EQ(run.stderr_text, "tolvio2: wakeup.anm was changed during the run, so it stays\n"
                                             "tolvio2: menu.pal was changed during the run, so it stays\n");
                  std::map<std::string, std::string> expected = folder.Before();
                  expected["menu.pal"] = "my own palette";
                  Archive archive = ReadArchive(folder.Game() / "not4u.n4u");
                  expected["wakeup.anm"] = Find(archive, "wakeup.anm")->data + " and more of mine";
                  ExpectEndLeaving(folder, run, expected);
                }}},
    // Only the game's own unpacker, spelled as shipped, is renamed.
    {.name = "AUsersPacklessBesideTheShippedOne",
     .arrange = [](const fs::path& game) { std::ofstream(game / "Packless.pkl") << "the player's own"; }},
    {.name = "OnlyALookAlikeOfTheUnpacker", .status = 1,
     .refusal = "PACKLESS.PKL in ", .arrange = [](const fs::path& game) {
       fs::rename(game / "packless.pkl", game / "PACKLESS.PKL");
     }},
    // The saves: never through a link, never over another, numbers that never run over.
    {.name = "ASaveNeverWritesThroughALink", .edit = Quick,
     .around = {.args = {"--clock", "real", "--keys", "{sleep 1}{f5}4"},
                .before = [](Places& p) {
                  fs::create_directories(p.Saves());
                  std::ofstream(p.work / "victim.txt") << "the player's own words";
                },
                .run = [](RunOptions& options, Places& p) {
                  options.kill_after_event = "picture menu.kuv";
                  options.kill_signal = 0;
                  options.before_kill = [p] {
                    const pid_t pid = ProcessWith("XDG_STATE_HOME=" + p.state.string());
                    ASSERT_GT(pid, 0);
                    for (const std::string& part : {".save-0001.journal." + std::to_string(pid) + ".part",
                                                    ".save-0001.journal." + std::to_string(pid) + ".1.part"}) {
                      fs::create_hard_link(p.work / "victim.txt", p.Saves() / part);
                    }
                  };
                },
                .check = [](const GameRun& run, Places& p, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_EQ(ReadText(p.work / "victim.txt"), "the player's own words");
                  EXPECT_TRUE(ReadText(p.Saves() / "save-0001.journal").starts_with("tolvio2-journal 1\n"));
                  EXPECT_EQ(Mode(p.Saves() / "save-0001.journal"), 0600);
                  ExpectCleanEnd(folder, run);
                }}},
    {.name = "TemporaryFilesOfAKilledSaveGoAtTheNextStart",
     .around = {.before = [](Places& p) {
                  fs::create_directories(p.Saves());
                  const std::string dead = std::to_string(GonePid());
                  std::ofstream(p.Saves() / (".save-0003.journal." + dead + ".part")) << "half a save";
                  std::ofstream(p.Saves() / (".current.journal." + dead + ".7.part")) << "half a game";
                },
                .check = [](const GameRun& run, Places& p, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_TRUE(fs::is_empty(p.Saves())) << "a temporary file is left";
                  ExpectCleanEnd(folder, run);
                }}},
    {.name = "SaveNumbersNeverRunOver",
     .around = {.args = {"--keys", "{f5}{f5}4"},
                .before = [](Places& p) {
                  fs::create_directories(p.Saves());
                  std::ofstream(p.Saves() / "save-2147483647.journal") << "the player's own file";
                },
                .check = [](const GameRun& run, Places& p, const GameFolder& folder) {
                  EXPECT_EQ(run.status, 0) << run.stderr_text;
                  EXPECT_EQ(Contents(p.Saves()).size(), 3u);
                  EXPECT_EQ(ReadText(p.Saves() / "save-2147483647.journal"), "the player's own file");
                  for (const char* save : {"save-0001.journal", "save-0002.journal"}) {
                    EXPECT_TRUE(ReadText(p.Saves() / save).starts_with("tolvio2-journal 1\n")) << save;
                  }
                  ExpectCleanEnd(folder, run);
                }}},
    // A signal in the first milliseconds.
    {.name = "EarlySigterm", .around = SignalledEarly(SIGTERM)},
    {.name = "EarlySigint", .around = SignalledEarly(SIGINT)},
    {.name = "EarlySighup", .around = SignalledEarly(SIGHUP)},
};

bool RunningAsRoot() { return geteuid() == 0; }

// How the run is started for a folder the program may not use. Root passes permission
// bits by, so as root the program runs without the capabilities that let it.
std::optional<std::vector<std::string>> PrefixFor(FolderAccess access, const fs::path& game, std::string& why) {
  auto have = [](const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
  };
  std::vector<std::string> prefix;
  switch (access) {
    case FolderAccess::kNormal: return prefix;
    case FolderAccess::kReadOnly:
    case FolderAccess::kUnreadable:
      fs::permissions(game, access == FolderAccess::kReadOnly ? fs::perms(0555) : fs::perms(0333));
      if (!RunningAsRoot()) return prefix;
      if (!have("setpriv") || std::system("setpriv --bounding-set=-dac_override,-dac_read_search true 2>/dev/null") != 0) {
        why = "running as root and setpriv cannot drop the capabilities that pass permission bits by";
        return std::nullopt;
      }
      return std::vector<std::string>{"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
    case FolderAccess::kReadOnlyMount: {
      const std::string mount_ro = "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\"";
      if (!have("unshare") ||
          std::system(("unshare -m sh -c '" + mount_ro + "' " + game.string() + " 2>/dev/null").c_str()) != 0) {
        why = "no private mount namespace here (unshare -m needs CAP_SYS_ADMIN)";
        return std::nullopt;
      }
      return std::vector<std::string>{"unshare", "-m", "sh", "-c", mount_ro + " && exec \"$@\"", game.string()};
    }
    case FolderAccess::kDiskFull: {
      // The folder on a small disk of its own for the run (room for the shipped files and a
      // fifth of what the archive brings); afterwards what the run left there is put back
      // into the real folder, to be compared.
      const std::string small_disk =
          "s=$(mktemp -d \"$0.stash-XXXXXX\") || exit 90\n"
          "cp -a \"$0/.\" \"$s\" && mount -t tmpfs -o size=700k tmpfs \"$0\" && cp -a \"$s/.\" \"$0\" || exit 90\n"
          "\"$@\"; rc=$?\n"
          "rm -rf \"$s\" && mkdir \"$s\" && cp -a \"$0/.\" \"$s\" && umount \"$0\" &&\n"
          "  find \"$0\" -mindepth 1 -delete && cp -a \"$s/.\" \"$0\"\n"
          "rm -rf \"$s\"\n"
          "exit $rc\n";
      if (!have("unshare") ||
          std::system(("unshare -m sh -c 'mount -t tmpfs tmpfs \"$0\"' " + game.string() + " 2>/dev/null").c_str()) != 0) {
        why = "no private mount namespace here (unshare -m needs CAP_SYS_ADMIN)";
        return std::nullopt;
      }
      return std::vector<std::string>{"unshare", "-m", "sh", "-c", small_disk, game.string()};
    }
  }
  return prefix;
}

// Whether a 16-bit PCM wave file holds anything but silence.
bool Heard(const fs::path& wav) {
  std::string bytes = ReadText(wav);
  for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
    if (bytes[at] != 0 || bytes[at + 1] != 0) return true;
  }
  return false;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, ClearMessageRightStatusFolderAsItWas) {
  const BadInput& c = GetParam();
  GameFolder folder(c.edit, c.arrange);
  std::string why;
  std::optional<std::vector<std::string>> prefix = PrefixFor(c.access, folder.Game(), why);
  if (!prefix) GTEST_SKIP() << "cannot make this case here: " << why;

  RunOptions options;
  options.prefix = *prefix;
  options.unset = {"BLASTER"};
  options.env = c.env;
  fs::path wav = folder.Beside().parent_path() / (folder.Beside().filename().string() + ".wav");
  options.args = {"--dir", folder.Game().string(), "--keys", "4", "--audio", "wav:" + wav.string()};
  std::optional<TempFolder> own;
  Places places;
  if (c.around.check) {
    own.emplace("tolvio2-files");
    places = {folder.Game(), own->Path(), own->Path() / "state", own->Path() / "config"};
    fs::create_directory(places.state);
    fs::create_directory(places.config);
    if (c.around.before) c.around.before(places);
    PrepareRun(c.around, places, options);
    if (c.around.run) c.around.run(options, places);
  }
  GameRun run = RunGame(options);
  fs::permissions(folder.Game(), fs::perms::owner_all);
  if (c.around.check) {
    c.around.check(run, places, folder);
    if (places.fd >= 0) ::close(places.fd);
    if (options.stdout_fd >= 0) ::close(options.stdout_fd);
    std::error_code ec;
    fs::remove(wav, ec);
    return;
  }

  EXPECT_EQ(run.status, c.status) << run.stderr_text << LastScreen(run);
  std::string problem = c.problem;
  if (size_t dir = problem.find("<dir>"); dir != std::string::npos) problem.replace(dir, 5, folder.Game().string());
  if (c.status == 1 && c.refusal.empty()) {
    EXPECT_EQ(run.stderr_text, "tolvio2: " + c.message + "\n" + (problem.empty() ? "" : "tolvio2: " + problem + "\n"));
    EXPECT_TRUE(Shows(LastScreen(run), c.message)) << LastScreen(run);
  } else if (!c.message.empty()) {
    EXPECT_TRUE(AnyScreenShows(run, c.message)) << run.transcript;
  }
  if (!c.refusal.empty()) {
    EXPECT_TRUE(run.stderr_text.starts_with("tolvio2: ")) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(c.refusal), std::string::npos) << run.stderr_text;
    EXPECT_EQ(run.transcript, "") << "the run began";
  } else {
    EXPECT_TRUE(run.transcript.ends_with("end " + std::to_string(c.status) + " ===\n")) << run.transcript;
  }
  if (c.status == 0) {
    EXPECT_EQ(run.stderr_text, "");
  }
  if (c.heard) {
    EXPECT_EQ(Heard(wav), *c.heard);
  }
  ExpectCleanEnd(folder, run);
  std::error_code ec;
  fs::remove(wav, ec);
  EXPECT_FALSE(fs::exists("/tmp/tolvio2-absolute-name.txt"));
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// --- Signals midway, on the real clock -----------------------------------------------------

struct Midway {
  const char* name;
  int signal;
  bool animation;      // in intro.anm, one of 2 s (40 frames, 50 ms apart); else in the jingle
  const char* still;   // what had begun and had not ended: the last event before "end"
};

std::ostream& operator<<(std::ostream& out, const Midway& c) { return out << c.name; }

// The jingle lasts about 6.8 s.
const Midway kMidway[] = {
    {"SigtermInTheAnimation", SIGTERM, true, "mode vga256"},
    {"SighupInTheAnimation", SIGHUP, true, "mode vga256"},
    {"SigtermInTheSound", SIGTERM, false, "open McClane.wav"},
    {"SighupInTheSound", SIGHUP, false, "open McClane.wav"},
};

class SignalMidwayTest : public ::testing::TestWithParam<Midway> {};

TEST_P(SignalMidwayTest, EndsAtOnceTheOrderlyWay) {
  const Midway& c = GetParam();
  GameFolder folder([&](Archive& a) {
    if (c.animation) {
      Put(a, "intro.anm", Animation(40, 50));
    } else {
      Drop(a, "intro.anm");  // straight on to the jingle
    }
  });
  RunOptions options;
  fs::path wav = folder.Beside().string() + ".wav", shots = folder.Beside().string() + ".shots";
  options.args = {"--dir", folder.Game().string(), "--clock", "real", "--keys", "{sleep 60}4",
                  "--audio", "wav:" + wav.string(), "--screenshots", shots.string()};
  // The signal comes once the animation's first frame is on the screen, or once the card
  // has begun the jingle, the run's first sound.
  options.kill_when = [&] {
    std::error_code ec;
    if (!c.animation) return fs::file_size(wav, ec) > 44 && !ec;
    for (const auto& shot : fs::directory_iterator(shots, ec)) {
      if (shot.path().filename().string().ends_with("-intro-first.png")) return true;
    }
    return false;
  };
  options.kill_signal = c.signal;
  fs::create_directory(shots);
  GameRun run = RunGame(options);

  EXPECT_EQ(run.status, 128 + c.signal) << run.stderr_text;
  std::vector<std::string> events = run.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back(), "end " + std::to_string(128 + c.signal));
  // Midway: after the cleanup's commands, the last event of the run itself is still `still`.
  auto cleanup = std::find(events.begin(), events.end(), "command ren packless.com packless.pkl");
  ASSERT_NE(cleanup, events.end()) << run.transcript;
  ASSERT_NE(cleanup, events.begin());
  EXPECT_EQ(*(cleanup - 1), c.still) << run.transcript;
  // The sound stops with the program: nothing in the wave file after the end.
  double end_t = ReadTranscript(run.transcript).back().t;
  double wav_seconds = (static_cast<double>(fs::file_size(wav)) - 44) / (2 * 44'100);
  EXPECT_LT(wav_seconds, end_t + 0.2) << "the sound played on after the signal";
  EXPECT_EQ(run.stderr_text, "");
  ExpectCleanEnd(folder, run);
  std::error_code ec;
  fs::remove(wav, ec);
  fs::remove_all(shots, ec);
}

INSTANTIATE_TEST_SUITE_P(Table, SignalMidwayTest, ::testing::ValuesIn(kMidway),
                         [](const ::testing::TestParamInfo<Midway>& info) { return info.param.name; });

}  // namespace
