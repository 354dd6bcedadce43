#include "platform/environment.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos_error.h"

namespace nimbo::platform {
namespace {

int last_error = 0;

constexpr long kNetworkMagics[] = {
    0x6969,                         // NFS
    0x517B,                         // SMB
    static_cast<long>(0xFF534D42),  // CIFS
    static_cast<long>(0xFE534D42),  // SMB2
    0x5346414F,                     // AFS
    0x73757245,                     // Coda
    0x564C,                         // NCP
    0x00C36400,                     // Ceph
    0x47504653,                     // GPFS
    static_cast<long>(0x0BD00BD0),  // Lustre
};
constexpr long kFuseMagic = 0x65735546;

// A FUSE file system is remote when its mount names a network kind (sshfs, rclone, ...):
// the kind is only in the mount table, "fuse.sshfs" in the field after the separator.
bool FuseMountIsRemote(const struct stat& cwd) {
  std::ifstream mounts("/proc/self/mountinfo");
  std::string line;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, field;
    fields >> id >> parent >> device;
    unsigned major = 0;
    unsigned minor = 0;
    if (std::sscanf(device.c_str(), "%u:%u", &major, &minor) != 2) continue;
    if (makedev(major, minor) != cwd.st_dev) continue;
    while (fields >> field && field != "-") {
    }
    std::string type;
    fields >> type;
    for (const char* remote : {"fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.gcsfuse",
                               "fuse.davfs", "fuse.curlftpfs", "fuse.glusterfs"}) {
      if (type == remote) return true;
    }
  }
  return false;
}

bool WorkingDirectoryIsRemote() {
  struct statfs fs {};
  struct stat cwd {};
  if (statfs(".", &fs) != 0 || stat(".", &cwd) != 0) {
    last_error = DosErrorFromErrno(errno, false);
    return false;
  }
  last_error = 0;
  for (const long magic : kNetworkMagics) {
    if (static_cast<long>(fs.f_type) == magic) return true;
  }
  return static_cast<long>(fs.f_type) == kFuseMagic && FuseMountIsRemote(cwd);
}

}  // namespace

bool NetworkPresent() { return WorkingDirectoryIsRemote(); }

bool IsRemoteDrive() { return WorkingDirectoryIsRemote(); }

int LastDosError() { return last_error; }

}  // namespace nimbo::platform
