// Faults that tests put into every save (see AtomicFile): a step that fails with an error number,
// writes that take fewer bytes than asked, and a hook between the last byte and the rename. A
// test build also takes them from the environment, so that tests can put them into the real
// program: NIMBO_SAVE_FAULT is a comma-separated list of "create:ERR", "write:ERR", "sync:ERR",
// "close:ERR", "rename:ERR" (ERR one of ENOSPC, EIO, EACCES, EROFS, EDQUOT, EXDEV), "short"
// (at most 7 bytes a write) and "kill" (SIGKILL before the rename).
#pragma once

#include <cstddef>
#include <functional>

namespace nimbo::platform {

enum class SaveStep { kCreate, kWrite, kSync, kClose, kRename };

// Makes the step fail with the error number in every save until cleared.
void InjectSaveFault(SaveStep step, int error);
// Lets every write take at most that many bytes (0: as many as asked) until cleared.
void InjectShortWrites(std::size_t most);
// Runs the hook in every save after the last byte is on the disk, before the rename.
void InjectBeforeRename(std::function<void()> hook);
void ClearSaveFaults();

// What the saves ask of the faults.
int SaveFault(SaveStep step);
std::size_t WriteLimit(std::size_t asked);
void BeforeRename();

}  // namespace nimbo::platform
