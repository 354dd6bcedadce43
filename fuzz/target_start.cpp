/*
 * Prepares the process once for all inputs; a second call would leave the first scratch directory
 * undeleted.
 */
#include "fuzz/target_start.h"

#include <string>

#include "base/memory_register.h"
#include "base/messages.h"
#include "fuzz/scratch_dir.h"

namespace nimbo::fuzz {

void StartReaderTarget() {
  MakeScratchDirectory();
  base::CreateSpeicherRegister();
  base::MessageProc = [](const std::string&) {};
}

}  // namespace nimbo::fuzz
