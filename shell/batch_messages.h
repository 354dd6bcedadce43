// The messages of a batch command on standard error: one line for one failure. A refused
// allocation is noted rather than shown, the services' reports of it are left out, and the
// command says in one line what the shortage came to: its own message, or at its end the one of
// the heap.
#pragma once

#include <string>

namespace nimbo::shell {

// From the start of a batch command on: after a refused allocation the messages that the
// services give are left out until the command has said what it came to.
void StartBatchMessages();

// A line of the command's own on standard error; it tells the outcome of a noted shortage.
void BatchLine(const std::string& message);

// The exit code of a command that memory was too short for; its line comes at the end.
[[nodiscard]] int ShortOfMemory();

// The exit code of the command, after the line for a shortage that ended it unreported.
[[nodiscard]] int FinishBatch(int exit_code);

}  // namespace nimbo::shell
