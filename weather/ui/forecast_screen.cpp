/*
 * Rolls the current period on the screen: Wettervorhersage opens a memory level, draws a progress
 * box and hands RollCurrentPeriod a hook whose callbacks write the days to the screen as they are
 * rolled. Then it updates the footer, marks the weather as available, has the menu entry
 * relabelled and may start the view. Menu and view are reached through function pointers, so this
 * code does not depend on them.
 */
#include "weather/ui/forecast_screen.h"

#include <string>

#include "base/command_line.h"
#include "base/dice.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/environment.h"
#include "settings/settings.h"
#include "tui/echo_line.h"
#include "tui/help.h"
#include "tui/screen_output.h"
#include "tui/screen_window.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {

bool (*RelabelWeatherEntry)() = nullptr;
void (*ShowWeatherView)() = nullptr;

namespace {

// Read anew by each forecast and not used up, so a fixed seed stays until FixForecastSeed is
// called again.
std::optional<std::uint64_t> fixed_seed;

void RightAligned(tui::TScreenWindow& window, int row, int value) {
  window.TextXY(7, row, base::IntStrW(value, 3, ' '));
}

// The "Verbose" window with its labels; nothing when it cannot be made.
tui::TScreenWindow* VerboseWindow() {
  tui::TScreenWindow* window = tui::TScreenWindow::PrepareWindow(2, 3, 13, 12, "Verbose", 1);
  if (window == nullptr) return nullptr;
  window->Open(false);
  const char* const labels[] = {"Tag :", "Lage:", "Wind:", "Temp:", "JaZt:", "Lage:"};
  for (int row = 1; row <= 6; ++row) window->TextXY(1, row, labels[row - 1]);
  window->TextXY(1, 7, "±   :"_cp);
  return window;
}

}  // namespace

void ShowFooterHint(std::string_view tail) { tui::SetFooter(FooterHint + std::string(tail)); }

void FixForecastSeed(std::optional<std::uint64_t> seed) { fixed_seed = seed; }

void Wettervorhersage() {
  TZeitAry* days = ZeitAry();
  // Status 2 passes too: a finished weather can be rolled again for the same period.
  if (WetterStatus == 0 || days == nullptr) return;
  if (!base::OpenLevel()) return;
  // Noted before the window is made, because that may close this level; closing once more at the
  // end would then hit a level opened by someone else.
  const std::uint8_t level = base::SpeicherRegister()->Level();
  tui::TEchoZeile* footer = tui::FooterLine();
  if (footer != nullptr) footer->Info("Bitte warten ... Wettervorhersage läuft."_cp);
  const bool verbose = base::Verbose();
  tui::TScreenWindow* window = verbose ? VerboseWindow() : nullptr;
  // A window that could not keep the screen below it has closed the level already.
  const bool level_open = base::SpeicherRegister()->Level() == level;

  base::Dice dice(ForecastSeed(fixed_seed));
  const std::uint32_t start_ticks = platform::TickCount();
  tui::ClearArea(35, 11, 41, 13);
  tui::Box(35, 11, 41, 13, 1);
  DayHook hook;
  hook.begun = [](int day) { tui::WriteIntXY(37, 12, day); };
  if (window != nullptr) {
    // Rows 5 to 7 follow the steps within a day, rows 1 to 4 take the finished day. Without the
    // window both callbacks stay unset and only the progress box counts the days.
    hook.step = [window](int season, int lage, int drift) {
      RightAligned(*window, 5, season);
      RightAligned(*window, 6, lage);
      RightAligned(*window, 7, drift);
    };
    hook.done = [window](const TZeitAry& rolled, int day) {
      RightAligned(*window, 1, day);
      RightAligned(*window, 2, rolled.Lage(day));
      RightAligned(*window, 3, rolled.Wind(day));
      RightAligned(*window, 4, rolled.Temperatur(day));
    };
  }
  RollCurrentPeriod(dice, hook);
  ShowFooterHint(" │ Fertig berechnet"_cp);
  if (verbose) {
    if (window != nullptr && !platform::WindowsEnhanced()) {
      window->TextXY(
          1, 8,
          "Ticks: " + base::IntStr(static_cast<std::int32_t>(platform::TickCount() - start_ticks)));
    }
    if (footer != nullptr) footer->WaitKey("Fertig berechnet.");
  }
  // From here on WeatherMayGo asks before it lets an edited weather go; below status 2 it does
  // not.
  WetterStatus = 2;
  if (RelabelWeatherEntry != nullptr && !RelabelWeatherEntry()) {
    base::MessageProc("Keine Panik. Diesen Fehler gibt es gar nicht.");
  }
  tui::MainHelpContext();
  if (level_open) base::CloseLevel();
  // Comes after CloseLevel, so that the view does not run inside the forecast's level.
  if (config::TheSettings().rechnen_sofort && ShowWeatherView != nullptr) ShowWeatherView();
}

}  // namespace nimbo::weather
