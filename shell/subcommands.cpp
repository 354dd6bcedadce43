/*
 * Holds the table of batch commands and takes one of them from its word to its exit code.
 * FindSubcommand looks the word up; RunSubcommand marks the output as results and goes through
 * Run, which prints the help or starts the services and calls the command's own function. That
 * function's code passes through FinishBatch and OutputChecked before it is returned.
 */
#include "shell/subcommands.h"

#include <algorithm>
#include <array>

#include "base/lists.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "config/settings_registration.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/params.h"
#include "platform/printer_port.h"
#include "shell/batch_messages.h"
#include "shell/batch_options.h"
#include "shell/calendar_commands.h"
#include "shell/key_tester.h"
#include "shell/weather_commands.h"

namespace nimbo::shell {
namespace {

// The entry for --tasten leaves out the last member, so reads_settings keeps its default of false.
const std::array<Subcommand, 5> kCommands{{
    {"datum", "der aventurische Tag eines Datums", kDatumHelp, RunDatum, true},
    {"kalender", "ein Kalender vom ersten bis zum letzten Tag", kKalenderHelp, RunKalender, true},
    {"wetter", "das Wetter eines Zeitraums, Tag für Tag"_cpv, kWetterHelp, RunWetter, true},
    {"zeige", "gibt eine Wetter- oder Kalenderdatei aus", kZeigeHelp, RunZeige, true},
    {"--tasten", "zeigt, welche Tasten das Terminal wie sendet", kKeyTesterHelp, RunKeyTester},
}};

bool AsksForHelp(const std::vector<std::string>& args) {
  // After "--" the words are no options: "--help" there may be a file's name.
  const auto end = std::find(args.begin(), args.end(), "--");
  // The search stops at end, so end is also its value for "not found": {"--", "--help"} gives
  // false.
  return std::find_if(args.begin(), end, [](const std::string& word) {
           return word == "--help" || word == "-h";
         }) != end;
}

int Run(const Subcommand& command, const std::vector<std::string>& args) {
  // Help is answered before any service starts or settings are read.
  if (AsksForHelp(args)) {
    platform::WriteOut(command.help);
    return 0;
  }
  // The command's words are no switches for the services that it starts.
  platform::SetParams(std::vector<std::string>{});
  // Set ahead of the services, so that messages from their start go to standard error too.
  platform::SendMessagesToStderr(true);
  base::StartUtilities();
  base::StartMemoryRegister();
  base::StartLists();
  StartBatchMessages();
  platform::OpenPrinterPort();
  platform::ShowPrinterCommandOutput(true);
  // ReadSettingsReadOnly is called only for commands that need it; if it fails, the command is not
  // run.
  const bool ready = !command.reads_settings || config::ReadSettingsReadOnly();
  return FinishBatch(ready ? command.run(args) : ShortOfMemory());
}

}  // namespace

std::span<const Subcommand> Subcommands() { return kCommands; }

const Subcommand* FindSubcommand(std::span<const Subcommand> commands, std::string_view word) {
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const Subcommand& c) { return c.word == word; });
  // Points into the caller's span, so it is valid only as long as the commands behind it.
  return found == commands.end() ? nullptr : &*found;
}

int RunSubcommand(const Subcommand& command, const std::vector<std::string>& args) {
  platform::TreatOutputAsResults(true);
  return OutputChecked(Run(command, args));
}

}  // namespace nimbo::shell
