// The program-wide message procedure, the closing line and the internal-error reports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nimbo::base {

// Every one-line error report and hint goes through it: to standard output at first, to the
// footer line while the screen runs.
extern std::function<void(const std::string&)> MessageProc;

// Through MessageProc: the developer's text under VERBOSE, the user's otherwise; an empty one is
// not shown.
void Report(const std::string& developer, const std::string& user);

// The message and a line end on standard output.
void ConsoleMessage(const std::string& message);

// The text shown centred on the cleared screen when the program ends (at most 80 characters).
const std::string& ClosingLine();
void SetClosingLine(std::string_view text);

// A virtual operation that a derived type had to supply and did not: the closing line names it
// and the program ends with exit code 1.
[[noreturn]] void Abstract(std::string_view method);

// Warns through MessageProc when cond is false; the program goes on.
void Assert(bool cond, std::uint16_t number);

void NoAction();

// The utility service's start: messages to standard output, and exclusive file access when the
// program runs from a network drive.
void StartUtilities();

}  // namespace nimbo::base
