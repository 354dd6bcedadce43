// The texts that "nimbo /?", "nimbo --help" and "nimbo --version" print.
#pragma once

#include <span>
#include <string>

#include "shell/subcommands.h"

namespace nimbo::shell {

// The eight lines of the usage text, each with its line end.
const std::string& UsageText();

// What "nimbo --version" prints: the name and the version, one line.
std::string VersionText();

// The usage text, the switches for this text and the version, then the batch commands with one
// line each (when there are any).
std::string HelpText(std::span<const Subcommand> commands);

}  // namespace nimbo::shell
