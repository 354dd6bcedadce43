// The command-line parameters, as code-page-437 texts.
#pragma once

#include <string>
#include <vector>

namespace nimbo::platform {

// Takes the parameters of main (UTF-8; what code page 437 lacks becomes "?").
void SetParams(int argc, char** argv);
// Replaces them (tests; a batch command runs without switches).
void SetParams(std::vector<std::string> params);

int ParamCount();
// Parameter i, 1-based; the empty text beyond the last.
std::string ParamStr(int i);

}  // namespace nimbo::platform
