// A file written whole or not at all: the bytes go to a hidden temporary file beside it, which
// takes the file's place only when everything was written and closed without error, so that a
// failed save leaves the old file as it was. The file keeps its permission bits; a symbolic link
// is written through to its target.
#pragma once

#include <string>
#include <string_view>

namespace nimbo::platform {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Drops the temporary file unless it was committed.
  ~AtomicFile();

  // Each gives 0 or a DOS error; after an error only Abandon is left.
  int Create(std::string_view path);
  int Write(std::string_view bytes);
  // Flushed to the disk, closed and renamed over the old file.
  int Commit();
  void Abandon();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  int lock_fd_ = -1;
  std::string target_;
  std::string temp_;
};

// The steps of a save that tests can make fail.
enum class SaveStep { kCreate, kWrite, kSync, kClose, kRename };

// Makes the step fail with the error number in every save until cleared (tests only).
void InjectSaveFault(SaveStep step, int error);
void ClearSaveFaults();

}  // namespace nimbo::platform
