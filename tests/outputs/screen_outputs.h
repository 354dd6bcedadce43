// The screens of the interactive program's main flows on the headless backend, and the files and
// printer streams that the flows leave: each flow a start of the whole program in a directory of
// its own, its keys typed step by step.
#pragma once

#include <string>

#include "tests/outputs/output_record.h"

namespace nimbo::testing {

// Runs the flows in directories of their own below /tmp; the weather and calendar files they
// load are made by the program at nimbo, the help file is help_file. The clock is fixed here;
// NIMBO_SEED and NIMBO_LPT1 must be set before the program first reads them.
Outputs ScreenOutputs(const std::string& nimbo, const std::string& help_file);

}  // namespace nimbo::testing
