// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/drive.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "dos/private_folder.h"
#include "support/dos_fixture.h"

namespace {

using test_support::DosFixture;

// Checks how a drive, opened on one host folder, finds, reads and changes files: a name is found
// in any letter case, one that is not a plain name is refused, and links and folders count as
// absent. Changes are checked both by what the drive returns and by what the host's folder then
// holds, so a refusal must also leave the bytes alone. The last test is about the private folder,
// which is filled with copies of shipped files, can serve as a drive, and takes everything in it
// along when it goes.
TEST(DriveName, AcceptsPlainNamesOnly) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"menu.kuv", true},         {"PLAY.EXE", true},      {"two words.txt", true},
      {"ÄÖ.txt", true},           {std::string(255, 'a'), true},
      {"", false},                {".", false},            {"..", false},
      {"../evil.txt", false},     {"sub/file", false},     {"sub\\file", false},
      {"C:file", false},          {"nul:", false},         {"tab\there", false},
      {"bell\x07", false},        {"del\x7f", false},      {std::string("nul\0x", 5), false},
      {std::string(256, 'a'), false}, {".hidden", false},     {".tolvio2-lock", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::Drive::ValidName(c.name), c.valid) << '"' << c.name << '"';
  }
}

class DriveTest : public DosFixture {};

TEST_F(DriveTest, FindsFilesInAnyCaseAndPrefersTheExactSpelling) {
  Put("Menu.KUV", "picture");
  std::optional<std::string> found = drive.Find("menu.kuv");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, "Menu.KUV");
  EXPECT_EQ(drive.ReadAll("MENU.kuv"), "picture");

  // Two names that differ only in case can stand side by side only on a case-sensitive host. With
  // both there, the exact spelling decides.
  Put("menu.kuv", "other");
  EXPECT_EQ(drive.Find("menu.kuv"), "menu.kuv");
  EXPECT_EQ(drive.Find("Menu.KUV"), "Menu.KUV");
  EXPECT_FALSE(drive.Exists("menu.pal"));
}

TEST_F(DriveTest, NeverFollowsLinksOrSeesFolders) {
  // The link's target lies beside the folder and holds known bytes, so an operation that followed
  // the link would show in them.
  std::filesystem::path outside = Folder().parent_path() / (Folder().filename().string() + "-outside");
  {
    std::ofstream(outside) << "secret";
  }
  std::filesystem::create_symlink(outside, PathOf("link.txt"));
  std::filesystem::create_directory(PathOf("sub"));
  Put("plain.txt", "x");

  EXPECT_FALSE(drive.Exists("link.txt"));
  EXPECT_FALSE(drive.Exists("sub"));
  EXPECT_FALSE(drive.ReadAll("link.txt"));
  EXPECT_EQ(drive.List(), std::vector<std::string>{"plain.txt"});
  // Though the drive does not see the link as a file, its name is taken in any spelling, both for
  // a new file and as the target of a rename.
  EXPECT_FALSE(drive.CreateNew("LINK.TXT", "overwritten"));
  EXPECT_FALSE(drive.Write("link.txt", "overwritten", false));
  EXPECT_FALSE(drive.Rename("plain.txt", "link.txt"));
  EXPECT_FALSE(drive.Remove("link.txt"));

  std::ifstream check(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(check), {}), "secret");
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.txt")));
  // The target is not in the fixture's folder, so the test removes it itself.
  std::filesystem::remove(outside);
}

TEST_F(DriveTest, CreateNewRefusesAnyExistingSpellingAndBadNames) {
  EXPECT_TRUE(drive.CreateNew("new.txt", "abc"));
  EXPECT_EQ(Contents("new.txt"), "abc");
  // The host would allow this second spelling; the drive must refuse it, or one DOS name would
  // mean two files.
  EXPECT_FALSE(drive.CreateNew("NEW.TXT", "other"));
  EXPECT_FALSE(drive.CreateNew("new.txt", "other"));
  EXPECT_EQ(Contents("new.txt"), "abc");
  EXPECT_FALSE(drive.CreateNew("../escape.txt", "x"));
  EXPECT_FALSE(std::filesystem::exists(Folder().parent_path() / "escape.txt"));
  EXPECT_EQ(HostNames(), std::vector<std::string>{"new.txt"});
}

TEST_F(DriveTest, WriteReplacesOrAppendsAndCreatesWhenMissing) {
  EXPECT_TRUE(drive.Write("out.txt", "one", false));
  // The last argument chooses between appending (true) and replacing (false).
  EXPECT_TRUE(drive.Write("OUT.TXT", "two", true));
  EXPECT_EQ(Contents("out.txt"), "onetwo");
  EXPECT_TRUE(drive.Write("Out.txt", "three", false));
  EXPECT_EQ(Contents("out.txt"), "three");
  // Three spellings were written to, but the file keeps the name it was created with.
  EXPECT_EQ(HostNames(), std::vector<std::string>{"out.txt"});
}

TEST_F(DriveTest, RenameAndRemove) {
  Put("packless.pkl", "image");
  EXPECT_TRUE(drive.Rename("PACKLESS.PKL", "packless.com"));
  EXPECT_EQ(HostNames(), std::vector<std::string>{"packless.com"});
  EXPECT_EQ(Contents("packless.com"), "image");

  EXPECT_FALSE(drive.Rename("missing.txt", "other.txt"));
  Put("other.txt", "keep");
  // Refused for a target taken in another case, and below for one outside the folder; neither file
  // may change.
  EXPECT_FALSE(drive.Rename("packless.com", "OTHER.TXT"));
  EXPECT_FALSE(drive.Rename("packless.com", "../packless.com"));
  EXPECT_EQ(Contents("other.txt"), "keep");
  EXPECT_EQ(Contents("packless.com"), "image");

  EXPECT_TRUE(drive.Remove("Other.Txt"));
  // Already gone, so the second removal reports failure.
  EXPECT_FALSE(drive.Remove("other.txt"));
  EXPECT_EQ(HostNames(), std::vector<std::string>{"packless.com"});
}

// The folder is opened once: a relative name, a change of the working folder or a rename
// of the folder itself does not send the drive anywhere else.
TEST_F(DriveTest, StaysWithItsFolderWhateverHappensToItsName) {
  Put("menu.kuv", "picture");
  std::filesystem::path was_here = std::filesystem::current_path();
  std::filesystem::current_path(Folder().parent_path());
  // Opened by a name that holds only while the parent is the working folder. The two steps after
  // this make both the relative and the full name lead nowhere.
  dos::Drive relative(Folder().filename());
  std::filesystem::current_path("/");
  std::filesystem::path moved = Folder().string() + "-moved";
  std::filesystem::rename(Folder(), moved);

  EXPECT_EQ(relative.ReadAll("MENU.KUV"), "picture");
  EXPECT_TRUE(relative.CreateNew("new.txt", "new"));
  EXPECT_TRUE(relative.Rename("menu.kuv", "menu.old"));
  EXPECT_EQ(relative.List(), (std::vector<std::string>{"menu.old", "new.txt"}));

  // The fixture looks for the folder under its first name, so that is put back before HostNames;
  // the working folder belongs to the whole process and is restored for later tests.
  std::filesystem::rename(moved, Folder());
  std::filesystem::current_path(was_here);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"menu.old", "new.txt"}));
}

TEST_F(DriveTest, ReadStartStopsAtTheLimit) {
  Put("big.com", "0123456789");
  EXPECT_EQ(drive.ReadStart("big.com", 4), "0123");
  // The limit is only a ceiling: a shorter file comes back whole.
  EXPECT_EQ(drive.ReadStart("big.com", 100), "0123456789");
}

TEST(PrivateFolder, CopiesTheShippedFilesThatExistAndRemovesEverything) {
  // With no source and no names this is just an empty folder, used here as the shipped data.
  dos::PrivateFolder data({}, {});
  std::ofstream(data.Path() / "packless.pkl") << "unpacker";
  std::ofstream(data.Path() / "TOLVIO2.TXT") << "readme";

  std::filesystem::path made;
  {
    // not4u.n4u is missing from the data on purpose: it is skipped and the rest is still copied.
    dos::PrivateFolder folder(data.Path(), {"packless.pkl", "not4u.n4u", "TOLVIO2.TXT"});
    made = folder.Path();
    EXPECT_EQ(made.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(made.filename().string().starts_with("tolvio2-"));
    EXPECT_NE(made, data.Path());
    dos::Drive drive(made);
    // Capitals sort before small letters, so TOLVIO2.TXT comes first.
    EXPECT_EQ(drive.List(), (std::vector<std::string>{"TOLVIO2.TXT", "packless.pkl"}));
    EXPECT_EQ(drive.ReadAll("packless.pkl"), "unpacker");
    // Neither the folder nor its file was copied in, so the removal must take whatever it finds,
    // at any depth.
    std::filesystem::create_directory(made / "left-behind");
    std::ofstream(made / "left-behind" / "file") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "packless.pkl"));

  dos::PrivateFolder twice({}, {});
  std::filesystem::path second = twice.Path();
  // Removing twice does no harm, and the destructor still comes after both.
  twice.Remove();
  twice.Remove();
  EXPECT_FALSE(std::filesystem::exists(second));
}

}  // namespace
