#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/write_target.h"

namespace nimbo::platform {
namespace {

int last_save_error = 0;

// Hidden names tried for the moment before the rename, should other files have them.
constexpr int kNameTries = 100;

// 0, or the error number of a call that failed.
int Result(bool ok) { return ok ? 0 : errno; }

// One step of a save, the injected faults first: 0 or its error number.
template <class Run>
int Step(SaveStep step, Run run) {
  if (const int injected = SaveFault(step)) return injected;
  return run();
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Six letters as mkstemp takes them: from the system's random bytes, else from the clock.
std::string NameLetters() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::uint64_t calls = 0;
  unsigned char noise[6];
  if (getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::uint64_t mix =
        (static_cast<std::uint64_t>(now.tv_nsec) + ++calls) * 0x9E3779B97F4A7C15ull ^
        static_cast<std::uint64_t>(getpid());
    for (std::size_t i = 0; i < sizeof noise; ++i)
      noise[i] = static_cast<unsigned char>(mix >> 8 * i);
  }
  std::string letters;
  for (const unsigned char byte : noise) letters += kLetters[byte % (sizeof kLetters - 1)];
  return letters;
}

// The rename is on the disk only once its directory is. The new file is in place either way,
// so a failure here is nothing the user could act on.
void SyncDirectory(const std::string& path) {
  const int fd = open(OpenableDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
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
  if (const int error = Step(SaveStep::kCreate, [this] { return OpenTemporary(); })) {
    Abandon();
    return Fail(error);
  }
  fchmod(fd_, exists ? old.st_mode & 07777 : NewFileMode());
  return 0;
}

// "." + the target's name + "." + six letters, of a long name only so much, and no broken
// character, that the whole still fits into a directory entry.
std::string AtomicFile::HiddenName(std::string_view letters) const {
  const PathParts parts = SplitDirectory(target_);
  std::size_t kept = std::min<std::size_t>(parts.name.size(), NAME_MAX - 8);
  while (kept > 0 && kept < parts.name.size() && (parts.name[kept] & 0xC0) == 0x80) --kept;
  return parts.directory + "." + parts.name.substr(0, kept) + "." + std::string(letters);
}

// Without a name until it is whole, where the file system has unnamed files and /proc can link
// them, so that a process killed while it writes leaves nothing; else named from the start.
int AtomicFile::OpenTemporary() {
  if (!NamedTemporary() && access("/proc/self/fd", X_OK) == 0) {
    fd_ = open(OpenableDirectory(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    unnamed_ = fd_ >= 0;
    if (unnamed_) return 0;
  }
  std::string temp = HiddenName("XXXXXX");
  const EndSignalsHeld held;
  fd_ = mkstemp(temp.data());
  if (fd_ < 0) return errno;
  temp_ = std::move(temp);
  SetPendingFile(temp_);
  return 0;
}

// The whole file gets the hidden name that the rename then takes at once.
int AtomicFile::LinkTemporary() {
  if (!unnamed_) return 0;
  const std::string from = "/proc/self/fd/" + std::to_string(fd_);
  for (int i = 0; i < kNameTries; ++i) {
    std::string temp = HiddenName(NameLetters());
    const EndSignalsHeld held;
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = std::move(temp);
      SetPendingFile(temp_);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int AtomicFile::Rename() {
  const EndSignalsHeld held;
  if (rename(temp_.c_str(), target_.c_str()) != 0) return errno;
  temp_.clear();
  ForgetPendingFile();
  return 0;
}

int AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0) return kFileNotOpen;
  if (const int injected = SaveFault(SaveStep::kWrite)) return Fail(injected);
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
  int error = Step(SaveStep::kSync, [this] { return Result(fsync(fd_) == 0); });
  if (error == 0) error = Step(SaveStep::kLink, [this] { return LinkTemporary(); });
  if (error == 0) {
    error = Step(SaveStep::kClose, [this] { return Result(close(std::exchange(fd_, -1)) == 0); });
  }
  if (error == 0) error = Step(SaveStep::kRename, [this] { return Rename(); });
  Abandon();
  if (error != 0) return Fail(error);
  SyncDirectory(target_);
  return 0;
}

void AtomicFile::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  unnamed_ = false;
  if (!temp_.empty()) {
    const EndSignalsHeld held;
    unlink(temp_.c_str());
    ForgetPendingFile();
    temp_.clear();
  }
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
