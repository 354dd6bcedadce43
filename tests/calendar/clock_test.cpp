/*
 * Checks the clock both as a translation of a time into German words and as a running display on
 * the screen. The running tests pin the platform's clock to a moment, call ClockInit before
 * ClockStart, and then let ticks arrive, either from ClockTick directly or through
 * platform::Delay. What was written is read back from the headless screen. Settings and the pinned
 * clock outlive a test, so the running tests put both back at their end.
 */
#include "calendar/clock.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "settings/settings.h"
#include "tests/support/screen.h"

namespace nimbo::calendar {
namespace {

using testing::HeadlessScreen;

TEST(Clock, TimeInWords) {
  struct Case {
    int hour, minute;
    const char* words;
  };
  // Several times sit right at a change of wording: 0:03 still counts as midnight, 0:04 is already
  // "5 nach zwölf". Half hours name the coming hour, so 12:24 is nearly "halb eins".
  const Case cases[] = {
      {12, 0, "Kurz nach Mittag"},     {12, 2, "Kurz nach Mittag"},
      {11, 51, "Bald Mittag"},         {23, 56, "Gleich Mitternacht"},
      {0, 3, "Kurz nach Mitternacht"}, {0, 4, "5 nach zwölf  "},
      {12, 30, "Kurz nach halb eins"}, {12, 24, "Gleich halb eins"},
      {3, 10, "10 nach drei"},         {3, 24, "Gleich halb vier"},
      {11, 58, "Gleich Mittag"},       {23, 52, "Bald Mitternacht"},
      {23, 45, "Viertel vor zwölf  "}, {13, 15, "Viertel nach eins"},
      {4, 45, "Viertel vor fünf"},     {7, 18, "Knapp 20 nach sieben"},
      {7, 23, "Gut 20 nach sieben"},   {7, 35, "Gleich 20 vor acht"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Cp437ToUtf8(FuzzyTime(c.hour, c.minute)), std::string(c.words) + "       ")
        << c.hour << ":" << c.minute;
  }
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(42), "42");
}

// The number of the ticks, counted from the clock's start, at which the words were written.
std::vector<int> WordTicks(int ticks) {
  std::vector<int> written;
  for (int tick = 1; tick <= ticks; ++tick) {
    // The words overwrite the mark, so a tick after which '#' still stands has written nothing to
    // this cell.
    platform::CellAt(2, 2)->ch = '#';
    ClockTick();
    if (platform::CellAt(2, 2)->ch != '#') written.push_back(tick);
  }
  return written;
}

TEST(Clock, WordsEvery183TicksDigitsEveryTick) {
  HeadlessScreen screen;
  platform::FixClock(platform::ParseMoment("1.1.2026 14:05:33"));
  ClockInit();
  ClockStart();
  EXPECT_EQ(WordTicks(400), (std::vector<int>{1, 184, 367}));
  ClockStart();  // a second start installs nothing more; the words come at the next tick
  ClockTick();
  EXPECT_EQ(HeadlessScreen::Row(2, 2, 27), "5 nach zwei" + std::string(15, ' '));
  EXPECT_EQ(HeadlessScreen::AttrAt(2, 2), 0x70);
  config::TheSettings().fuzzy_uhr = false;
  ClockTick();
  // Direct calls of ClockTick do not move the pinned moment: after some 400 ticks the digits still
  // show second 33.
  EXPECT_EQ(HeadlessScreen::Row(2, 2, 9), "14:05:33");
  ClockStop();
  EXPECT_FALSE(ClockRunning());
  EXPECT_EQ(HeadlessScreen::Row(2, 2, 27), std::string(26, ' '));
  EXPECT_EQ(platform::TickHook(), nullptr);
  config::ResetSettings();
  platform::FixClock(std::nullopt);
  platform::RunExitSteps();
}

TEST(Clock, RunsFromTheTicksOfTheWaits) {
  HeadlessScreen screen;
  platform::FixClock(platform::ParseMoment("1.1.2026 09:59:58"));
  config::TheSettings().fuzzy_uhr = false;
  ClockInit();
  ClockStart();
  platform::Delay(3100);  // 56 ticks
  // Here the pinned time does advance with the wait: 3.1 seconds after 09:59:58 the display has
  // carried into the next hour.
  EXPECT_EQ(HeadlessScreen::Row(2, 2, 9), "10:00:01");
  ClockStop();
  config::ResetSettings();
  platform::FixClock(std::nullopt);
  platform::RunExitSteps();
}

}  // namespace
}  // namespace nimbo::calendar
