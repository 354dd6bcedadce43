// "nimbo --tasten": shows every key as the program reads it, to set up a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace nimbo::shell {

[[nodiscard]] int RunKeyTester(const std::vector<std::string>& args);
extern const std::string_view kKeyTesterHelp;

// The tester's screen on the backend in use, until Esc comes twice in a row.
void KeyTesterScreen();

// "2D00 erweitert Alt-X", "1E61 normal a": the key word, how the program reads it, its name.
std::string KeyLine(platform::KeyWord word);

}  // namespace nimbo::shell
