#include "shell/main_sequence.h"

#include "base/command_line.h"
#include "base/lists.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "calendar/clock.h"
#include "calendar/date_object.h"
#include "calendar/ui/choice_lists.h"
#include "calendar_tool/calendar_storage.h"
#include "config/ini_file.h"
#include "config/settings_registration.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/heap.h"
#include "platform/printer_port.h"
#include "platform/program_exit.h"
#include "printer/list_printout.h"
#include "settings/settings.h"
#include "shell/banner.h"
#include "shell/batch_options.h"
#include "shell/main_menu.h"
#include "shell/memory_display.h"
#include "shell/screen_start.h"
#include "shell/subcommands.h"
#include "shell/usage.h"
#include "tui/echo_line.h"
#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/lister.h"
#include "tui/screen_output.h"
#include "weather/forecast_state.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/weather_file_dialogs.h"
#include "weather/ui/weather_view.h"

namespace nimbo::shell {
namespace {

constexpr std::int32_t kStartMemory = 7000;

base::RegisteredPtr<config::TIniFile> ini_file;

// The settings file is written while the date objects and the footer line still exist: before
// the register releases the most recent objects first. A test run leaves it as it is.
void ReleaseIniFile() {
  if (base::Testlauf() && base::IsRegistered(ini_file)) ini_file->KeepFile();
  base::DoneIfRegistered(ini_file);
}

void StartServices() {
  calendar::ClockInit();
  base::StartUtilities();
  tui::SelectOutputRoutines(platform::WindowsEnhanced());
  base::StartMemoryRegister();
  if (!StartUpCheck()) platform::Halt(OutputChecked(0));
  if (!StartScreen()) platform::Halt(0);
  if (!tui::StartLineEditor()) platform::Halt(0);
  base::StartLists();
  platform::OpenPrinterPort();
  tui::StartListers();
  tui::StartHelp();
  weather::RegisterWeatherFileLines();
  calendar::StartCalendarTool();
  weather::RelabelWeatherEntry = shell::RelabelWeatherEntry;
  weather::ShowWeatherView = [] { weather::WetterAnzeigen(false); };
  weather::PrintView = printer::DruckeWetterAnsicht;
}

void LoadSettings() {
  tui::SetHelpContext(5, 3, 75, 22, 4);
  // A list that cannot be made closes the level it was made on, which must not take the INI
  // object with it while it is in use.
  if (!calendar::BaueAuswahllisten()) platform::Halt(0);
  ini_file = config::TIniFile::Init(config::kIniName);
  if (ini_file == nullptr) platform::Halt(0);
  platform::HookExitStep(ReleaseIniFile);
  config::RegisterSettings(*ini_file);
  // A missing file is asked about in the footer, where F1 explains the file.
  tui::HelpHook = tui::ShowHelp;
  ini_file->Load();
  tui::HelpHook = base::NoAction;
}

void DeriveDateColumn() {
  const config::Settings& s = config::TheSettings();
  weather::DatumsSpalte =
      (s.jahreszeit == 6 && s.seewetter_mit_datum) || (s.jahreszeit < 6 && s.zeitraum_mit_datum);
}

// The objects that live for the whole run; the program ends when one cannot be made.
void MakeMainObjects() {
  if (!calendar::RecreateDates(false) || !CreateMenus()) platform::Halt(0);
  LoadSettings();
  const config::Settings& s = config::TheSettings();
  DeriveDateColumn();
  if (!calendar::RecreateDates(s.novadi_datumsformat) || !weather::MakeZeitAry(s.zeitraum_dauer)) {
    platform::Halt(0);
  }
  // Before the clock: the clock, when it stops, gives the tick back to what was there before it.
  StartTitleRow();
  calendar::ZeigeHeute();
  if (s.uhr_anzeige) calendar::ClockStart();
  DateCheck();
  BuildMenus();
}

void RunMainMenu() {
  tui::SetHelpContext(10, 3, 70, 23, 1);
  tui::ShowHelp();
  tui::MainHelpContext();
  tui::SetFooter(weather::FooterHint);
  RunMainLoop();
}

[[noreturn]] void Shutdown() {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Info("Schreibe NIMBO.INI ...");
  if (const weather::TZeitAry* days = weather::ZeitAry()) {
    config::TheSettings().zeitraum_dauer = days->Count();
  }
  ReleaseIniFile();
  DestroyTitleLine();
  platform::Halt(0);
}

// Ctrl-C on a window too small to be used: the end of Alt-X, without the question after a failed
// write that nobody could see or answer.
[[noreturn]] void QuitWithoutQuestions() {
  if (base::IsRegistered(ini_file)) ini_file->EndQuietly();
  Shutdown();
}

}  // namespace

bool StartUpCheck() {
  std::string text;
  if (base::ParamGiven("?")) {
    text = UsageText();
  } else if (base::ParamGiven("-HELP") || base::ParamIs("-h")) {
    text = HelpText(Subcommands());
  } else if (base::ParamGiven("-VERSION")) {
    text = VersionText();
  }
  if (!text.empty()) {
    // A text asked for is a result that must reach its output.
    platform::TreatOutputAsResults(true);
    platform::WriteOut(text);
    return false;
  }
  if (platform::MemAvail() < kStartMemory) {
    platform::WriteOut("Nicht genug Speicher zum Start von NIMBO.\n");
  }
  return true;
}

void RunInteractive() {
  platform::SetQuitProc(QuitWithoutQuestions);
  StartServices();
  ShowBanner();
  if (base::ParamGiven("MEM")) StartMemoryDisplay();
  MakeMainObjects();
  RunMainMenu();
  Shutdown();
}

}  // namespace nimbo::shell
