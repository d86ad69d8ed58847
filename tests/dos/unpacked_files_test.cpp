// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dos/unpacked_files.h"

#include <gtest/gtest.h>

#include "support/dos_fixture.h"

namespace {

using test_support::DosFixture;

// Follows unpacked files from their creation to the clean-up: Create puts the name in the record,
// Write fills a temporary file, and Finish gives that file its real name unless the name was taken
// meanwhile. The record is also how the next run learns what a killed one left behind. The tests
// use the drive's own UnpackedFiles, so what they unpack is what drive.Remove later judges.
constexpr const char* kRecord = ".tolvio2-unpacked";

class UnpackedFilesTest : public DosFixture {
 protected:
  std::span<const uint8_t> Bytes(std::string_view text) {
    // The span only points into the text, which must outlive it.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  }
  // The temporary files in the folder, with their bytes.
  std::vector<std::string> Parts() const {
    std::vector<std::string> parts;
    for (const std::string& name : Bookkeeping()) {
      if (name.starts_with(dos::kPartFilePrefix)) parts.push_back(*Contents(name));
    }
    return parts;
  }
  // Refers into the fixture's drive, which is built before this class's own fields.
  dos::UnpackedFiles& files = drive.Unpacked();
  std::string why;
};

TEST_F(UnpackedFilesTest, AFileIsNamedInTheRecordFirstAndTakesItsNameOnlyWhenWhole) {
  files.ListFolder();
  std::unique_ptr<dos::UnpackedFiles::NewFile> file = files.Create("menu.kuv", why);
  ASSERT_TRUE(file) << why;
  // Named before a byte is written, so a run killed at any later point leaves a trace of the file.
  EXPECT_EQ(Contents(kRecord), "menu.kuv\n");
  EXPECT_EQ(file->Write(Bytes("the first half ")), "");
  EXPECT_EQ(HostNames(), std::vector<std::string>{});
  EXPECT_EQ(Parts(), std::vector<std::string>{"the first half "});

  EXPECT_EQ(file->Write(Bytes("and the rest")), "");
  EXPECT_EQ(file->Finish(), "");
  EXPECT_EQ(Contents("menu.kuv"), "the first half and the rest");
  EXPECT_EQ(Parts(), std::vector<std::string>{});
  EXPECT_EQ(files.Names(), std::vector<std::string>{"menu.kuv"});
  EXPECT_TRUE(files.NameInUse("MENU.KUV"));
  EXPECT_EQ(files.KilledRunRecord(), std::vector<std::string>{}) << "this run's own record";

  files.Forget();
  // The record goes, but the lock file stays.
  EXPECT_EQ(Bookkeeping(), std::vector<std::string>{".tolvio2-lock"});
  EXPECT_EQ(files.Names(), std::vector<std::string>{});
}

TEST_F(UnpackedFilesTest, NeverReplacesWhatAppearedMeanwhileAndLeavesNoHalfFile) {
  std::unique_ptr<dos::UnpackedFiles::NewFile> late = files.Create("a.txt", why);
  ASSERT_TRUE(late) << why;
  late->Write(Bytes("from the archive"));
  // The name was free at Create and is taken by Finish, which must then leave the player's file as
  // it is.
  Put("a.txt", "the player's, made meanwhile");
  EXPECT_EQ(late->Finish(), dos::kNameTaken);
  EXPECT_EQ(Contents("a.txt"), "the player's, made meanwhile");

  // The new file is a temporary object, destroyed at the end of this statement without Finish; its
  // part file must go with it.
  files.Create("b.txt", why)->Write(Bytes("never finished"));
  EXPECT_FALSE(Contents("b.txt"));
  EXPECT_EQ(Parts(), std::vector<std::string>{});
  EXPECT_EQ(files.Names(), std::vector<std::string>{});

  for (const char* bad : {"../up.txt", ".tolvio2-lock", ""}) {
    // Cleared each time, so that an earlier reason cannot pass for this one.
    why.clear();
    EXPECT_FALSE(files.Create(bad, why)) << bad;
    EXPECT_NE(why, "") << bad;
  }
}

TEST_F(UnpackedFilesTest, AKilledRunsRecordLetsGoOnlyOfThePlainFilesItNames) {
  std::filesystem::path outside = Folder().parent_path() / (Folder().filename().string() + "-outside");
  std::ofstream(outside) << "outside";
  // The last name has no line end, as when a write was cut short.
  Put(kRecord, "menu.kuv\nplay.exe\nlink.txt\n../up.txt\n.tolvio2-lock\nhalf.tx");
  Put("menu.kuv", "left");
  Put("play.exe", "left");
  Put("other.txt", "the player's");
  std::filesystem::create_symlink(outside, PathOf("link.txt"));
  Put(".tolvio2-part-9-1", "half");

  // The path and the lock's name are dropped as no valid names. link.txt passes as a name and is
  // refused only at the removal, for being a link.
  EXPECT_EQ(files.KilledRunRecord(), (std::vector<std::string>{"menu.kuv", "play.exe", "link.txt", "half.tx"}));
  EXPECT_TRUE(files.RemoveLeftover("menu.kuv"));
  EXPECT_FALSE(files.RemoveLeftover("other.txt"));
  EXPECT_FALSE(files.RemoveLeftover("link.txt"));
  // Drops the record and the part file, but not play.exe, which was named and never removed.
  files.ForgetKilledRun();

  EXPECT_EQ(HostNames(), (std::vector<std::string>{"link.txt", "other.txt", "play.exe"}));
  EXPECT_EQ(Bookkeeping(), std::vector<std::string>{".tolvio2-lock"});
  std::ifstream check(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(check), {}), "outside");
  std::filesystem::remove(outside);
}

// The clean-up's deletes (DEL through the drive): only what is still as it was unpacked, and
// only under the name it was unpacked as.
TEST_F(UnpackedFilesTest, TheCleanUpDeletesOnlyFilesStillAsUnpacked) {
  files.ListFolder();
  for (const char* name : {"same.txt", "grown.txt", "replaced.txt", "gone.txt", "case.txt"}) {
    std::unique_ptr<dos::UnpackedFiles::NewFile> file = files.Create(name, why);
    ASSERT_TRUE(file) << why;
    EXPECT_EQ(file->Write(Bytes("as unpacked")), "");
    EXPECT_EQ(file->Write({}), "");  // a last block of nothing, as a stored entry ends
    EXPECT_EQ(file->Finish(), "");
  }
  std::ofstream(PathOf("grown.txt"), std::ios::app) << " and more";
  // The same bytes put in its place go as it would: nothing of the player's is lost.
  Put("replaced.new", "as unpacked");
  // Another file with the same bytes now has the name, so comparing contents, not the file's
  // identity, lets it go.
  std::filesystem::rename(PathOf("replaced.new"), PathOf("replaced.txt"));
  std::filesystem::remove(PathOf("gone.txt"));
  std::filesystem::rename(PathOf("case.txt"), PathOf("CASE.TXT"));

  EXPECT_TRUE(drive.Remove("same.txt"));
  // Reported as removed though the file stays; the reason is told through Trouble instead.
  EXPECT_TRUE(drive.Remove("grown.txt"));
  EXPECT_TRUE(drive.Remove("replaced.txt"));
  EXPECT_FALSE(drive.Remove("gone.txt"));
  // The drive finds names in any case elsewhere, but here CASE.TXT is not the name that was
  // unpacked, so it stays.
  EXPECT_FALSE(drive.Remove("case.txt"));
  files.Forget();
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"CASE.TXT", "grown.txt"}));
  EXPECT_EQ(Bookkeeping(), std::vector<std::string>{".tolvio2-lock"});
  EXPECT_EQ(drive.Trouble(), std::vector<std::string>{"grown.txt was changed during the run, so it stays"});
}

}  // namespace
