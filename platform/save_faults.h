// Faults that tests put into every save (see AtomicFile): a step that fails with an error number,
// a signal that comes just before a step, writes that take fewer bytes than asked, and a
// temporary file that is named from the start, as on a file system without unnamed files. A
// test build also takes them from the environment, so that tests can put them into the real
// program: NIMBO_SAVE_FAULT is a comma-separated list of "STEP:ERR" and "STEP:SIG" (STEP one of
// create, write, sync, link, close, rename, where write means every write; ERR one of ENOSPC,
// EIO, EACCES, EROFS, EDQUOT, EXDEV; SIG one of SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGKILL),
// "short" (at most 7 bytes a write), "named" and "kill" (SIGKILL before the rename).
#pragma once

#include <cstddef>

namespace nimbo::platform {

enum class SaveStep { kCreate, kWrite, kSync, kLink, kClose, kRename };

// Makes the step fail with the error number in every save until cleared.
void InjectSaveFault(SaveStep step, int error);
// Raises the signal in every save just before the step runs, until cleared.
void InjectSaveSignal(SaveStep step, int sig);
// Lets every write take at most that many bytes (0: as many as asked) until cleared.
void InjectShortWrites(std::size_t most);
// Gives every save a named temporary file until cleared.
void InjectNamedTemporary();
void ClearSaveFaults();

// What the saves ask of the faults: the signal of the step is raised here, then its error given.
[[nodiscard]] int SaveFault(SaveStep step);
std::size_t WriteLimit(std::size_t asked);
bool NamedTemporary();

}  // namespace nimbo::platform
