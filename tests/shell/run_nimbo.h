// The program of this build run to its end (in dir, or in the test's working directory), its
// clock fixed to 22.12.2026 15:00:00 unless the extra environment names another moment.
#pragma once

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace nimbo::shell {

inline testing::ProcessResult Nimbo(const std::vector<std::string>& args,
                                    std::vector<std::string> env = {},
                                    const std::string& dir = {}) {
  env.insert(env.begin(), "NIMBO_JETZT=22.12.2026 15:00:00");
  return testing::RunProcess(NIMBO_BINARY, args, env, dir);
}

}  // namespace nimbo::shell
