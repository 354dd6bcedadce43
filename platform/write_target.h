// Where a save or a printout may write. Two kinds of file are not the user's to replace: one
// without any write permission bit, read-only as DOS marks it (the kernel lets root write it all
// the same), and whatever a symbolic link leads to that another user planted in a directory that
// everyone may write to and that has the sticky bit, such as /tmp (following it would let him
// choose the file that is overwritten).
#pragma once

#include <string>

namespace nimbo::platform {

// The error number of a file without write permission bits; the system has none of its own.
inline constexpr int kWriteProtected = -1;

struct WriteTarget {
  // The file that the path's links lead to, or the path itself when they lead to no file.
  std::string path;
  // True when path is still a link: one to nothing, a loop, or a link of /proc to an open file.
  bool link = false;
  // 0; EACCES for a link that may not be followed; kWriteProtected for a read-only file.
  int refusal = 0;
};

// Follows the links of a system path (UTF-8) to the file that a write would reach. A link in a
// sticky directory that everyone may write to is followed only when it belongs to the user or
// to the directory's owner, the rule of the kernel's protected_symlinks.
[[nodiscard]] WriteTarget FindWriteTarget(const std::string& path);

}  // namespace nimbo::platform
