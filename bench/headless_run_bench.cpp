// A whole headless run on the virtual clock, as a process: start-up, the menu and the
// game-over sequence, with every pause and sound of it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = TOLVIO2_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_QuitFromMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    if (RunGame({"--frontend", "headless", "--keys", "4", "--audio", "none"}) != 0) {
      state.SkipWithError("the run did not end with status 0");
      break;
    }
  }
}
BENCHMARK(BM_QuitFromMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PicturesThenQuitFromSubMenu(benchmark::State& state) {
  for (auto _ : state) {
    if (RunGame({"--frontend", "headless", "--keys", "2{enter}3{enter}13", "--audio", "none"}) != 0) {
      state.SkipWithError("the run did not end with status 0");
      break;
    }
  }
}
BENCHMARK(BM_PicturesThenQuitFromSubMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
