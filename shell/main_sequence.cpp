#include "shell/main_sequence.h"

#include "base/command_line.h"
#include "base/lists.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/text_file.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/heap.h"
#include "platform/program_exit.h"
#include "shell/screen_start.h"
#include "shell/subcommands.h"
#include "shell/usage.h"
#include "tui/footer_line.h"
#include "tui/help.h"
#include "tui/lister.h"
#include "tui/screen_output.h"
#include "tui/screen_window.h"

namespace nimbo::shell {
namespace {

constexpr std::int32_t kStartMemory = 7000;

bool verbose = false;

}  // namespace

bool StartUpCheck() {
  if (base::ParamGiven("?")) {
    platform::WriteOut(UsageText());
    return false;
  }
  if (base::ParamGiven("-HELP")) {
    platform::WriteOut(HelpText(Subcommands()));
    return false;
  }
  if (platform::MemAvail() < kStartMemory) {
    platform::WriteOut("Nicht genug Speicher zum Start von NIMBO.\n");
  }
  return true;
}

bool Verbose() { return verbose; }

void RunInteractive() {
  base::StartUtilities();
  tui::SelectOutputRoutines(platform::WindowsEnhanced());
  base::StartMemoryRegister();
  if (!StartUpCheck()) platform::Halt(0);
  if (!StartScreen()) platform::Halt(0);
  base::StartTextFiles();
  if (!tui::StartLineEditor()) platform::Halt(0);
  base::StartLists();
  tui::StartWindows();
  tui::StartListers();
  tui::StartHelp();
  verbose = base::ParamGiven("VERBOSE");
  platform::Halt(0);
}

}  // namespace nimbo::shell
