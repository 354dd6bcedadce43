#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/write_target.h"

extern char** environ;

namespace nimbo::platform {
namespace {

// NIMBO_LPT1 as it was at start-up; empty for LPT1.PRN.
std::string destination;
bool show_command_output = false;

// What a job holds once its destination is open, or why it is not.
struct Opened {
  int fd = -1;
  pid_t child = -1;
  std::uint8_t status = kPrinterReady;
};

std::uint8_t StatusOfError(int error) {
  const bool no_space = error == ENOSPC || error == EDQUOT || error == EFBIG;
  return no_space ? kPrinterNoPaper : kPrinterNotConnected;
}

// A full file system would take the first bytes of a printout and fail at some later line;
// saying so before anything is sent leaves the file as it was.
bool FileSystemFull(int fd) {
  struct stat info {};
  struct statvfs space {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return fstatvfs(fd, &space) == 0 && space.f_bavail == 0;
}

// Without O_NONBLOCK a FIFO that nobody reads would hang the program in open. The file is the
// one that the links were checked on: a link put there since is not followed.
Opened OpenPath(const std::string& path) {
  const WriteTarget target = FindWriteTarget(path);
  if (target.refusal != 0) return {.status = kPrinterAccessDenied};
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                    (target.link ? 0 : O_NOFOLLOW);
  const int fd = open(target.path.c_str(), flags, 0666);
  if (fd < 0) return {.status = StatusOfError(errno)};
  if (!FileSystemFull(fd)) return {.fd = fd};
  close(fd);
  return {.status = kPrinterNoPaper};
}

// The command gets the read end as its standard input, a process group of its own (so that an
// abort reaches everything it started) and its signals as a fresh process has them: none blocked,
// SIGPIPE and SIGXFSZ not ignored as they are here.
bool SpawnShell(const std::string& command, int input, pid_t& child) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (!show_command_output) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                        const_cast<char*>(command.c_str()), nullptr};
  const int result = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0;
}

// Only the program's end of the pipe is non-blocking: the command reads as it always does.
Opened StartCommand(const std::string& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {.status = kPrinterNotConnected};
  Opened opened{.fd = ends[1]};
  const bool spawned =
      fcntl(ends[1], F_SETFL, O_NONBLOCK) == 0 && SpawnShell(command, ends[0], opened.child);
  close(ends[0]);
  if (spawned) return opened;
  close(ends[1]);
  return {.status = kPrinterNotConnected};
}

Opened OpenDestination() {
  if (destination.empty()) return OpenPath(Cp437ToUtf8(ResolvePath("LPT1.PRN")));
  if (destination.front() == '|') return StartCommand(destination.substr(1));
  return OpenPath(destination);
}

// A pipe or FIFO without a reader any more: what is still in it will never be read.
bool ReaderGone(int fd) {
  pollfd out{.fd = fd, .events = POLLOUT, .revents = 0};
  return poll(&out, 1, 0) > 0 && (out.revents & POLLERR) != 0;
}

// True once the child is gone: reaped now, or by someone else before. Never waits.
bool Reap(pid_t child, int& wait_status) {
  pid_t result;
  do {
    result = waitpid(child, &wait_status, WNOHANG);
  } while (result < 0 && errno == EINTR);
  return result != 0;
}

// Polls for the end of the child, every 2 ms for at most tries times.
bool ReapWithin(pid_t child, int tries) {
  const timespec pause{.tv_sec = 0, .tv_nsec = 2'000'000};
  int wait_status = 0;
  for (int i = 0; i < tries; ++i) {
    if (Reap(child, wait_status)) return true;
    nanosleep(&pause, nullptr);
  }
  return false;
}

// A command gets a fifth of a second to end on SIGTERM, then SIGKILL. One that even then does
// not end within two seconds (stuck in the kernel) is left behind rather than holding the program.
void EndCommand(pid_t child) {
  kill(-child, SIGTERM);
  if (ReapWithin(child, 100)) return;
  kill(-child, SIGKILL);
  ReapWithin(child, 1000);
}

}  // namespace

void OpenPrinterPort() {
  const char* value = std::getenv("NIMBO_LPT1");
  destination = value == nullptr ? "" : value;
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void ShowPrinterCommandOutput(bool shown) { show_command_output = shown; }

PrinterJob::~PrinterJob() {
  if (fd_ >= 0 || child_ > 0) Abort();
}

void PrinterJob::Queue(std::string_view bytes) {
  if (status_ == kPrinterReady) pending_.append(bytes);
}

std::uint8_t PrinterJob::Start() {
  if (started_) return status_;
  started_ = true;
  const Opened opened = OpenDestination();
  fd_ = opened.fd;
  child_ = opened.child;
  status_ = opened.status;
  if (status_ != kPrinterReady) pending_.clear();
  struct stat info {};
  pipe_ = fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISFIFO(info.st_mode);
  return Pump();
}

std::uint8_t PrinterJob::Pump() {
  while (fd_ >= 0 && status_ == kPrinterReady && !pending_.empty()) {
    const ssize_t written = write(fd_, pending_.data(), pending_.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (written <= 0) {
      status_ = written < 0 ? StatusOfError(errno) : kPrinterNotConnected;
      pending_.clear();
      break;
    }
    pending_.erase(0, static_cast<std::size_t>(written));
    written_ += static_cast<std::uint64_t>(written);
  }
  return status_;
}

std::uint64_t PrinterJob::Unread() const {
  int unread = 0;
  if (!pipe_ || fd_ < 0 || ioctl(fd_, FIONREAD, &unread) != 0 || unread < 0) return 0;
  return static_cast<std::uint64_t>(unread);
}

std::uint64_t PrinterJob::Taken() const { return written_ - Unread(); }

// A network file system may report a failed write only when the file is closed.
void PrinterJob::Close() {
  if (fd_ >= 0 && close(fd_) != 0 && errno != EINTR && status_ == kPrinterReady)
    status_ = StatusOfError(errno);
  fd_ = -1;
}

void PrinterJob::Finish() {
  pending_.clear();
  ending_ = true;
  if (status_ != kPrinterReady || Unread() == 0) Close();
}

bool PrinterJob::Finished() {
  if (fd_ >= 0) {
    if (!ending_) return false;
    if (status_ == kPrinterReady && Unread() > 0) {
      if (!ReaderGone(fd_)) return false;
      // Asked again: the reader may have taken the rest just before it went.
      if (Unread() > 0) status_ = kPrinterNotConnected;
    }
    Close();
  }
  if (child_ <= 0) return true;
  int wait_status = 0;
  // A command that someone else reaped (SIGCHLD ignored) left no status: it counts as a success.
  if (!Reap(child_, wait_status)) return false;
  child_ = -1;
  const bool clean = WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0;
  if (!clean && status_ == kPrinterReady) status_ = kPrinterNotConnected;
  return true;
}

void PrinterJob::Abort() {
  pending_.clear();
  Close();
  if (child_ > 0) EndCommand(child_);
  child_ = -1;
}

}  // namespace nimbo::platform
