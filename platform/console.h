// Standard output and standard error for program texts.
#pragma once

#include <string_view>

namespace nimbo::platform {

// Writes a code-page-437 text as UTF-8 (controls stay controls). Outside the results (below)
// failures are not reported: a closed output must not stop the program.
void WriteOut(std::string_view cp437);
void WriteErr(std::string_view cp437);

// Writes bytes unchanged (the batch command line's --cp437).
void WriteOutRaw(std::string_view bytes);

// Standard output as the place of a command's results (the batch command line, the usage
// texts): the first write that fails is remembered and nothing more is written, and a reader
// that has gone (EPIPE) ends the process at once by SIGPIPE, as it ends the standard tools; the
// signal stays ignored everywhere else. Switching it on forgets an earlier failure.
void TreatOutputAsResults(bool on);
// The error number of the first write of results that failed; 0 while all went out.
int ResultsError();

// Where console messages go: standard output, or standard error once a batch command keeps
// standard output for its results.
void WriteMessage(std::string_view cp437);
void SendMessagesToStderr(bool on);

// While the terminal shows the program's screen, console texts would garble it: they are held
// and come out, in their order, when the terminal is given back.
void HoldConsoleOutput();
void ReleaseConsoleOutput();

}  // namespace nimbo::platform
