/*
 * Times whole runs of a command and turns pairs of such times into benchmark counters.
 * SecondsOfRun prepares the child's output, starts the clock, spawns the program, empties its pipe
 * if there is one and reaps it. Its −1 for a failure stays in the stored turns until Report, which
 * then sets an error instead of the figures. SameProcessor has to outlive the runs it holds to one
 * processor, as its destructor gives the old set back.
 */
#include "bench/command_timing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

#include "tests/support/process.h"

extern char** environ;

namespace nimbo::bench {
namespace {

// Reads the pipe to its end, so that the program is never held up by a full pipe.
void Drain(int fd) {
  std::array<char, 1 << 16> bytes;
  while (true) {
    const ssize_t got = read(fd, bytes.data(), bytes.size());
    if (got > 0 || (got < 0 && errno == EINTR)) continue;
    return;
  }
}

}  // namespace

SameProcessor::SameProcessor() {
  CPU_ZERO(&before_);
  const int processor = sched_getcpu();
  if (processor < 0 || sched_getaffinity(0, sizeof before_, &before_) != 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  // Set only on success, so that the destructor leaves the processor set alone when it was not
  // changed.
  pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
}

SameProcessor::~SameProcessor() {
  if (pinned_) sched_setaffinity(0, sizeof before_, &before_);
}

double SecondsOfRun(const std::vector<std::string>& command, Output output,
                    const std::string& file) {
  if (output == Output::kFile) unlink(file.c_str());
  std::vector<std::string> args = command;
  std::vector<char*> argv = testing::ExecPointers(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::array<int, 2> pipe_ends{-1, -1};
  if (output == Output::kPipe && pipe(pipe_ends.data()) == 0) {
    // The child carries these out in order: the write end becomes standard output before both
    // original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                     output == Output::kFile ? file.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipe_ends[1] >= 0) {
    // The benchmark's own write end must go first: while it is open, Drain would never see the end
    // of the pipe.
    close(pipe_ends[1]);
    if (spawned == 0) Drain(pipe_ends[0]);
    close(pipe_ends[0]);
  }
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Turns::Report(benchmark::State& state, const std::string& first, const std::string& second,
                   double goal) const {
  if (turns_.empty()) return;
  double sum_first = 0;
  double sum_second = 0;
  std::vector<double> ratios;
  for (const auto& [a, b] : turns_) {
    if (a < 0 || b < 0) {
      state.SkipWithError("a command failed");
      return;
    }
    sum_first += a;
    sum_second += b;
    ratios.push_back(a / b);
  }
  const auto count = static_cast<double>(turns_.size());
  state.counters[first + "_ms"] = sum_first * 1000 / count;
  state.counters[second + "_ms"] = sum_second * 1000 / count;
  // Turns of 2:1, 2:1 and 9:1 give 13 / 3, about 4.33, here, but 2 as the median below.
  state.counters["mean_ratio"] = sum_first / sum_second;
  state.counters["ratio"] = Median(ratios);
  if (goal > 0) state.counters["goal"] = goal;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // Sorted 1, 2, 3 gives index 1, so 2; 1, 2, 3, 4 gives the mean of indices 1 and 2, so 2.5.
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace nimbo::bench
