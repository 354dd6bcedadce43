/*
 * Runs the whole forecast on a screen held in memory and compares what it leaves behind: days,
 * status, footer and drawn cells. The forecast works on shared globals, takes WetterStatus from 1
 * to 2 and calls out through replaceable hooks, so the screen, state, footer and seed must be set
 * up before the call.
 */
#include "weather/ui/forecast_screen.h"

#include <gtest/gtest.h>

#include "base/memory_register.h"
#include "calendar/date_object.h"
#include "platform/cp437.h"
#include "platform/params.h"
#include "settings/settings.h"
#include "tests/support/messages.h"
#include "tests/support/screen.h"
#include "tests/weather/weather_state.h"
#include "tui/footer_line.h"
#include "weather/day_array.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

TEST(Wettervorhersage, ShowsTheProgressAndDescribesThePeriod) {
  testing::HeadlessScreen screen;
  testing::WeatherState state(12);
  tui::TEchoZeile* footer = tui::TZeile::Init(25, "", tui::kFooterColours);
  ASSERT_NE(footer, nullptr);
  tui::SetFooterLine(footer);
  // Static, so that the hook lambdas can use them without a capture; reset below because statics
  // keep their values if the test is repeated in one process.
  static int relabelled = 0;
  static int views = 0;
  relabelled = views = 0;
  RelabelWeatherEntry = [] { return ++relabelled > 0; };
  ShowWeatherView = [] { ++views; };
  // The seed stays fixed for later runs: the second forecast is not seeded again and must still
  // give the same bytes.
  FixForecastSeed(11);
  const int objects = base::SpeicherRegister()->Count();

  Wettervorhersage();  // no period yet
  EXPECT_EQ(relabelled, 0);

  WetterStatus = 1;
  Wettervorhersage();
  EXPECT_EQ(WetterStatus, 2);
  EXPECT_EQ(relabelled, 1);
  EXPECT_EQ(views, 1);
  EXPECT_EQ(base::SpeicherRegister()->Count(), objects);
  EXPECT_EQ(testing::HeadlessScreen::Row(12, 35, 41), "│ 12  │");
  EXPECT_EQ(FooterHint, " 12 Tage im Sommer");
  EXPECT_EQ(testing::HeadlessScreen::Row(25, 1, 48),
            " F1=Hilfe │ 12 Tage im Sommer │ Fertig berechnet");

  // The same seed, the same weather; without "Rechnen bei Bedarf sofort starten" no view.
  std::string first;
  state.days().WriteTo(first);
  config::TheSettings().rechnen_sofort = false;
  Wettervorhersage();
  std::string second;
  state.days().WriteTo(second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(views, 1);

  // A failed relabel is told, and the weather is there all the same.
  testing::MessageCapture messages;
  RelabelWeatherEntry = [] { return false; };
  Wettervorhersage();
  EXPECT_EQ(messages.Utf8(),
            (std::vector<std::string>{"Keine Panik. Diesen Fehler gibt es gar nicht."}));
  EXPECT_EQ(WetterStatus, 2);
}

TEST(Wettervorhersage, VerboseShowsTheLastDayAndWaitsForAKey) {
  testing::HeadlessScreen screen({"/verbose"});
  testing::WeatherState state(3);
  tui::TEchoZeile* footer = tui::TZeile::Init(25, "", tui::kFooterColours);
  tui::SetFooterLine(footer);
  FixForecastSeed(11);
  WetterStatus = 1;
  // Days 90 to 92 make the 3 days of the state above and cross from Sommer into Herbst on day 91,
  // so the last day's season differs from the first's.
  DatumsModus = true;
  calendar::StartDatum()->SetTagDirect(90);
  calendar::EndDatum()->SetTagDirect(92);
  // Queued before the call, which waits for a key; KeysLeft then shows that it was taken.
  screen.Keys({testing::Char(' ')});
  Wettervorhersage();
  EXPECT_EQ(screen.backend().KeysLeft(), 0u);
  // The frame shown while the key was awaited.
  const platform::Cells& shown = screen.backend().Frames().back();
  // Rows and columns count from 1 in a frame 80 wide: row 4, column 3 is cell 3 * 80 + 2 = 242.
  // The stored frame is read because the window is already closed when the call returns.
  const auto row = [&](int y, int x1, int x2) {
    std::string text;
    for (int x = x1; x <= x2; ++x) text += shown[static_cast<std::size_t>((y - 1) * 80 + x - 1)].ch;
    return platform::Cp437ToUtf8(text);
  };
  EXPECT_EQ(row(3, 2, 13), "┌─Verbose──┐");
  EXPECT_EQ(row(4, 3, 12), "Tag :   3 ");
  EXPECT_EQ(row(8, 3, 7), "JaZt:");
  EXPECT_EQ(row(8, 9, 11), "  2");  // the current season: day 92 is a Herbst day
  EXPECT_EQ(row(10, 3, 7), "±   :");
  EXPECT_EQ(row(11, 3, 8), "Ticks:");
  EXPECT_NE(row(25, 1, 80).find("Fertig berechnet. Taste ..."), std::string::npos);
  EXPECT_EQ(AktuelleJahreszeit(), kHerbst);
  EXPECT_EQ(FooterHint, " 3 Tage von 30EFF bis 2TRA");
  // The window is gone with its level.
  EXPECT_EQ(testing::HeadlessScreen::Row(3, 2, 13), std::string(12, ' '));
  // Drops the /verbose parameter so that later tests do not stop for a key.
  platform::SetParams(std::vector<std::string>{});
}

}  // namespace
}  // namespace nimbo::weather
