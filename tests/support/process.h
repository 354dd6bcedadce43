// Runs a program to its end with given arguments and environment, and keeps what it wrote.
#pragma once

#include <string>
#include <vector>

namespace nimbo::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when it did not exit normally
  int signal = 0;      // the signal that ended it, if one did
  std::string out;
  std::string err;
};

// Extra environment entries "NAME=value" come on top of the test's own environment; standard
// input is empty.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

// The same with standard output on the descriptor given (a file, /dev/full, a pipe that nobody
// reads) instead of kept; out stays empty.
ProcessResult RunProcessWithOutput(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, int out_fd);

// The bytes of a file, empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The file's bytes as soon as it has any, waiting at most about ten seconds; empty otherwise.
std::string WaitForFile(const std::string& path);

}  // namespace nimbo::testing
