/*
 * Keeps the exit steps on a stack that Halt empties before it flushes the output and ends the
 * process. Quit goes through the set procedure, or else into Halt(0).
 */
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

ProcessEnd process_end = nullptr;
void (*quit_proc)() = nullptr;

}  // namespace

void HookExitStep(std::function<void()> step) { Steps().push_back(std::move(step)); }

void RunExitSteps() {
  auto& steps = Steps();
  while (!steps.empty()) {
    // The step leaves the list before it runs, so a step that calls Halt continues with the
    // remaining ones.
    const std::function<void()> step = std::move(steps.back());
    steps.pop_back();
    step();
  }
}

void Halt(int code) {
  RunExitSteps();
  std::fflush(stdout);
  std::fflush(stderr);
  if (process_end != nullptr) process_end(code);
  std::exit(code);
}

void SetQuitProc(void (*quit)()) { quit_proc = quit; }

void Quit() {
  if (quit_proc != nullptr) quit_proc();
  Halt(0);
}

void SetProcessEnd(ProcessEnd end) { process_end = end; }

}  // namespace nimbo::platform
