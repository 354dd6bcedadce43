/*
 * Checks the date objects that hold a day of the year and show or read it in the form of their
 * kind, the shared start and end dates, and today's date on the screen. The objects live in the
 * memory register, so their tests open a RegisterScope first. The screen test pins the clock and
 * sets the conversion before it draws.
 */
#include "calendar/date_object.h"

#include <gtest/gtest.h>

#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/ui/choice_lists.h"
#include "platform/clock.h"
#include "platform/program_exit.h"
#include "settings/settings.h"
#include "tests/support/screen.h"

namespace nimbo::calendar {
namespace {

TEST(DateObject, KindsShowAndReadTheirForms) {
  testing::RegisterScope scope;
  TDatum* month = TMonatsDatum::Init(5);
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->TypName(), "TDatum");
  EXPECT_EQ(month->Datum(), " 5PRA");
  EXPECT_EQ(month->PDatum(), " 5.PRA");
  // RON follows the 30 days of PRA, so the 15th is day 45.
  month->PerDatumSetzen("15RON");
  EXPECT_EQ(month->HoleTag(), 45);
  month->PerDatumSetzen("xyz");  // no date: the day stays
  month->SetzeTag(0);
  EXPECT_EQ(month->HoleTag(), 45);
  TDatum* novadi = TNovadiDatum::Init(143);
  EXPECT_EQ(novadi->Datum(), "1T01G");
  EXPECT_EQ(novadi->PDatum(), "1T01G");
  novadi->PerDatumSetzen("2RHEL");
  EXPECT_EQ(novadi->HoleTag(), 288);
  EXPECT_EQ(TMonatsDatum::Init(0)->HoleTag(), 0);
}

TEST(DateObject, TheStartAndEndDatesChangeKindAndKeepTheirDays) {
  testing::RegisterScope scope;
  ASSERT_TRUE(RecreateDates(false));
  StartDatum()->SetTagDirect(30);
  // Day 400 lies beyond the year and must survive the change of kind unfolded.
  EndDatum()->SetTagDirect(400);
  ASSERT_TRUE(RecreateDates(true));
  EXPECT_EQ(StartDatum()->HoleTag(), 30);
  EXPECT_EQ(EndDatum()->HoleTag(), 400);
  EXPECT_EQ(StartDatum()->Datum(), NovadiText(30));
  EXPECT_EQ(base::SpeicherRegister()->Count(), 2);  // the old ones are gone
  base::DestroySpeicherRegister();
  EXPECT_EQ(StartDatum(), nullptr);
  // The test destroyed the register itself, so it makes a new one before the scope ends.
  base::CreateSpeicherRegister();
}

TEST(DateObject, TheBaseKindIsAbstract) {
  // The call ends the process, so it runs in a child process; the empty pattern accepts whatever
  // is printed.
  EXPECT_EXIT(
      {
        TDatum plain;
        plain.Datum();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(ZeigeHeute, WritesTodayInTheTitleRowWithTheSettingsConversion) {
  testing::HeadlessScreen screen;
  config::TheSettings().umrechnung = 1;
  platform::FixClock(platform::ParseMoment("1.1.1996 11:59:59"));
  ZeigeHeute();
  EXPECT_EQ(testing::HeadlessScreen::Row(1, 58, 80), "         Wi  1PRA 26nH ");
  EXPECT_EQ(testing::HeadlessScreen::AttrAt(58, 1), 0xE0);
  // One second later the other half of the day begins, and with it the next Aventurian day. Both
  // texts end in column 79.
  platform::FixClock(platform::ParseMoment("1.1.1996 12:00:00"));
  ZeigeHeute();
  EXPECT_EQ(testing::HeadlessScreen::Row(1, 58, 79), "     Er  2PRA 26nH Neu");
  config::ResetSettings();
  platform::FixClock(std::nullopt);
}

}  // namespace
}  // namespace nimbo::calendar
