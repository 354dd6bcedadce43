/*
 * Builds the texts as strings and leaves the printing to the caller; HelpText opens with
 * UsageText.
 */
#include "shell/usage.h"

#include "base/strings.h"
#include "platform/cp437.h"

namespace nimbo::shell {

const std::string& UsageText() {
  return "\n"
         " USAGE: NIMBO  [/VERBOSE] [/MEM]\n"
         "        NIMBO  /?\n"
         "\n"
         " /VERBOSE  zeigt erweiterte Fehlermeldungen und Kram im Programm\n"
         " /MEM      zeigt die Speicherauslastung während des Programmablaufs\n"
         " /?        zeigt diesen Hilfetext\n"
         "\n"_cp;
}

// Joined by the compiler from neighbouring literals, so NIMBO_VERSION must be a string literal
// itself.
std::string VersionText() { return "nimbo " NIMBO_VERSION "\n"; }

std::string HelpText(std::span<const Subcommand> commands) {
  std::string text = UsageText() +
                     " --help, -h  zeigt diesen Text\n"
                     " --version   zeigt die Version\n"
                     "\n";
  // Without commands the heading for them is left out as well.
  if (commands.empty()) return text;
  text += " Befehle für Skripte (nimbo BEFEHL --help zeigt ihre Angaben):\n"_cp;
  for (const Subcommand& command : commands) {
    // Words are padded to ten columns: "wetter" gets four blanks, "kalender" two.
    text += "   " + base::PadRight(command.word, 10, ' ') + std::string(command.summary) + "\n";
  }
  return text + "\n";
}

}  // namespace nimbo::shell
