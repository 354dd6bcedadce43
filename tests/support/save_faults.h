// The faults that every save is tried with: each step of a save failing as a full disk, a broken
// disk and the like would make it fail.
#pragma once

#include <cerrno>
#include <string>

#include "platform/save_faults.h"

namespace nimbo::testing {

struct SaveFaultCase {
  const char* name;  // as NIMBO_SAVE_FAULT spells it
  platform::SaveStep step;
  int error;
  const char* reason;  // the reason a batch command gives, in UTF-8
};

inline constexpr SaveFaultCase kSaveFaults[] = {
    {"create:EACCES", platform::SaveStep::kCreate, EACCES, "Zugriff verweigert."},
    {"write:ENOSPC", platform::SaveStep::kWrite, ENOSPC, "Kein Platz auf dem Datenträger."},
    {"write:EIO", platform::SaveStep::kWrite, EIO, "Ein- oder Ausgabefehler des Datenträgers."},
    {"sync:ENOSPC", platform::SaveStep::kSync, ENOSPC, "Kein Platz auf dem Datenträger."},
    {"sync:EIO", platform::SaveStep::kSync, EIO, "Ein- oder Ausgabefehler des Datenträgers."},
    {"link:ENOSPC", platform::SaveStep::kLink, ENOSPC, "Kein Platz auf dem Datenträger."},
    {"close:EIO", platform::SaveStep::kClose, EIO, "Ein- oder Ausgabefehler des Datenträgers."},
    {"close:EDQUOT", platform::SaveStep::kClose, EDQUOT, "Das Speicherkontingent ist erschöpft."},
    {"rename:EROFS", platform::SaveStep::kRename, EROFS, "Der Datenträger ist schreibgeschützt."},
};

// The case's name as a test's name: "write_ENOSPC".
inline std::string SaveFaultTestName(const SaveFaultCase& c) {
  std::string name = c.name;
  name[name.find(':')] = '_';
  return name;
}

}  // namespace nimbo::testing
