// The DOS error codes (IOResult) that the file services give, and their Linux causes.
#pragma once

namespace nimbo::platform {

inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotOpen = 103;

// The code for an errno of a failed open, read or write.
int DosErrorFromErrno(int error, bool writing);

}  // namespace nimbo::platform
