/*
 * Decides from the first parameter how the program runs. Main stores the parameters, then checks
 * the environment, so a bad setting ends a batch command and the interactive program alike, with
 * code 2. A subcommand gets the remaining parameters, and its result becomes the exit code.
 */
#include "shell/program.h"

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/params.h"
#include "platform/program_exit.h"
#include "platform/seed.h"
#include "platform/terminal.h"
#include "shell/main_sequence.h"
#include "shell/subcommands.h"

namespace nimbo::shell {
namespace {

// An environment setting that cannot be read must not be taken for another.
void CheckEnvironment() {
  // Each check yields the unreadable text or nothing; the first one found ends the program, so one
  // message appears even when several settings are bad.
  if (const auto bad = platform::BadClockSetting()) {
    platform::WriteErr("NIMBO_JETZT erwartet T.M.JJJJ hh:mm:ss, nicht: " + std::string(*bad) +
                       "\n");
    platform::Halt(2);
  }
  if (const auto bad = platform::BadHeapSetting()) {
    platform::WriteErr("NIMBO_HEAP erwartet eine Zahl von Bytes, nicht: " + std::string(*bad) +
                       "\n");
    platform::Halt(2);
  }
  if (const auto bad = platform::BadSeedSetting()) {
    platform::WriteErr("NIMBO_SEED erwartet eine Zahl, nicht: " + std::string(*bad) + "\n");
    platform::Halt(2);
  }
  if (const auto bad = platform::BadColourSetting()) {
    platform::WriteErr("NIMBO_FARBEN erwartet terminal oder nichts, nicht: " + std::string(*bad) +
                       "\n");
    platform::Halt(2);
  }
}

}  // namespace

void Main(int argc, char** argv) {
  platform::SetParams(argc, argv);
  CheckEnvironment();
  if (const Subcommand* command = FindSubcommand(Subcommands(), platform::ParamStr(1))) {
    std::vector<std::string> args;
    // Starts at 2 to leave out the command's name: "nimbo wetter --tage 5" passes on "--tage" and
    // "5".
    for (int i = 2; i <= platform::ParamCount(); ++i) args.push_back(platform::ParamStr(i));
    platform::Halt(RunSubcommand(*command, args));
  }
  RunInteractive();
}

}  // namespace nimbo::shell
