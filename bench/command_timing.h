// Timing a whole run of a command, for the benchmarks that set a batch command beside another.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>

namespace nimbo::bench {

// The seconds that the command took through the shell; −1 when it failed.
inline double SecondsOf(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace nimbo::bench
