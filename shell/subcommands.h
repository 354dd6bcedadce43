// The batch command line: "nimbo WORD ..." runs a command for scripts instead of the
// interactive program.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nimbo::shell {

struct Subcommand {
  std::string_view word;     // what follows "nimbo", or an option such as "--tasten"
  std::string_view summary;  // one line for "nimbo --help"
  std::string_view help;     // the text of "nimbo WORD --help"
  int (*run)(const std::vector<std::string>& args);  // the words after WORD; the exit code
  bool reads_settings = false;  // the settings of NIMBO.INI in the working directory, read only
};

// The commands that exist, in the order "nimbo --help" lists them.
std::span<const Subcommand> Subcommands();

// The command that a first parameter names, or nothing.
const Subcommand* FindSubcommand(std::span<const Subcommand> commands, std::string_view word);

// Runs a command with the words after its own: "--help" or "-h" among them (before any "--")
// prints its help instead.
// Console messages go to standard error, so that standard output holds only results; a failure,
// one for lack of memory or of the output too, is told in one line.
[[nodiscard]] int RunSubcommand(const Subcommand& command, const std::vector<std::string>& args);

}  // namespace nimbo::shell
