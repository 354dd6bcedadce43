/*
 * Folds Linux errno values into the few DOS codes that callers report; the writing flag matters
 * only for an errno without its own case, so EIO gives 100 on reading and 101 on writing.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace nimbo::platform {

int DosErrorFromErrno(int error, bool writing) {
  switch (error) {
    case 0:
      return 0;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case ENXIO:
    case EWOULDBLOCK:
      return kAccessDenied;
    default:
      return writing ? kDiskWriteError : kDiskReadError;
  }
}

}  // namespace nimbo::platform
