// "nimbo --tasten": shows every key as the program reads it, to set up a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbo::shell {

[[nodiscard]] int RunKeyTester(const std::vector<std::string>& args);
extern const std::string_view kKeyTesterHelp;

// The tester's screen on the backend in use, until Esc comes twice in a row.
void KeyTesterScreen();

}  // namespace nimbo::shell
