/*
 * Makes a uniquely named directory the working directory, then returns to the earlier one and
 * deletes it. The working directory belongs to the whole process, so lifetimes that overlap must
 * nest.
 */
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nimbo::testing {

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "nimbo-test-XXXXXX").string();
  // mkdtemp writes the final name over the six X, so it needs a writable string.
  path_ = mkdtemp(pattern.data());
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> TempDir::Names(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_ / folder)) {
    names.push_back(entry.path().filename());
  }
  // Directory iteration has no fixed order, so tests could not compare the names unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

bool TempDir::HasUnnamedFiles() const {
  // Finds out by trying; the file has no name, so closing it leaves nothing behind.
  const int fd = open(path_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace nimbo::testing
