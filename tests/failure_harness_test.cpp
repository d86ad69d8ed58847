// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every I/O failure, tried: a scripted run through the real program (it resumes a game,
// unpacks into the player's folder, saves with F5 three times, restores, undoes, writes every
// record and ends) is run once to find its I/O points (failure/fail_io.c), then again with
// each point failing, with EIO and with ENOSPC. Each time the run must end with a documented
// status and say what went wrong (or lose nothing), leave the player's files and the older
// save as they were, and the next start must play and leave nothing behind.
//
// `make test` tries a fixed sample of the points; TOLVIO2_FAIL_EVERY_POINT=1 (make bench)
// tries them all. Each shard reports what it found and tried.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

constexpr int kShards = 4;
// The sample `make test` tries: every point whose place in the listing is a multiple of this.
constexpr size_t kSampleStride = 3;
const std::string kKeys = "{f5}1{f5}1{f5}{f9}{f4}3";

bool EveryPoint() {
  const char* every = std::getenv("TOLVIO2_FAIL_EVERY_POINT");
  return every && std::string(every) == "1";
}

// The files of the runs: the player's game folder (its own files, the shipped ones), the
// state folder with an older save and a game to resume, the records.
class Scene {
 public:
  Scene() : folder_(nullptr), root_("tolvio2-failing") {
    fs::create_directories(Saves());
    fs::create_directories(Config());
    // The game to resume, and the older save: a start left at the menu.
    GameRun prepared = Run({"--dir", folder_.Game().string(), "--keys", "", "--journal",
                            (root_.Path() / "prepared.journal").string()},
                           {});
    EXPECT_EQ(prepared.status, 3) << prepared.stderr_text;
    older_save_ = ReadText(root_.Path() / "prepared.journal");
    EXPECT_TRUE(older_save_.starts_with("tolvio2-journal 1\n"));
  }

  fs::path State() const { return root_.Path() / "state"; }
  fs::path Saves() const { return State() / "tolvio2"; }
  fs::path Config() const { return root_.Path() / "config"; }
  fs::path Records() const { return root_.Path() / "records"; }
  const GameFolder& Folder() const { return folder_; }
  const std::string& OlderSave() const { return older_save_; }

  // Everything as before the first run.
  void Reset() {
    std::error_code ec;
    fs::remove_all(Records(), ec);
    fs::create_directories(Records() / "shots");
    fs::remove_all(Saves(), ec);
    fs::create_directories(Saves());
    fs::permissions(Saves(), fs::perms::owner_all);
    std::ofstream(Saves() / "save-0001.journal") << older_save_;
    std::ofstream(Saves() / "current.journal") << older_save_;
    for (const auto& entry : fs::directory_iterator(folder_.Game())) fs::remove_all(entry.path(), ec);
    for (const auto& [name, bytes] : folder_.Before()) std::ofstream(folder_.Game() / name, std::ios::binary) << bytes;
  }

  // The scripted run, under the shim with `shim` (TOLVIO2_FAIL_...=...).
  GameRun Scripted(const std::vector<std::string>& shim) {
    const fs::path r = Records();
    return Run({"--dir", folder_.Game().string(), "--resume", "--keys", kKeys, "--journal", (r / "run.journal").string(),
                "--screens", (r / "screens.jsonl").string(), "--trace-ports", (r / "ports.txt").string(),
                "--audio", "wav:" + (r / "sound.wav").string(), "--screenshots", (r / "shots").string()},
               shim);
  }

  // A plain start in the same folder and state, after whatever went before.
  GameRun NextStart() { return Run({"--dir", folder_.Game().string(), "--keys", "4"}, {}); }

  // What a whole run leaves to the user: its records, by name.
  std::map<std::string, std::string> RecordsLeft() const {
    std::map<std::string, std::string> records = Contents(Records());
    for (const auto& [name, bytes] : Contents(Records() / "shots")) records["shots/" + name] = bytes;
    records.erase("shots");
    return records;
  }

 private:
  GameRun Run(std::vector<std::string> args, const std::vector<std::string>& shim) {
    RunOptions options;
    options.args = {"--time-of-day", "12:00:00"};
    options.args.insert(options.args.end(), args.begin(), args.end());
    options.env = {"XDG_STATE_HOME=" + State().string(), "XDG_CONFIG_HOME=" + Config().string()};
    if (!shim.empty()) {
      options.env.push_back(std::string("LD_PRELOAD=") + TOLVIO2_FAIL_IO);
      options.env.insert(options.env.end(), shim.begin(), shim.end());
      // The sanitizer's runtime is not the first library then.
      const char* asan = std::getenv("ASAN_OPTIONS");
      options.unset = {"ASAN_OPTIONS"};
      options.env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                            "verify_asan_link_order=0");
    }
    return RunGame(options);
  }

  GameFolder folder_;
  TempFolder root_;
  std::string older_save_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

bool SaysSomething(const GameRun& run) { return run.stderr_text.find("tolvio2: ") != std::string::npos; }

bool HasTemporaryFile(const fs::path& folder) {
  for (const auto& [name, bytes] : Contents(folder)) {
    if (name.ends_with(".part") || name.starts_with(".tolvio2-part-")) return true;
  }
  return false;
}

class FailureHarness : public ::testing::TestWithParam<int> {};

TEST_P(FailureHarness, EveryIoPointFailedLosesNothingAndLeavesNothing) {
  const int shard = GetParam();
  Scene scene;
  scene.Reset();
  const fs::path list = scene.Records().parent_path() / "points.txt";
  GameRun listed = scene.Scripted({"TOLVIO2_FAIL_LIST=" + list.string()});
  ASSERT_EQ(listed.status, 0) << listed.stderr_text;
  ASSERT_EQ(listed.stderr_text, "");
  const std::map<std::string, std::string> records = scene.RecordsLeft();
  const std::string transcript = listed.transcript;
  const std::vector<std::string> points = Lines(ReadText(list));
  ASSERT_GT(points.size(), 50u) << "the shim found too few points";

  int tried = 0;
  std::vector<std::string> problems;  // each point that lost or left anything, and what
  for (size_t i = shard; i < points.size(); i += kShards) {
    if (!EveryPoint() && i % kSampleStride != 0) continue;
    for (int error : {EIO, ENOSPC}) {
      const std::string what = points[i] + (error == EIO ? " with EIO" : " with ENOSPC");
      auto expect = [&](bool holds, const std::string& otherwise) {
        if (!holds) problems.push_back(what + ": " + otherwise);
      };
      scene.Reset();
      GameRun run = scene.Scripted({"TOLVIO2_FAIL_POINT=" + points[i], "TOLVIO2_FAIL_ERRNO=" + std::to_string(error)});
      ++tried;
      // A documented status (3: a save that failed left the keys another way to go), and a
      // word on what went wrong unless nothing did.
      expect(run.status >= 0 && run.status <= 3, "status " + std::to_string(run.status) + " " + run.stderr_text);
      if (run.status != 0) {
        expect(SaysSomething(run), "status " + std::to_string(run.status) + " without a word");
      } else if (!SaysSomething(run)) {
        expect(run.transcript == transcript && scene.RecordsLeft() == records, "a record is not whole, and nothing says so");
      }
      // The player's own files, the shipped ones and the older save are as they were; the
      // unpacker only may be left under the name it runs by, if that is said (the next start
      // gives it its name back).
      std::map<std::string, std::string> left = Contents(scene.Folder().Game());
      for (const auto& [name, bytes] : scene.Folder().Before()) {
        const bool unpacker_left = name == "packless.pkl" && !left.contains(name) && left["packless.com"] == bytes &&
                                   run.stderr_text.find("packless.com could not be named packless.pkl again") !=
                                       std::string::npos;
        expect(left[name] == bytes || unpacker_left, name + " changed");
      }
      expect(ReadText(scene.Saves() / "save-0001.journal") == scene.OlderSave(), "the older save changed");
      expect(fs::is_empty(run.work / "tmp"), "a private folder was left");

      // The next start plays, and after it nothing of the failed run is left.
      GameRun next = scene.NextStart();
      expect(next.status == 0 && next.transcript.ends_with(" end 0 ===\n"),
             "the next start did not play: status " + std::to_string(next.status) + " " + next.stderr_text);
      std::map<std::string, std::string> after = Contents(scene.Folder().Game());
      for (const auto& [name, bytes] : after) {
        expect(scene.Folder().Before().contains(name), name + " is left in the game folder after the next start");
      }
      expect(!HasTemporaryFile(scene.Saves()), "a temporary file is left in the state folder");
      expect(ReadText(scene.Saves() / "save-0001.journal") == scene.OlderSave(), "the older save changed");
    }
  }
  std::string told;
  for (const std::string& p : problems) told += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " failures lost or left something:\n" << told;
  std::ostringstream report;
  report << "I/O points found: " << points.size() << "; tried in shard " << shard << " of " << kShards << ": "
         << tried / 2 << " points, each with EIO and ENOSPC (" << (EveryPoint() ? "every point" : "a fixed sample")
         << "); " << (problems.empty() ? "none" : std::to_string(problems.size())) << " lost or left anything";
  std::cout << report.str() << std::endl;
  RecordProperty("io_points_found", static_cast<int>(points.size()));
  RecordProperty("io_points_tried", tried / 2);
}

INSTANTIATE_TEST_SUITE_P(Shards, FailureHarness, ::testing::Range(0, kShards));

}  // namespace
