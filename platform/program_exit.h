// The end of the program: its exit steps, run in reverse order of hooking, then the exit code.
#pragma once

#include <functional>

namespace nimbo::platform {

void HookExitStep(std::function<void()> step);

// Runs the exit steps that are hooked in, the last one first; a step may hook or halt again.
void RunExitSteps();

// Runs the exit steps, flushes standard output and ends the process with the code.
[[noreturn]] void Halt(int code);

// The way out that the user takes where the program can ask nothing (Ctrl-C on a window too
// small to be used): what the program sets, else Halt(0). The set procedure must not return.
void SetQuitProc(void (*quit)());
[[noreturn]] void Quit();

// What Halt does last, std::exit unless replaced. A replacement must not return: a test that runs
// the whole program within its own process leaves the program that way and starts it again.
using ProcessEnd = void (*)(int code);
void SetProcessEnd(ProcessEnd end);

}  // namespace nimbo::platform
