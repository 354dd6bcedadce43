// The settings of NIMBO.INI: every key bound to its variable and default, in the file's order,
// under a banner and its section heads.
#pragma once

#include <string>

#include "config/ini_file.h"

namespace nimbo::config {

inline constexpr std::string_view kIniName = "NIMBO.INI";

// The banner's middle line, framed by three asterisks at each end.
const std::string& IniBannerTitle();

// Registers every entry; each variable holds its default from then on. The three choice lists
// must be built before. "Startdatum" and "EndDatum" follow whatever start and end date objects
// are current, since those are made anew during the run.
void RegisterSettings(TIniReader& ini);

// The settings of NIMBO.INI in the working directory for a batch command: read if the file is
// there, never written; the defaults otherwise. Makes the period's dates if there are none, and
// the choice lists. False when memory was too short for them.
[[nodiscard]] bool ReadSettingsReadOnly();

}  // namespace nimbo::config
