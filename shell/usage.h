// The texts that "nimbo /?" and "nimbo --help" print.
#pragma once

#include <span>
#include <string>

#include "shell/subcommands.h"

namespace nimbo::shell {

// The eight lines of the usage text, each with its line end.
const std::string& UsageText();

// The usage text, then the batch commands with one line each (when there are any).
std::string HelpText(std::span<const Subcommand> commands);

}  // namespace nimbo::shell
