// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <csignal>

#include "common/program_end.h"
#include "machine/machine.h"
#include "platform/platform.h"
#include "programs/programs.h"
#include "support/dos_fixture.h"
#include "support/zip_archive.h"

namespace {

using test_support::CollectingOutput;
using test_support::DosFixture;
using test_support::ProgramImage;

using ZipEntry = test_support::Entry;

// libarchive's write callback: `out` is the string given to archive_write_open, and returning the
// full length reports the whole block as taken.
la_ssize_t AppendTo(archive*, void* out, const void* bytes, size_t length) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(bytes), length);
  return static_cast<la_ssize_t>(length);
}

// A ZIP archive made with libarchive's own writer; stored (not deflated) when asked.
std::string MakeZip(const std::vector<ZipEntry>& entries, bool stored = false) {
  std::string zip;
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  if (stored) archive_write_set_format_option(writer, "zip", "compression", "store");
  // A block size of 0 passes writes straight on, so no zero padding follows the end of the
  // archive.
  archive_write_set_bytes_per_block(writer, 0);
  EXPECT_EQ(archive_write_open(writer, &zip, nullptr, AppendTo, nullptr), ARCHIVE_OK);
  test_support::AddEntries(writer, entries);
  // Closing writes the central directory through AppendTo, so `zip` is complete only after this
  // call and must still be alive for it.
  archive_write_close(writer);
  archive_write_free(writer);
  return zip;
}

class PacklessTest : public DosFixture {
 protected:
  // Shell finds PACKLESS by this registered name; Unpack calls the function directly and needs no
  // registration.
  PacklessTest() { interpreter.Register("PACKLESS", programs::Packless); }

  int Unpack(std::string_view archive) { return programs::Packless({std::string(archive)}, out); }
  // The added newline pins the end of the line, so a message that goes on after the wanted text
  // does not count.
  bool Says(std::string_view line) const { return out.Text().find(std::string(line) + "\n") != std::string::npos; }

  // A name beside the drive folder no other test uses.
  std::filesystem::path Beside(std::string_view suffix) const {
    // For a folder /x/abc and the suffix "-evil.txt" this is /x/abc-evil.txt, which
    // "../abc-evil.txt" reaches from inside the folder.
    return Folder().parent_path() / (Folder().filename().string() + std::string(suffix));
  }

  CollectingOutput out;
};

TEST_F(PacklessTest, TheGamesCommandsUnpackIntoTheDrive) {
  Put("packless.pkl", ProgramImage("PACKLESS"));
  Put("not4u.n4u", MakeZip({{"play.exe", ProgramImage("PLAY")}, {"menu.kuv", std::string(1000, '\xFD')}}));
  platform::Shell("REN packless.pkl packless.com");
  platform::Shell("PACKLESS not4u.n4u >nul");
  EXPECT_EQ(console.Text(), "");
  EXPECT_EQ(Contents("play.exe"), ProgramImage("PLAY"));
  EXPECT_EQ(Contents("menu.kuv"), std::string(1000, '\xFD'));

  // The second run is on the same drive object, so the unchanged menu.kuv is kept;
  // RemovesWhatAKilledRunLeftButNothingThePlayerChanged shows that a new drive on the folder has
  // such a file removed and unpacked again.
  console.Clear();
  platform::Shell("del play.exe");
  platform::Shell("packless NOT4U.N4U");
  EXPECT_EQ(console.Text(), "Unpacked play.exe\nKept menu.kuv: a file of that name is already here\n");
}

TEST_F(PacklessTest, UnpacksOnlyPlainFilesAndNothingOutsideTheFolder) {
  const std::string evil = "../" + Beside("-evil.txt").filename().string();
  const std::string absolute = Beside("-abs.txt").string();
  Put("hostile.zip", MakeZip({
                         {"good.txt", "good"},
                         {evil, "evil"},
                         {"..\\evil-backslash.txt", "evil"},
                         {absolute, "absolute"},
                         {"/tmp/abs.txt", "absolute"},
                         {"sub/dir.txt", "nested"},
                         {"link.txt", "", AE_IFLNK, "/etc/passwd"},
                         {"folder/", "", AE_IFDIR},
                         {"Second.Dat", "second"},
                     }));
  // The host may already have a file of this name, and then its presence after the run would prove
  // nothing.
  bool tmp_abs_existed = std::filesystem::exists("/tmp/abs.txt");

  // Skipped entries make the status 1 even though two files were unpacked.
  EXPECT_EQ(Unpack("hostile.zip"), 1);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"Second.Dat", "good.txt", "hostile.zip"}));
  EXPECT_EQ(Contents("good.txt"), "good");
  EXPECT_EQ(Contents("Second.Dat"), "second");
  EXPECT_FALSE(std::filesystem::exists(Beside("-evil.txt")));
  EXPECT_FALSE(std::filesystem::exists(Beside("-abs.txt")));
  if (!tmp_abs_existed) {
    EXPECT_FALSE(std::filesystem::exists("/tmp/abs.txt"));
  }

  EXPECT_TRUE(Says("Unpacked good.txt"));
  EXPECT_TRUE(Says("Unpacked Second.Dat"));
  EXPECT_TRUE(Says("Skipped " + evil + ": names the parent folder"));
  // The ZIP reader turns DOS separators into slashes.
  EXPECT_TRUE(Says("Skipped ../evil-backslash.txt: names the parent folder"));
  // This name and the "../" ones hold slashes too, so the expected reasons also fix which check
  // speaks first: parent folder and absolute name come before "has a folder in its name".
  EXPECT_TRUE(Says("Skipped " + absolute + ": an absolute name"));
  EXPECT_TRUE(Says("Skipped /tmp/abs.txt: an absolute name"));
  EXPECT_TRUE(Says("Skipped sub/dir.txt: has a folder in its name"));
  EXPECT_TRUE(Says("Skipped link.txt: a link"));
  // The entry's type decides here, not the slash at the end of its name; link.txt likewise has a
  // plain name and is refused for its type alone.
  EXPECT_TRUE(Says("Skipped folder/: a folder"));
}

// Only DOS 8.3 names that are none of the game's own: every name the clean-up deletes
// is then one word, the very file unpacked. The refusal is PACKLESS's own line.
TEST_F(PacklessTest, UnpacksDosFileNamesOnly) {
  struct Case {
    std::string name;
    std::string says;
  };
  const std::string kNotDos = ": not a DOS file name", kOwn = ": the name of one of the game's own files";
  // The limits are eight characters, a dot and three more: "A!#$%&'(" is exactly eight and ")-@"
  // three, while "toolongna" has nine and "wavx" four. Device names are refused in either case and
  // with an extension, as Con.wav shows. The tab comes out as "?" in the message, but the two
  // bytes of the UTF-8 letter are printed as they are.
  const Case cases[] = {
      {"MENU.KUV", "Unpacked MENU.KUV"},
      {"McClane.wav", "Unpacked McClane.wav"},
      {"README", "Unpacked README"},
      {"A!#$%&'(.)-@", "Unpacked A!#$%&'(.)-@"},
      {"^_`{}~.X", "Unpacked ^_`{}~.X"},
      {" muistio.txt", "Skipped  muistio.txt" + kNotDos},
      {"TOLVIO2.TXT>x", "Skipped TOLVIO2.TXT>x" + kNotDos},
      {"packless.pkl>y", "Skipped packless.pkl>y" + kNotDos},
      {"a b.wav", "Skipped a b.wav" + kNotDos},
      {"not4u.n4u ", "Skipped not4u.n4u " + kNotDos},
      {"toolongna.txt", "Skipped toolongna.txt" + kNotDos},
      {"name.wavx", "Skipped name.wavx" + kNotDos},
      {"name.", "Skipped name." + kNotDos},
      {".hidden", "Skipped .hidden" + kNotDos},
      {"a.b.c", "Skipped a.b.c" + kNotDos},
      {"x*.wav", "Skipped x*.wav" + kNotDos},
      {"a+b;c=d", "Skipped a+b;c=d" + kNotDos},
      {"[a],b", "Skipped [a],b" + kNotDos},
      {"\"q\"|<", "Skipped \"q\"|<" + kNotDos},
      {"tab\tx", "Skipped tab?x" + kNotDos},
      {"\xC3\xA4.wav", "Skipped \xC3\xA4.wav" + kNotDos},
      {"nul", "Skipped nul" + kNotDos},
      {"Con.wav", "Skipped Con.wav" + kNotDos},
      {"LPT1.TXT", "Skipped LPT1.TXT" + kNotDos},
      {"packless.pkl", "Skipped packless.pkl" + kOwn},
      {"PACKLESS.COM", "Skipped PACKLESS.COM" + kOwn},
      {"Not4u.N4U", "Skipped Not4u.N4U" + kOwn},
      {"tolvio2.txt", "Skipped tolvio2.txt" + kOwn},
  };
  std::vector<ZipEntry> entries;
  // The archive lies in the same folder, so it belongs in the expected listing from the start.
  std::vector<std::string> unpacked = {"names.zip"};
  for (const Case& c : cases) {
    entries.push_back({c.name, "from the archive"});
    if (c.says.starts_with("Unpacked")) unpacked.push_back(c.name);
  }
  Put("names.zip", MakeZip(entries));

  EXPECT_EQ(Unpack("names.zip"), 1);
  for (const Case& c : cases) EXPECT_TRUE(Says(c.says)) << c.says << "\n" << out.Text();
  // The names were gathered in the order of the cases; sorting puts them in the byte order
  // HostNames is compared in, capitals before small letters.
  std::sort(unpacked.begin(), unpacked.end());
  EXPECT_EQ(HostNames(), unpacked);
}

// A run killed before its clean-up: the next unpacking removes the files it left that are
// still the archive's, and its half-written ones; what the player changed or made stays.
TEST_F(PacklessTest, RemovesWhatAKilledRunLeftButNothingThePlayerChanged) {
  Put("game.zip", MakeZip({{"same.txt", "same"}, {"changed.txt", "original"}, {"gone.txt", "gone"}}));
  ASSERT_EQ(Unpack("game.zip"), 0);
  // The name is still on the first run's list, but the contents no longer match the archive's, and
  // that must save the file from removal.
  Put("changed.txt", "the player's");
  std::filesystem::remove(PathOf("gone.txt"));
  Put("mine.txt", "mine");
  Put(".tolvio2-part-1-7", "half a file");

  // The next run is a new process: a drive of its own on the same folder.
  dos::Drive next(Folder());
  // From here on platform calls go to the new drive, which knows of the earlier run only through
  // what lies in the folder.
  platform::Attach({&machine, &next, &environment, &interpreter});
  out.Clear();
  EXPECT_EQ(Unpack("game.zip"), 1);
  // Only same.txt gets a "Removed" line: changed.txt differs from the archive, and gone.txt was
  // listed but had no file left to remove. Keeping changed.txt is what makes the status 1.
  EXPECT_EQ(out.Text(),
            "Removed same.txt, left by a run that was cut short\n"
            "Unpacked same.txt\n"
            "Kept changed.txt: a file of that name is already here\n"
            "Unpacked gone.txt\n");
  EXPECT_EQ(Contents("changed.txt"), "the player's");
  EXPECT_EQ(Contents("mine.txt"), "mine");
  EXPECT_EQ(Bookkeeping(), (std::vector<std::string>{".tolvio2-lock", ".tolvio2-unpacked"}));
  // Each name before its file is begun, and with its size and CRC-32 once it is whole.
  EXPECT_EQ(Contents(".tolvio2-unpacked"), "same.txt\nsame.txt 4 fc50f144\ngone.txt\ngone.txt 4 02984f45\n");
  // changed.txt is absent because this run did not write it, so the clean-up has no claim on the
  // player's file.
  EXPECT_EQ(platform::UnpackedFiles(), (std::vector<std::string>{"same.txt", "gone.txt"}));
  // `next` is destroyed when this body ends, before the fixture is, so the platform must point at
  // the fixture's drive again by then.
  platform::Attach({&machine, &drive, &environment, &interpreter});
}

// The signal is seen between files, not after the last: what was done is the clean-up's.
TEST_F(PacklessTest, ASignalEndsTheUnpackingAtOnce) {
  class SignalAfterTheFirst : public dos::Output {
   public:
    void Write(std::string_view text) override {
      // The signal is noted from inside the report on the first file, so it is already pending
      // when PACKLESS turns to the second.
      if (text.starts_with("Unpacked")) machine::NoteSignal(SIGINT);
    }
  } signalling;
  Put("three.zip", MakeZip({{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}}));
  try {
    programs::Packless({"three.zip"}, signalling);
    ADD_FAILURE() << "the unpacking went on";
  } catch (const ProgramEnd& end) {
    // The shell convention for an end by signal: 128 + 2 = 130 for SIGINT.
    EXPECT_EQ(end.status, 128 + SIGINT);
  }
  // The noted signal is kept outside the fixture, so it is set back to 0 lest it end a later
  // test's run.
  machine::NoteSignal(0);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"one.txt", "three.zip"}));
  EXPECT_EQ(platform::UnpackedFiles(), std::vector<std::string>{"one.txt"});
}

TEST_F(PacklessTest, NeverOverwritesAnythingAlreadyThere) {
  std::filesystem::path outside = Beside("-target.txt");
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // unpacking starts.
    std::ofstream(outside) << "outside";
  }
  Put("GOOD.TXT", "the user's own");
  // Opening play.exe for writing would follow the link and change the file outside the folder,
  // which is why the target's contents are checked below.
  std::filesystem::create_symlink(outside, PathOf("play.exe"));
  Put("archive.zip", MakeZip({{"good.txt", "from the archive"}, {"play.exe", "from the archive"}}));

  EXPECT_NE(Unpack("archive.zip"), 0);
  EXPECT_EQ(Contents("GOOD.TXT"), "the user's own");
  // Host names can differ in case alone, so this checks that no second file appeared beside
  // GOOD.TXT.
  EXPECT_FALSE(Contents("good.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("play.exe")));
  std::ifstream check(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(check), {}), "outside");
  EXPECT_TRUE(Says("Kept good.txt: a file of that name is already here"));
  EXPECT_TRUE(Says("Kept play.exe: a file of that name is already here"));
  // The target lies beside the drive folder, not in it, so the test removes it itself.
  std::filesystem::remove(outside);
}

TEST_F(PacklessTest, MissingOrDamagedArchives) {
  std::string zip = MakeZip({{"one.txt", std::string(5000, 'a')}, {"two.txt", "two"}});
  Put("garbage.zip", "this is not an archive at all");
  // A ZIP's central directory stands at its end, so the first half lacks it.
  Put("cut.zip", zip.substr(0, zip.size() / 2));
  Put("empty.zip", "");

  EXPECT_NE(Unpack("nothere.n4u"), 0);
  EXPECT_EQ(out.Text(), "Cannot find archive nothere.n4u\n");
  EXPECT_NE(Unpack("../etc.zip"), 0);
  for (const char* name : {"garbage.zip", "cut.zip", "empty.zip"}) {
    out.Clear();
    EXPECT_NE(Unpack(name), 0) << name;
    EXPECT_TRUE(out.Text().starts_with(std::string("Damaged archive ") + name + ": ")) << out.Text();
  }
  out.Clear();
  EXPECT_NE(programs::Packless({}, out), 0);
  EXPECT_EQ(out.Text(), "Usage: PACKLESS archive\n");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"cut.zip", "empty.zip", "garbage.zip"}));
}

TEST_F(PacklessTest, ADamagedEntryLeavesNoPartialFile) {
  // Stored entries keep their bytes as they are, so the run of 3000 letters can be found in the
  // archive and changed in place.
  std::string zip = MakeZip({{"first.txt", "fine"}, {"second.txt", std::string(3000, 'b')}}, /*stored=*/true);
  size_t data = zip.find(std::string(3000, 'b'));
  ASSERT_NE(data, std::string::npos);
  // One byte in the middle changes and no length does, so the headers still fit and it is the
  // entry's CRC-32 that no longer matches.
  zip[data + 1500] = 'X';
  Put("bad.zip", zip);

  EXPECT_NE(Unpack("bad.zip"), 0);
  EXPECT_EQ(Contents("first.txt"), "fine");
  EXPECT_FALSE(Contents("second.txt"));
  EXPECT_TRUE(out.Text().find("Damaged archive bad.zip: ") != std::string::npos) << out.Text();
}

}  // namespace

namespace {

using test_support::DosFixture;

constexpr std::string_view kCentralHeader = "PK\x01\x02";
// Offsets are counted from the start of the signature; the fixed part of a central header is 46
// bytes, and the name follows it.
constexpr size_t kCentralMadeBy = 4, kCentralUncompressedSize = 24, kCentralNameLength = 28,
                 kCentralExternalAttributes = 38, kCentralName = 46;
constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr size_t kLocalUncompressedSize = 22;

// ZIP numbers are little-endian: 1000, or 0x3E8, is written as E8 03 00 00.
void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Where the central directory header of `name` starts.
size_t CentralEntry(const std::string& zip, std::string_view name) {
  for (size_t at = zip.find(kCentralHeader); at != std::string::npos; at = zip.find(kCentralHeader, at + 1)) {
    size_t length = static_cast<uint8_t>(zip[at + kCentralNameLength]) |
                    static_cast<uint8_t>(zip[at + kCentralNameLength + 1]) << 8;
    // Comparing over the header's own name length demands the whole name, so an entry that merely
    // begins with `name` does not match.
    if (zip.compare(at + kCentralName, length, name) == 0) return at;
  }
  ADD_FAILURE() << "no central entry " << name;
  return 0;
}

// An entry whose Unix mode says FIFO: libarchive's ZIP reader may hand it over as a
// plain file or we refuse it; either way nothing but plain files appears.
TEST_F(PacklessTest, NeverMakesDevicesOrOtherSpecialFiles) {
  std::string zip = MakeZip({{"fifo", "x"}, {"fine.txt", "fine"}});
  size_t entry = CentralEntry(zip, "fifo");
  // The high byte of "version made by" is the host system, 3 for Unix; the upper half of the
  // external attributes is read as a Unix mode on that condition.
  ASSERT_EQ(static_cast<uint8_t>(zip[entry + kCentralMadeBy + 1]), 3) << "made on Unix";
  Put32(zip, entry + kCentralExternalAttributes, uint32_t{0010644} << 16);  // S_IFIFO | 0644
  Put("special.zip", zip);

  // The status is left unchecked because both outcomes for the FIFO entry are allowed.
  Unpack("special.zip");
  EXPECT_TRUE(Says("Unpacked fine.txt"));
  for (const auto& host : std::filesystem::directory_iterator(Folder())) {
    // is_regular_file follows links, so a link to a plain file would pass without the second
    // check.
    EXPECT_TRUE(host.is_regular_file() && !host.is_symlink()) << host.path();
  }
}

TEST_F(PacklessTest, StopsAtTheLimitBeforeStartingATooLargeFile) {
  // 65 MiB of zeros is over the limit on its own, yet deflates to a small archive.
  Put("big.zip", MakeZip({{"small.txt", "small"}, {"huge.bin", std::string(65u << 20, '\0')}}));
  EXPECT_NE(Unpack("big.zip"), 0);
  EXPECT_TRUE(Says("Unpacked small.txt"));
  EXPECT_TRUE(Says("Stopped: more than 64 MiB to unpack; huge.bin not unpacked")) << out.Text();
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"big.zip", "small.txt"}));
}

// The limit counts everything the archive brings, not each file alone.
TEST_F(PacklessTest, StopsAtTheLimitInAll) {
  // Each file is under 64 MiB, but 40 + 40 = 80 is not; the first is written and stays, the second
  // is not begun.
  Put("two.zip", MakeZip({{"first.bin", std::string(40u << 20, '\0')}, {"second.bin", std::string(40u << 20, '\0')}}));
  EXPECT_NE(Unpack("two.zip"), 0);
  EXPECT_TRUE(Says("Unpacked first.bin"));
  EXPECT_TRUE(Says("Stopped: more than 64 MiB to unpack; second.bin not unpacked")) << out.Text();
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"first.bin", "two.zip"}));
}

TEST_F(PacklessTest, AnArchiveThatLiesAboutASizeIsDamaged) {
  std::string zip = MakeZip({{"small.txt", "small"}, {"bomb.bin", std::string(65u << 20, '\0')}});
  size_t central = CentralEntry(zip, "bomb.bin");
  // With 1000 declared, the total stays far below the limit, so the size check before the file
  // lets it through and the excess shows only while its data is read.
  Put32(zip, central + kCentralUncompressedSize, 1000);
  for (size_t at = zip.find(kLocalHeader); at != std::string::npos; at = zip.find(kLocalHeader, at + 1)) {
    // A local header's name starts 30 bytes after its signature; both copies of the size are
    // changed so that they agree with each other.
    if (zip.compare(at + 30, 8, "bomb.bin") == 0) Put32(zip, at + kLocalUncompressedSize, 1000);
  }
  Put("bomb.zip", zip);

  EXPECT_NE(Unpack("bomb.zip"), 0);
  EXPECT_TRUE(Says("Damaged archive bomb.zip: bomb.bin holds more than its header says")) << out.Text();
  // What was written of bomb.bin before the excess showed must be gone again, while small.txt,
  // finished earlier, stays.
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"bomb.zip", "small.txt"}));
}

}  // namespace
