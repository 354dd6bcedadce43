// A file written whole or not at all: the bytes go to a temporary file beside it, which takes
// the file's place only when everything was written and closed without error, so that a failed
// save leaves the old file as it was. Where the file system allows it the temporary file has no
// name until it is whole, and a hidden name only for the moment before the rename; no signal
// that can be caught leaves it behind. The file keeps its permission bits; a symbolic link is
// written through to its target, unless the file is not the user's to replace (FindWriteTarget).
#pragma once

#include <string>
#include <string_view>

#include "platform/save_faults.h"

namespace nimbo::platform {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // Drops the temporary file unless it was committed.
  ~AtomicFile();

  // Each gives 0 or a DOS error (its cause in LastSaveError); after an error only Abandon is
  // left.
  [[nodiscard]] int Create(std::string_view path);
  [[nodiscard]] int Write(std::string_view bytes);
  // Flushed to the disk, named, closed and renamed over the old file.
  [[nodiscard]] int Commit();
  void Abandon();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  [[nodiscard]] int Fail(int error);
  [[nodiscard]] int OpenTemporary();
  [[nodiscard]] int LinkTemporary();
  [[nodiscard]] int Rename();
  std::string HiddenName(std::string_view letters) const;

  int fd_ = -1;
  int lock_fd_ = -1;
  bool unnamed_ = false;
  std::string target_;
  std::string temp_;
};

// The system's error number behind the last failed step of a save (0 after a good one).
int LastSaveError();

// Why a save failed, as one short German sentence in code page 437.
std::string SaveErrorText(int error);

}  // namespace nimbo::platform
