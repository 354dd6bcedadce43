// Runs a program to its end with given arguments and environment, and keeps what it wrote.
#pragma once

#include <string>
#include <vector>

namespace nimbo::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Extra environment entries "NAME=value" come on top of the test's own environment; standard
// input is empty.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

}  // namespace nimbo::testing
