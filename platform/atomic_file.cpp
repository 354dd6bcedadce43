#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"

namespace nimbo::platform {
namespace {

std::array<int, 5> faults{};

int Fault(SaveStep step) { return faults[static_cast<std::size_t>(step)]; }

// The error of a step, the injected one first.
int StepError(SaveStep step, bool failed) {
  if (const int injected = Fault(step)) return DosErrorFromErrno(injected, true);
  return failed ? DosErrorFromErrno(errno, true) : 0;
}

// Where the bytes finally go: an existing file whatever its letter case, through a link.
std::string TargetOf(std::string_view path) {
  const std::string os_path = Cp437ToUtf8(ResolvePath(path));
  struct stat link {};
  if (lstat(os_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(os_path.c_str(), resolved) != nullptr) return resolved;
  }
  return os_path;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

int AtomicFile::Create(std::string_view path) {
  Abandon();
  target_ = TargetOf(path);
  const std::size_t slash = target_.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1);
  temp_ = dir + "." + name + ".XXXXXX";
  struct stat old {};
  const bool exists = stat(target_.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return kAccessDenied;
  if (ExclusiveAccess() && exists) {
    lock_fd_ = open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (lock_fd_ >= 0 && flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      Abandon();
      return kAccessDenied;
    }
  }
  int error = StepError(SaveStep::kCreate, false);
  if (error == 0) {
    fd_ = mkstemp(temp_.data());
    if (fd_ < 0) error = errno == ENOENT ? kPathNotFound : DosErrorFromErrno(errno, true);
  }
  if (error != 0) {
    temp_.clear();
    Abandon();
    return error;
  }
  fchmod(fd_, exists ? old.st_mode & 07777 : NewFileMode());
  return 0;
}

int AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return kFileNotOpen;
  if (const int injected = StepError(SaveStep::kWrite, false)) return injected;
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return StepError(SaveStep::kWrite, true);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int AtomicFile::Commit() {
  if (fd_ < 0) return kFileNotOpen;
  int error = StepError(SaveStep::kSync, fsync(fd_) != 0);
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (error == 0) error = StepError(SaveStep::kClose, !closed);
  if (error == 0 && Fault(SaveStep::kRename) == 0 && rename(temp_.c_str(), target_.c_str()) == 0) {
    temp_.clear();
  } else if (error == 0) {
    error = StepError(SaveStep::kRename, true);
  }
  Abandon();
  return error;
}

void AtomicFile::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  if (lock_fd_ >= 0) close(lock_fd_);
  lock_fd_ = -1;
}

void InjectSaveFault(SaveStep step, int error) { faults[static_cast<std::size_t>(step)] = error; }

void ClearSaveFaults() { faults.fill(0); }

}  // namespace nimbo::platform
