#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace nimbo::platform {
namespace {

std::vector<std::function<void()>>& Steps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}

}  // namespace

void HookExitStep(std::function<void()> step) { Steps().push_back(std::move(step)); }

void RunExitSteps() {
  auto& steps = Steps();
  while (!steps.empty()) {
    const std::function<void()> step = std::move(steps.back());
    steps.pop_back();
    step();
  }
}

void Halt(int code) {
  RunExitSteps();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace nimbo::platform
