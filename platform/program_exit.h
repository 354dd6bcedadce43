// The end of the program: its exit steps, run in reverse order of hooking, then the exit code.
#pragma once

#include <functional>

namespace nimbo::platform {

void HookExitStep(std::function<void()> step);

// Runs the exit steps that are hooked in, the last one first; a step may hook or halt again.
void RunExitSteps();

// Runs the exit steps, flushes standard output and ends the process with the code.
[[noreturn]] void Halt(int code);

}  // namespace nimbo::platform
