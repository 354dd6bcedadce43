// The batch commands' outputs: what each prints (with its messages and exit code), the files it
// saves and the printer streams it sends, every command run as a process of its own.
#pragma once

#include <string>

#include "tests/outputs/output_record.h"

namespace nimbo::testing {

// Runs the program at nimbo in directories below dir, each with the settings it names.
Outputs BatchOutputs(const std::string& nimbo, const std::string& dir);

}  // namespace nimbo::testing
