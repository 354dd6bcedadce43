// nimbo installed by `cmake --install` into a prefix of its own, once per test program, and what
// the installed program's --help texts name.
#pragma once

#include <string>
#include <vector>

namespace nimbo::install {

// The prefix, installed on first use and removed when the test program ends; empty when the
// install failed.
const std::string& Prefix();
std::string InstalledProgram();

// The text of `nimbo --help`, or of `nimbo command --help`.
std::string HelpOf(const std::string& command = "");
// The commands that `nimbo --help` lists ("datum", "--tasten", ...).
std::vector<std::string> Commands();
// The options and switches a help text names: "--speichern", "/MEM", "/?".
std::vector<std::string> OptionsIn(const std::string& help);

}  // namespace nimbo::install
