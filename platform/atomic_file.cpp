#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/write_target.h"

namespace nimbo::platform {
namespace {

int last_save_error = 0;

// The error number of a step, the injected one first.
int StepError(SaveStep step, bool failed) {
  if (const int injected = SaveFault(step)) return injected;
  return failed ? errno : 0;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

int AtomicFile::Fail(int error) {
  last_save_error = error;
  if (error == kWriteProtected) return kAccessDenied;
  return error == ENOENT ? kPathNotFound : DosErrorFromErrno(error, true);
}

int AtomicFile::Create(std::string_view path) {
  Abandon();
  last_save_error = 0;
  const WriteTarget target = FindWriteTarget(Cp437ToUtf8(ResolvePath(path)));
  if (target.refusal != 0) return Fail(target.refusal);
  target_ = target.path;
  const std::size_t slash = target_.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1);
  struct stat old {};
  const bool exists = stat(target_.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return Fail(S_ISDIR(old.st_mode) ? EISDIR : EACCES);
  if (ExclusiveAccess() && exists) {
    lock_fd_ = open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (lock_fd_ >= 0 && flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      Abandon();
      return Fail(error);
    }
  }
  std::string temp = dir + "." + name + ".XXXXXX";
  int error = StepError(SaveStep::kCreate, false);
  if (error == 0) {
    fd_ = mkstemp(temp.data());
    if (fd_ < 0) error = errno;
  }
  if (error != 0) {
    Abandon();
    return Fail(error);
  }
  temp_ = std::move(temp);
  fchmod(fd_, exists ? old.st_mode & 07777 : NewFileMode());
  return 0;
}

int AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return kFileNotOpen;
  if (const int injected = StepError(SaveStep::kWrite, false)) return Fail(injected);
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), WriteLimit(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    // Nothing written without an error would loop for ever.
    if (n <= 0) return Fail(n < 0 ? errno : EIO);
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
  if (error == 0) {
    BeforeRename();
    error = SaveFault(SaveStep::kRename);
    if (error == 0 && rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
  }
  if (error == 0) temp_.clear();
  Abandon();
  return error == 0 ? 0 : Fail(error);
}

void AtomicFile::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  if (lock_fd_ >= 0) close(lock_fd_);
  lock_fd_ = -1;
}

int LastSaveError() { return last_save_error; }

std::string SaveErrorText(int error) {
  switch (error) {
    case 0:
      return "Der Grund ist unbekannt.";
    case kWriteProtected:
      return "Die Datei ist schreibgeschützt."_cp;
    case ENOSPC:
      return "Kein Platz auf dem Datenträger."_cp;
    case EDQUOT:
      return "Das Speicherkontingent ist erschöpft."_cp;
    case EIO:
      return "Ein- oder Ausgabefehler des Datenträgers."_cp;
    case EACCES:
    case EPERM:
      return "Zugriff verweigert.";
    case EROFS:
      return "Der Datenträger ist schreibgeschützt."_cp;
    case ENOENT:
    case ENOTDIR:
      return "Das Verzeichnis gibt es nicht.";
    case EISDIR:
      return "Unter dem Namen steht ein Verzeichnis.";
    case EWOULDBLOCK:
      return "Die Datei ist von einem anderen Programm gesperrt.";
    case ENAMETOOLONG:
      return "Der Name ist zu lang.";
    case ELOOP:
      return "Zu viele symbolische Verknüpfungen."_cp;
    case EMFILE:
    case ENFILE:
      return "Zu viele offene Dateien.";
    case EFBIG:
      return "Die Datei wird zu groß."_cp;
    default:
      return "Systemfehler " + std::to_string(error) + ".";
  }
}

}  // namespace nimbo::platform
