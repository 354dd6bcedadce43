/*
 * Turns signals into flags and a byte in a pipe, so that a wait can wake up and do the real work
 * outside the handler. An ending signal is normally picked up with PendingEndSignal and carried
 * out by EndBySignal; a second one or a crash goes through EmergencyRestore instead. The pending
 * file name and the terminal data are plain buffers, each with an atomic flag that is raised only
 * after the buffer is filled. The actions found at installation stay in previous, for
 * RemoveSignalHandlers and the crash handler.
 */
#include "platform/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/program_exit.h"

namespace nimbo::platform {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};

static_assert(std::atomic<int>::is_always_lock_free, "the handlers need lock-free flags");

// Holds the first ending signal that came; nothing sets it back to 0.
std::atomic<int> end_signal{0};
std::atomic<int> ending{0};
std::atomic<int> window_changed{0};
std::atomic<int> stop_requested{0};

int wake_read = -1;
int wake_write = -1;
bool installed = false;
struct sigaction previous[NSIG];

// What a dying process needs to give the terminal back; armed only when complete.
struct TerminalRestore {
  int in_fd = -1;
  int out_fd = -1;
  bool in_saved = false;
  bool out_saved = false;
  termios in_modes{};
  termios out_modes{};
  char bytes[512] = {};
  std::size_t length = 0;
};
TerminalRestore restore;
std::atomic<int> restore_armed{0};

// The save's temporary file, in a buffer of its own so that a handler can remove it.
char pending_file[PATH_MAX];
std::atomic<int> pending_set{0};

// A stack of its own for the crash handlers, so that a stack overflow still reaches them.
alignas(16) char crash_stack[1 << 16];

void Wake() {
  if (wake_write < 0) return;
  // The handler may interrupt code that is about to read errno after a failed call.
  const int saved = errno;
  if (write(wake_write, "!", 1) < 0) {
    // A full pipe has woken the wait already.
  }
  errno = saved;
}

void RemovePendingFile() {
  // The exchange claims the name, so a handler that breaks in afterwards does not unlink it again.
  if (pending_set.exchange(0) != 0) unlink(pending_file);
}

void EmergencyRestore() {
  RemovePendingFile();
  if (restore_armed.exchange(0) == 0) return;
  std::size_t done = 0;
  // Short and failed writes are tried again, but eight times at most, so that a descriptor that
  // keeps failing cannot hold up the end.
  for (int attempts = 0; done < restore.length && attempts < 8; ++attempts) {
    const ssize_t n = write(restore.out_fd, restore.bytes + done, restore.length - done);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (restore.in_saved) tcsetattr(restore.in_fd, TCSANOW, &restore.in_modes);
  if (restore.out_saved) tcsetattr(restore.out_fd, TCSANOW, &restore.out_modes);
}

// The first signal only leaves its number for the next wait. If SIGINT is stored and SIGTERM
// follows, the process dies by SIGTERM here, and so it does while the exit steps run.
void OnEndSignal(int sig) {
  if (end_signal.load() != 0 || ending.load() != 0) {
    EmergencyRestore();
    DieBy(sig);
  }
  end_signal.store(sig);
  Wake();
}

void OnEndDuringSave(int sig) {
  RemovePendingFile();
  DieBy(sig);
}

void OnWindowChange(int) {
  window_changed.store(1);
  Wake();
}

void OnStop(int) {
  stop_requested.store(1);
  Wake();
}

void OnCrash(int sig, siginfo_t* info, void*) {
  EmergencyRestore();
  // A fault repeats itself when the instruction runs again and reaches the previous handler (a
  // sanitizer's report) or the default action. A signal that was sent is no fault to report:
  // the process dies of it.
  if (info == nullptr || info->si_code <= 0) DieBy(sig);
  struct sigaction before = previous[sig];
  if (before.sa_handler == SIG_IGN) before.sa_handler = SIG_DFL;
  sigaction(sig, &before, nullptr);
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Resumes calls such as read and write after the handler. poll is not resumed, and the pipe
  // wakes it even when the signal came just before it began.
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, &previous[sig]);
}

void InstallCrash(int sig) {
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigaction(sig, &action, &previous[sig]);
}

// Keeps an alternate stack that is already set up, such as a sanitizer's.
void UseCrashStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t ours{};
  ours.ss_sp = crash_stack;
  ours.ss_size = sizeof crash_stack;
  sigaltstack(&ours, nullptr);
}

}  // namespace

void DieBy(int sig) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(sig, &default_action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  // Within its own handler the signal is blocked, and raise would leave it pending. The _exit
  // below is reached only if the signal did not kill; for SIGTERM it gives 128 + 15 = 143.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void InstallSignalHandlers() {
  if (installed) return;
  // The pipe is made once and outlives RemoveSignalHandlers. It must not block: Wake runs in
  // handlers, and DrainSignalWake reads until nothing is left. Without a pipe the flags still
  // work, but SignalWakeFd gives -1.
  if (wake_read < 0) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      wake_read = fds[0];
      wake_write = fds[1];
    }
  }
  UseCrashStack();
  for (const int sig : kEndSignals) Install(sig, OnEndSignal);
  Install(SIGWINCH, OnWindowChange);
  Install(SIGTSTP, OnStop);
  for (const int sig : kCrashSignals) InstallCrash(sig);
  signal(SIGPIPE, SIG_IGN);
  installed = true;
}

void RemoveSignalHandlers() {
  if (!installed) return;
  for (const int sig : kEndSignals) sigaction(sig, &previous[sig], nullptr);
  for (const int sig : kCrashSignals) sigaction(sig, &previous[sig], nullptr);
  sigaction(SIGWINCH, &previous[SIGWINCH], nullptr);
  sigaction(SIGTSTP, &previous[SIGTSTP], nullptr);
  installed = false;
}

int SignalWakeFd() { return wake_read; }

void DrainSignalWake() {
  if (wake_read < 0) return;
  char buffer[64];
  while (read(wake_read, buffer, sizeof buffer) > 0) {
  }
}

// Gives 0 once EndBySignal has begun, so that a wait inside an exit step does not start the ending
// again.
int PendingEndSignal() { return ending.load() != 0 ? 0 : end_signal.load(); }

bool EndingBySignal() { return end_signal.load() != 0; }

void EndBySignal(int sig) {
  int expected = 0;
  // Keeps a signal that is already stored; otherwise sig is entered, so that EndingBySignal is
  // true during the exit steps even when no signal came.
  end_signal.compare_exchange_strong(expected, sig);
  ending.store(1);
  RemovePendingFile();
  RunExitSteps();
  std::fflush(stdout);
  std::fflush(stderr);
  DieBy(sig);
}

bool TakeWindowChange() { return window_changed.exchange(0) != 0; }

bool TakeStopRequest() { return stop_requested.exchange(0) != 0; }

void StopProcess() {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  struct sigaction ours {};
  // With OnStop in place, raise would only set the flag again. The handler goes back in once the
  // process continues.
  sigaction(SIGTSTP, &default_action, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

EndSignalsHeld::EndSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : kEndSignals) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &before_);
}

// Puts back the whole earlier mask, so an inner holder leaves the signals blocked for the outer
// one.
EndSignalsHeld::~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

void SetPendingFile(const std::string& path) {
  if (path.size() >= sizeof pending_file) return;
  std::memcpy(pending_file, path.c_str(), path.size() + 1);
  pending_set.store(1);
  for (const int sig : kEndSignals) {
    struct sigaction current {};
    // Only a default action is replaced: OnEndSignal removes the file itself when it ends the
    // process, and an ignored signal, such as SIGHUP under nohup, stays ignored.
    if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnEndDuringSave;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

void ForgetPendingFile() {
  pending_set.store(0);
  for (const int sig : kEndSignals) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == OnEndDuringSave) {
      // SetPendingFile replaces nothing but SIG_DFL, so this is the earlier action.
      signal(sig, SIG_DFL);
    }
  }
}

void ArmTerminalRestore(int in_fd, int out_fd) {
  // The flag is down while the fields change, so a crash in between does not use half of them.
  // Until a sequence is set, only the modes are put back.
  restore_armed.store(0);
  restore.in_fd = in_fd;
  restore.out_fd = out_fd;
  restore.in_saved = tcgetattr(in_fd, &restore.in_modes) == 0;
  restore.out_saved = tcgetattr(out_fd, &restore.out_modes) == 0;
  restore.length = 0;
  restore_armed.store(1);
}

void SetTerminalRestoreSequence(std::string_view bytes) {
  if (restore.out_fd < 0) return;
  // The earlier flag is put back afterwards, so setting the bytes does not arm a restore that was
  // not armed.
  const int armed = restore_armed.exchange(0);
  restore.length = std::min(bytes.size(), sizeof restore.bytes);
  std::memcpy(restore.bytes, bytes.data(), restore.length);
  restore_armed.store(armed);
}

void DisarmTerminalRestore() {
  restore_armed.store(0);
  restore.in_fd = -1;
  restore.out_fd = -1;
}

}  // namespace nimbo::platform
