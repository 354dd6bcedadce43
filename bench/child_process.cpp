/*
 * Runs a program as a traced child and watches it through one step, Pump, which reads the terminal
 * and takes at most one change of the child's state. The constructor forks, waits for the stop at
 * exec and lets the child go on. The waiting methods and the destructor then call Pump in a loop
 * and share the collected output, the time of its last byte and the end flag. A child stopped by a
 * signal or at its exit stands still until the next Pump.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "tests/support/process.h"

namespace nimbo::bench {
namespace {

long PeakOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const ChildSetup& setup, int terminal, char** argv, char** envp) {
  if (setup.on_terminal) {
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // comes first.
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
  } else {
    terminal = open("/dev/null", O_RDWR);
  }
  for (int fd = 0; fd <= 2; ++fd) dup2(terminal, fd);
  if (chdir(setup.dir.c_str()) != 0) _exit(127);
  // Makes a successful execve stop the child with SIGTRAP, which the constructor waits for; after
  // a failed one the child exits with 127 instead.
  ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  execve(argv[0], argv, envp);
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const ChildSetup& setup) : pty_(80, 25) {
  std::vector<std::string> args = setup.args;
  std::vector<std::string> env = testing::EnvironmentWith(setup.env);
  std::vector<char*> argv = testing::ExecPointers(args);
  std::vector<char*> envp = testing::ExecPointers(env);
  start_ = std::chrono::steady_clock::now();
  pid_ = fork();
  if (pid_ == 0) StartChild(setup, pty_.slave(), argv.data(), envp.data());
  int status = 0;
  // The child stops once it has started the program; from there on only its exit stops it.
  if (pid_ < 0 || waitpid(pid_, &status, 0) != pid_ || !WIFSTOPPED(status)) {
    ended_ = true;
    return;
  }
  ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGKILL);
  // The exit stop may still come after the kill, so Pump runs until the child is reaped.
  while (Pump(10)) {
  }
}

double ChildProcess::MsSinceStart() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
      .count();
}

void ChildProcess::HandleStop(int status) {
  const int sig = WSTOPSIG(status);
  // The event number sits above the stop signal: status 0x6057F holds signal 5 (SIGTRAP) and event
  // 6, the exit.
  if (sig == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
    // The child's memory is still mapped at this stop; once it goes on, /proc loses the figure.
    peak_kib_ = PeakOf(pid_);
    ptrace(PTRACE_CONT, pid_, nullptr, nullptr);
    return;
  }
  // Any other signal goes on to the program as if nobody watched.
  ptrace(PTRACE_CONT, pid_, nullptr, reinterpret_cast<void*>(static_cast<long>(sig)));
}

bool ChildProcess::Pump(int wait_ms) {
  if (ended_) return false;
  pollfd fd{pty_.master(), POLLIN, 0};
  if (poll(&fd, 1, wait_ms) > 0) {
    const std::string got = pty_.ReadOutput();
    output_ += got;
    if (!got.empty()) last_output_ms_ = MsSinceStart();
  }
  int status = 0;
  const pid_t got = waitpid(pid_, &status, WNOHANG);
  if (got != pid_) return true;
  if (WIFSTOPPED(status)) {
    HandleStop(status);
    return true;
  }
  ended_ = true;
  // An end by a signal is told as shells do: SIGKILL, 9, gives 137.
  exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

double ChildProcess::OutputRestsAfter(std::string_view text, int quiet_ms, int timeout_ms) {
  const double until = MsSinceStart() + timeout_ms;
  while (MsSinceStart() < until) {
    const bool seen = output_.find(text) != std::string::npos;
    const double rested = MsSinceStart() - last_output_ms_;
    if (seen && rested >= quiet_ms) return last_output_ms_;
    // With quiet_ms 5 and 3.2 ms rested, 1.8 is cut to 1 and raised to 2, so that the wait covers
    // the remaining rest.
    if (!Pump(seen ? static_cast<int>(quiet_ms - rested) + 1 : 1)) {
      return output_.find(text) != std::string::npos ? last_output_ms_ : -1;
    }
  }
  return -1;
}

bool ChildProcess::WaitForOutput(std::string_view text, int timeout_ms) {
  const double until = MsSinceStart() + timeout_ms;
  while (output_.find(text) == std::string::npos) {
    if (!Pump(5) || MsSinceStart() > until) return output_.find(text) != std::string::npos;
  }
  return true;
}

void ChildProcess::Type(std::string_view bytes) { pty_.Type(bytes); }

int ChildProcess::Wait(int timeout_ms) {
  const double until = MsSinceStart() + timeout_ms;
  while (Pump(5)) {
    if (MsSinceStart() > until) return -1;
  }
  return exit_status_;
}

}  // namespace nimbo::bench
