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
// input is empty. The program runs in dir, or in the test's working directory. Safe to call from
// several threads at once.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {}, const std::string& dir = {});

// The same with standard output on the descriptor given (a file, /dev/full, a pipe that nobody
// reads) instead of kept; out stays empty.
ProcessResult RunProcessWithOutput(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, int out_fd);

// The process's environment with the extra entries "NAME=value" over it, a later one over an
// earlier one of the same name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra);
// The texts as exec takes them: pointers into them, ended by a null pointer.
std::vector<char*> ExecPointers(std::vector<std::string>& texts);

// The lines of a program's output, without their line ends.
std::vector<std::string> OutputLines(const std::string& text);

// The bytes of a file, empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The file's bytes as soon as it has any, waiting at most about ten seconds; empty otherwise.
std::string WaitForFile(const std::string& path);

}  // namespace nimbo::testing
