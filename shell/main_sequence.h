// The interactive program: every service started in its order, the main loop, the shutdown.
#pragma once

namespace nimbo::shell {

// Runs the interactive program to its end; never returns.
[[noreturn]] void RunInteractive();

// The start-up check: the usage text for "?", the help for "--help" or "-h", the version for
// "--version", as results that must reach their output (false: the program ends), else the
// warning when less than 7000 bytes of heap are free.
[[nodiscard]] bool StartUpCheck();

}  // namespace nimbo::shell
