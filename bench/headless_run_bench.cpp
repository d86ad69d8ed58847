// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program as a process. On the virtual clock: the menu and the game-over
// sequence, both episodes played through to their farewell, every pause and sound of them,
// and the unpacking and clean-up of an archive of thousands of files. On the real clock:
// the start-up to the main menu picture.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Complete playthroughs, the keys of the flow tests (tests/town/web_flow_test.cpp, the beer
// first, and tests/dream/episode_test.cpp, the whole way to the saved world).
const std::string kTownPlaythrough =
    "12" "13{enter}11" "1{enter}" "112" "1" "1" "3{enter}"  // Terttu, her quiz, the troll's request
    "2{enter}2{enter}"                                      // the beer parcel
    "19{enter}" "41" "5"                                    // the single from the web's CD shop
    "{enter}{enter}";                                       // congratulations, farewell
const std::string kDreamPlaythrough =
    "111" "11111" "2{enter}1{enter}3" "2{enter}2113" "311407395{enter}{enter}1{enter}{enter}{enter}"
    "1111" "3{enter}" "3{enter}" "1{enter}{enter}" "2{enter}{enter}" "4"
    "4{enter}1" "51{enter}2" "6{enter}" "6{enter}" "51{enter}"
    "{enter}{enter}";

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<std::string> copy = {TOLVIO2_BINARY};
  copy.insert(copy.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunGame(const std::vector<std::string>& args) {
  pid_t pid = Spawn(args);
  return pid < 0 ? -1 : Wait(pid);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path TempFile(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  return pattern;
}

// The machine time of the first `event` in a transcript at or after `from`, in seconds.
std::optional<double> TimeOf(const std::string& transcript, const std::string& event, double from = 0) {
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("=== ") || !line.ends_with(" " + event + " ===")) continue;
    double t = std::stod(line.substr(4));
    if (t >= from) return t;
  }
  return std::nullopt;
}

// The machine time of the last `event` in a transcript.
std::optional<double> LastTimeOf(const std::string& transcript, const std::string& event) {
  std::optional<double> last;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("=== ") && line.ends_with(" " + event + " ===")) last = std::stod(line.substr(4));
  }
  return last;
}

void RunToTheEnd(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (RunGame(args) != 0) {
      state.SkipWithError("the run did not end with status 0");
      break;
    }
  }
}

// A playthrough counts only when it reaches the completion animation; checked once,
// with a transcript, before the timed runs go without one.
void Playthrough(benchmark::State& state, const std::string& keys) {
  const std::vector<std::string> args = {"--frontend", "headless", "--audio", "none", "--time-of-day",
                                         "12:00:00", "--keys", keys};
  fs::path transcript = TempFile("tolvio2-bench");
  std::vector<std::string> checked = args;
  checked.insert(checked.end(), {"--transcript", transcript.string()});
  int status = RunGame(checked);
  std::string text = ReadText(transcript);
  fs::remove(transcript);
  if (status != 0 || text.find(" command play gmethru.anm ===") == std::string::npos) {
    state.SkipWithError("the keys no longer play the episode through");
    return;
  }
  std::optional<double> end = TimeOf(text, "end 0");
  state.counters["machine_s"] = end.value_or(0);
  RunToTheEnd(state, args);
}

void BM_QuitFromMainMenu(benchmark::State& state) {
  RunToTheEnd(state, {"--frontend", "headless", "--keys", "4", "--audio", "none"});
}
BENCHMARK(BM_QuitFromMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PicturesThenQuitFromSubMenu(benchmark::State& state) {
  RunToTheEnd(state, {"--frontend", "headless", "--keys", "2{enter}3{enter}13", "--audio", "none"});
}
BENCHMARK(BM_PicturesThenQuitFromSubMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TownPlaythrough(benchmark::State& state) { Playthrough(state, kTownPlaythrough); }
BENCHMARK(BM_TownPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DreamPlaythrough(benchmark::State& state) { Playthrough(state, kDreamPlaythrough); }
BENCHMARK(BM_DreamPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// Restoring a save made at the end of the town: the journal of the whole playthrough up
// to the congratulations, played back on the virtual clock to the screen it was saved at,
// where the run ends (its keys used up). The whole process: start-up, unpacking, the
// replay with every check of its keys and screens, the last screen, the clean-up.
void BM_RestoreTownPlaythrough(benchmark::State& state) {
  const std::string to_congratulations = kTownPlaythrough.substr(0, kTownPlaythrough.size() - 14);
  fs::path journal = TempFile("tolvio2-bench-journal"), transcript = TempFile("tolvio2-bench");
  const std::vector<std::string> replay = {"--frontend", "headless", "--audio", "none", "--replay", journal.string()};
  int recorded = RunGame({"--frontend", "headless", "--audio", "none", "--time-of-day", "12:00:00", "--keys",
                          to_congratulations, "--journal", journal.string()});
  std::vector<std::string> checked = replay;
  checked.insert(checked.end(), {"--transcript", transcript.string()});
  int status = RunGame(checked);
  std::string text = ReadText(transcript);
  fs::remove(transcript);
  if (recorded != 3 || status != 3 || text.find("ONNEKSI OLKOON!!!") == std::string::npos) {
    state.SkipWithError("the journal does not bring the town to its end");
    fs::remove(journal);
    return;
  }
  std::string lines = ReadText(journal);
  state.counters["journal_lines"] = static_cast<double>(std::count(lines.begin(), lines.end(), '\n'));
  state.counters["machine_s"] = LastTimeOf(text, "end 3").value_or(0);
  for (auto _ : state) {
    if (RunGame(replay) != 3) {
      state.SkipWithError("the replay did not end where the journal stopped");
      break;
    }
  }
  fs::remove(journal);
}
BENCHMARK(BM_RestoreTownPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up on the real clock: from starting the process to the main menu picture on the
// screen, without the intro animation and the fade before the picture, which take the
// time they are made to take (the animation its frames, the fade its 95,000 port accesses
// of 8 us). The transcript, written line by line, is watched for the picture.
void BM_StartUpToMainMenu(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double animation_s = 0, fade_s = 0, to_menu_s = 0;
  for (auto _ : state) {
    fs::path transcript = TempFile("tolvio2-bench");
    Clock::time_point start = Clock::now();
    pid_t pid = Spawn({"--frontend", "headless", "--clock", "real", "--audio", "none", "--keys", "{sleep 60}4",
                       "--transcript", transcript.string()});
    if (pid < 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    std::string text;
    Clock::time_point shown;
    for (;;) {
      text = ReadText(transcript);
      if (text.find(" picture menu.kuv ===") != std::string::npos) {
        shown = Clock::now();
        break;
      }
      if (waitpid(pid, nullptr, WNOHANG) == pid || Clock::now() - start > std::chrono::seconds(60)) {
        pid = -1;
        break;
      }
      usleep(200);
    }
    if (pid > 0) {
      kill(pid, SIGTERM);
      Wait(pid);
    }
    fs::remove(transcript);
    // The animation: PLAY from its command to the text mode it sets back on its way out
    // (none when it found nothing to play). The fade: from there to the graphics mode of
    // the menu, which is all that runs between.
    std::optional<double> play = TimeOf(text, "command play intro.anm");
    std::optional<double> menu = LastTimeOf(text, "mode vga256");
    if (pid < 0 || !play || !menu) {
      state.SkipWithError("no main menu picture in the transcript");
      break;
    }
    double back = *play;
    if (std::optional<double> text_mode = LastTimeOf(text, "mode text"); text_mode && *text_mode >= *play) {
      back = *text_mode;
    }
    double animation = back - *play, fade = *menu - back;
    double total = std::chrono::duration<double>(shown - start).count();
    state.SetIterationTime(total - animation - fade);
    animation_s += animation, fade_s += fade, to_menu_s += total;
  }
  double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["animation_ms"] = 1000 * animation_s / n;
    state.counters["fade_ms"] = 1000 * fade_s / n;
    state.counters["to_menu_ms"] = 1000 * to_menu_s / n;
  }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Unpacking and the clean-up of an archive of many files: the game's own and N of one byte
// each. Each file costs the same however many there are; that is, the time grows in step
// with N (the folder is listed once, not looked through for every file and every del).
void BM_UnpackAndCleanUpManyFiles(benchmark::State& state) {
  fs::path data = TempFile("tolvio2-bench-data");
  fs::remove(data);
  fs::create_directory(data);
  for (const char* shipped : {"packless.pkl", "TOLVIO2.TXT"}) fs::copy_file(fs::path(TOLVIO2_DATA_DIR) / shipped, data / shipped);
  archive* reader = archive_read_new();
  archive_read_support_format_zip(reader);
  archive* writer = archive_write_new();
  archive_write_set_format_zip(writer);
  archive_read_open_filename(reader, (fs::path(TOLVIO2_DATA_DIR) / "not4u.n4u").c_str(), 1 << 16);
  archive_write_open_filename(writer, (data / "not4u.n4u").c_str());
  archive_entry* entry = nullptr;
  while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
    std::string bytes(static_cast<size_t>(archive_entry_size(entry)), '\0');
    archive_read_data(reader, bytes.data(), bytes.size());
    archive_write_header(writer, entry);
    archive_write_data(writer, bytes.data(), bytes.size());
  }
  for (int64_t i = 0; i < state.range(0); ++i) {
    archive_entry* extra = archive_entry_new();
    char name[16];
    std::snprintf(name, sizeof name, "f%05d.dat", static_cast<int>(i));
    archive_entry_set_pathname(extra, name);
    archive_entry_set_filetype(extra, AE_IFREG);
    archive_entry_set_perm(extra, 0644);
    archive_entry_set_size(extra, 1);
    archive_write_header(writer, extra);
    archive_write_data(writer, "x", 1);
    archive_entry_free(extra);
  }
  archive_read_free(reader);
  archive_write_close(writer);
  archive_write_free(writer);

  RunToTheEnd(state, {"--frontend", "headless", "--keys", "4", "--audio", "none", "--data", data.string()});
  state.counters["files"] = static_cast<double>(state.range(0));
  fs::remove_all(data);
}
BENCHMARK(BM_UnpackAndCleanUpManyFiles)->Arg(1024)->Arg(2048)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
