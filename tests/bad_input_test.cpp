// Damaged data and hostile surroundings, through the real program: a game folder (--dir)
// whose archive has been tampered with, a BLASTER that is wrong, a folder the game may not
// use, a signal in the middle of a sound or an animation. For each: the exit status, the
// message, the folder afterwards (nothing of the user's lost, nothing left behind, nothing
// written beside it) and no stray terminal output.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameRun;
using test_support::ReadText;
using test_support::RunGame;
using test_support::RunOptions;

// --- The archive, as entries --------------------------------------------------------------

struct Entry {
  std::string name;
  std::string data;
  unsigned type = AE_IFREG;
  std::string link = {};
};
using Archive = std::vector<Entry>;

Archive ReadArchive(const fs::path& file) {
  Archive entries;
  archive* reader = archive_read_new();
  archive_read_support_format_zip(reader);
  EXPECT_EQ(archive_read_open_filename(reader, file.c_str(), 1 << 16), ARCHIVE_OK) << file;
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    Entry e{archive_entry_pathname(entry), std::string(static_cast<size_t>(archive_entry_size(entry)), '\0')};
    if (!e.data.empty()) archive_read_data(reader, e.data.data(), e.data.size());
    entries.push_back(std::move(e));
  }
  archive_read_free(reader);
  return entries;
}

void WriteArchive(const fs::path& file, const Archive& entries) {
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  ASSERT_EQ(archive_write_open_filename(writer, file.c_str()), ARCHIVE_OK);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_filetype(entry, e.type);
    archive_entry_set_perm(entry, 0644);
    if (e.type == AE_IFLNK) archive_entry_set_symlink(entry, e.link.c_str());
    archive_entry_set_size(entry, e.type == AE_IFREG ? static_cast<la_int64_t>(e.data.size()) : 0);
    EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
    if (!e.data.empty()) archive_write_data(writer, e.data.data(), e.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
}

Entry* Find(Archive& a, const std::string& name) {
  for (Entry& e : a) {
    if (e.name == name) return &e;
  }
  return nullptr;
}
void Drop(Archive& a, const std::string& name) {
  std::erase_if(a, [&](const Entry& e) { return e.name == name; });
}
void Put(Archive& a, const std::string& name, std::string data) {
  if (Entry* e = Find(a, name)) e->data = std::move(data);
  else a.push_back({name, std::move(data)});
}
void Cut(Archive& a, const std::string& name, size_t keep) {
  Entry* e = Find(a, name);
  ASSERT_NE(e, nullptr) << name;
  e->data.resize(std::min(keep, e->data.size()));
}
void PutWord(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// A FLIC of `frames` frames, each one colour all over, `ms` apart.
std::string Animation(int frames, int ms) {
  std::string file;
  auto u8 = [](std::string& s, int v) { s.push_back(static_cast<char>(v)); };
  auto u16 = [&](std::string& s, int v) { u8(s, v & 0xFF), u8(s, (v >> 8) & 0xFF); };
  auto u32 = [&](std::string& s, uint32_t v) { u16(s, v & 0xFFFF), u16(s, v >> 16); };
  auto chunk = [&](int type, const std::string& body) {
    std::string c;
    u32(c, static_cast<uint32_t>(6 + body.size()));
    u16(c, type);
    return c + body;
  };
  constexpr int kFrameChunk = 0xF1FA, kColour256 = 4, kByteRun = 15;
  std::string colours;
  u16(colours, 1), u8(colours, 0), u8(colours, 0);
  for (int i = 0; i < 256; ++i) u8(colours, i), u8(colours, 255 - i), u8(colours, i / 2);
  std::string body;
  for (int f = 0; f < frames; ++f) {
    // Each row: the packet count, then three runs of one colour (127 + 127 + 66 = 320).
    std::string rows;
    for (int y = 0; y < 200; ++y) {
      u8(rows, 3);
      for (int part : {127, 127, 66}) u8(rows, part), u8(rows, (f * 7 + 1) % 256);
    }
    std::string frame;
    u16(frame, f == 0 ? 2 : 1);
    frame += std::string(8, '\0');
    if (f == 0) frame += chunk(kColour256, colours);
    frame += chunk(kByteRun, rows);
    body += chunk(kFrameChunk, frame);
  }
  u32(file, static_cast<uint32_t>(128 + body.size()));
  u16(file, 0xAF12), u16(file, frames), u16(file, 320), u16(file, 200), u16(file, 8), u16(file, 3);
  u32(file, static_cast<uint32_t>(ms));
  file.resize(128, '\0');
  return file + body;
}

// --- The game folder ----------------------------------------------------------------------

const char* const kShipped[] = {"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"};

// Every name of a folder, of any kind, with the bytes of the regular files.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> all;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename();
    all[name] = entry.is_symlink() ? "(link)" : entry.is_regular_file() ? ReadText(entry.path()) : "(other)";
  }
  return all;
}

// <beside>/game holds the shipped files, the archive as the case left it, and one file of
// the user's own; nothing else may ever appear in <beside>.
class GameFolder {
 public:
  explicit GameFolder(const std::function<void(Archive&)>& edit) {
    beside_ = test_support::MakeTempFolder("tolvio2-bad");
    game_ = beside_ / "game";
    fs::create_directory(game_);
    fs::path data = TOLVIO2_DATA_DIR;
    fs::copy_file(data / "packless.pkl", game_ / "packless.pkl");
    fs::copy_file(data / "TOLVIO2.TXT", game_ / "TOLVIO2.TXT");
    Archive archive = ReadArchive(data / "not4u.n4u");
    if (edit) edit(archive);
    WriteArchive(game_ / "not4u.n4u", archive);
    std::ofstream(game_ / "muistiinpanot.txt") << "the user's own notes";
    before_ = Contents(game_);
  }
  ~GameFolder() {
    std::error_code ec;
    fs::permissions(game_, fs::perms::owner_all, ec);
    fs::remove_all(beside_, ec);
  }
  const fs::path& Game() const { return game_; }
  const fs::path& Beside() const { return beside_; }
  const std::map<std::string, std::string>& Before() const { return before_; }

 private:
  fs::path beside_, game_;
  std::map<std::string, std::string> before_;
};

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

// What every run must leave: the folder as it was, nothing beside it, no private folder
// behind, and nothing on the terminal but the program's own error line.
void ExpectCleanEnd(const GameFolder& folder, const GameRun& run) {
  EXPECT_EQ(Contents(folder.Game()), folder.Before()) << "the game folder changed";
  EXPECT_EQ(Contents(folder.Beside()).size(), 1u) << "something was written beside the game folder";
  EXPECT_TRUE(fs::is_empty(run.work / "tmp")) << "a private folder was left behind";
  EXPECT_EQ(run.stdout_text, "") << "output on the terminal";
  EXPECT_EQ(run.stderr_text.find('\x1b'), std::string::npos) << "escape sequences on stderr";
}

// --- Bad inputs, one table ----------------------------------------------------------------

enum class FolderAccess { kNormal, kReadOnly, kUnreadable, kReadOnlyMount };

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
};

std::ostream& operator<<(std::ostream& out, const BadInput& c) { return out << c.name; }

const std::string kOutside = "Illegal function call: menu.kuv points outside the frame buffer";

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
    {"AnimationTruncated", [](Archive& a) { Put(a, "intro.anm", Animation(10, 70).substr(0, 8000)); }, 0,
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
    {"ArchiveHasMoreThan64MiBInAll",
     [](Archive& a) {
       a.push_back({"big1.bin", std::string(40u << 20, '\0')});
       a.push_back({"big2.bin", std::string(40u << 20, '\0')});
     }},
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
  GameFolder folder(c.edit);
  std::string why;
  std::optional<std::vector<std::string>> prefix = PrefixFor(c.access, folder.Game(), why);
  if (!prefix) GTEST_SKIP() << "cannot make this case here: " << why;

  RunOptions options;
  options.prefix = *prefix;
  options.unset = {"BLASTER"};
  options.env = c.env;
  fs::path wav = folder.Beside().parent_path() / (folder.Beside().filename().string() + ".wav");
  options.args = {"--dir", folder.Game().string(), "--keys", "4", "--audio", "wav:" + wav.string()};
  GameRun run = RunGame(options);
  fs::permissions(folder.Game(), fs::perms::owner_all);

  EXPECT_EQ(run.status, c.status) << run.stderr_text << LastScreen(run);
  if (c.status == 1) {
    EXPECT_EQ(run.stderr_text, "tolvio2: " + c.message + "\n");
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
  const char* event;   // the signal comes a little after this event
  int after_ms;
  const char* still;   // ...while this had begun and had not ended: the last event before "end"
  bool animation;      // intro.anm is one of 2 s (40 frames, 50 ms apart), else none
};

std::ostream& operator<<(std::ostream& out, const Midway& c) { return out << c.name; }

// The jingle lasts about 6.8 s.
const Midway kMidway[] = {
    {"SigtermInTheAnimation", SIGTERM, "command play intro.anm", 600, "mode vga256", true},
    {"SighupInTheAnimation", SIGHUP, "command play intro.anm", 600, "mode vga256", true},
    {"SigtermInTheSound", SIGTERM, "open McClane.wav", 700, "open McClane.wav", false},
    {"SighupInTheSound", SIGHUP, "open McClane.wav", 700, "open McClane.wav", false},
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
  fs::path wav = folder.Beside().parent_path() / (folder.Beside().filename().string() + ".wav");
  options.args = {"--dir", folder.Game().string(), "--clock", "real", "--keys", "{sleep 60}4",
                  "--audio", "wav:" + wav.string()};
  options.kill_after_event = c.event;
  options.kill_after_ms = c.after_ms;
  options.kill_signal = c.signal;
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
  double end_t = std::stod(run.transcript.substr(run.transcript.rfind("=== ") + 4));
  double wav_seconds = (static_cast<double>(fs::file_size(wav)) - 44) / (2 * 44'100);
  EXPECT_LT(wav_seconds, end_t + 0.2) << "the sound played on after the signal";
  EXPECT_EQ(run.stderr_text, "");
  ExpectCleanEnd(folder, run);
  std::error_code ec;
  fs::remove(wav, ec);
}

INSTANTIATE_TEST_SUITE_P(Table, SignalMidwayTest, ::testing::ValuesIn(kMidway),
                         [](const ::testing::TestParamInfo<Midway>& info) { return info.param.name; });

}  // namespace
