/*
 * Prepares directories and symbolic links with a chosen mode or owner.
 */
#include "tests/support/shared_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace nimbo::testing {

void MakeDirectory(const std::string& folder, mode_t mode) {
  std::filesystem::create_directories(folder);
  // Set separately because chmod, unlike creation, is not subject to the umask.
  chmod(folder.c_str(), mode);
}

bool PlantLink(const std::string& target, const std::string& path, uid_t owner) {
  if (symlink(target.c_str(), path.c_str()) != 0) return false;
  // lchown changes the link itself, not its target.
  return lchown(path.c_str(), owner, static_cast<gid_t>(-1)) == 0;
}

}  // namespace nimbo::testing
