// What the program asks of its surroundings: Windows, a network, a remote working directory.
#pragma once

namespace nimbo::platform {

// There is no Windows enhanced mode on Linux.
constexpr bool WindowsEnhanced() { return false; }

// True when the working directory lies on a network file system (NFS, SMB/CIFS, AFS, Ceph,
// sshfs and the like): network software is then present and the drive is remote.
bool NetworkPresent();
bool IsRemoteDrive();

// The error of the last failed query, as a DOS error code (0: none).
int LastDosError();

}  // namespace nimbo::platform
