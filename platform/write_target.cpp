#include "platform/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "platform/files.h"

namespace nimbo::platform {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// Where the link points, as a path from the working directory.
std::optional<std::string> LinkTarget(const std::string& link) {
  char text[PATH_MAX];
  const ssize_t length = readlink(link.c_str(), text, sizeof text);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return std::nullopt;
  const std::string target(text, static_cast<std::size_t>(length));
  if (target.front() == '/') return target;
  return SplitDirectory(link).directory + target;
}

// In a directory that everyone may write to and whose sticky bit keeps each one's entries his
// own, a link of someone else could lead anywhere he likes.
bool MayFollow(const std::string& link, const struct stat& info) {
  struct stat directory {};
  if (stat(OpenableDirectory(link).c_str(), &directory) != 0) return false;
  constexpr mode_t kShared = S_ISVTX | S_IWOTH;
  if ((directory.st_mode & kShared) != kShared) return true;
  return info.st_uid == geteuid() || info.st_uid == directory.st_uid;
}

}  // namespace

WriteTarget FindWriteTarget(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0) return {path, links > 0};
    if (!S_ISLNK(info.st_mode)) {
      const bool read_only = S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
      return {current, false, read_only ? kWriteProtected : 0};
    }
    if (!MayFollow(current, info)) return {path, true, EACCES};
    const std::optional<std::string> next = LinkTarget(current);
    if (!next) return {path, true};
    current = *next;
  }
  return {path, true};
}

}  // namespace nimbo::platform
