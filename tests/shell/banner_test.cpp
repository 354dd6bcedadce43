/*
 * Checks the start screen by reading characters and colours back from a headless screen. A test
 * fixes the clock and the date conversion with At and draws with ShowBanner. It then either lets
 * DateCheck greet or end the program, or starts the title row and lets time pass. Clock and
 * settings are global, so the fixture resets both after each test.
 */
#include "shell/banner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/ui/choice_lists.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "platform/waits.h"
#include "settings/settings.h"
#include "tests/support/screen.h"
#include "tui/color.h"
#include "tui/footer_line.h"

namespace nimbo::shell {
namespace {

using testing::HeadlessScreen;

const char* const kAdvert = "Kennen Sie schon die neuen KNUFFEL-Würstchen?";

class BannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
  }
  void TearDown() override {
    platform::FixClock(std::nullopt);
    config::ResetSettings();
  }
  void At(const char* moment, int conversion) {
    platform::FixClock(platform::ParseMoment(moment));
    config::TheSettings().umrechnung = static_cast<std::uint8_t>(conversion);
  }

  HeadlessScreen screen_;
};

TEST_F(BannerTest, TheBannerTheTitleLineAndTheTip) {
  At("22.12.2026 15:00:00", 2);
  ShowBanner();
  // The text is centred in code page 437, where "ü" is one byte as it is one column; columns 5 to
  // 74 are the 70 asked for.
  EXPECT_EQ(HeadlessScreen::Row(21, 5, 74), platform::Cp437GlyphsToUtf8(base::CentreTrim(
                                                platform::Utf8ToCp437Lossy(kAdvert), 70, ' ')));
  EXPECT_EQ(HeadlessScreen::Row(20, 4, 5), "╒═");
  EXPECT_EQ(HeadlessScreen::AttrAt(40, 10), 0x70);  // black on light grey behind everything
  EXPECT_EQ(HeadlessScreen::Row(1, 1, 15), " Di 22.12.2026 ");
  // The title is centred in the whole row of 80: its 34 characters leave 23 blanks on the left and
  // fill columns 24 to 57. That keeps columns 1 to 15 and 58 to 80 free for the two dates.
  EXPECT_EQ(HeadlessScreen::Row(1, 16, 57), "        NIMBO 1.35 - Wetter vom nimbo-Team");
  EXPECT_EQ(HeadlessScreen::AttrAt(1, 1), tui::FooterLine()->StandardAttr());
  EXPECT_EQ(HeadlessScreen::Row(25, 1, 57),
            " Tip des Tages: Strg heißt nicht String, sondern Control.");
  EXPECT_EQ(base::ClosingLine().substr(0, 31), "NIMBO 1.35 - DSA-Wetterprognose");
}

TEST_F(BannerTest, TheDayGreetsOrRefuses) {
  const struct {
    const char* moment;
    int conversion;
    const char* line;  // row 22 afterwards; nullptr: the program ends
  } kCases[] = {
      {"22.12.2026 15:00:00", 2,
       "Knuffel 27: Das Brötchen im Würstchen! Für den eiligen Questador!"},
      {"5.2.2026 10:00:00", 2, "Herr Wendelgrund-Hohlbeck!"},
      {"15.4.2026 10:00:00", 2, "Herr Olmstedt!"},
      {"9.6.2026 10:00:00", 1, "Knuffel 27: Das Brötchen im Würstchen! Für den eiligen Questador!"},
      {"9.6.2026 10:00:00", 2, nullptr},
  };
  for (const auto& c : kCases) {
    At(c.moment, c.conversion);
    ShowBanner();
    if (c.line == nullptr) {
      // DateCheck ends the process, so it runs in a child. The exit step is hooked there too and
      // writes the closing line to stderr, the stream EXPECT_EXIT matches. The case before has the
      // same day under conversion 1 and goes on, so the conversion decides.
      EXPECT_EXIT(
          {
            platform::HookExitStep([] { std::fputs(base::ClosingLine().c_str(), stderr); });
            DateCheck();
          },
          ::testing::ExitedWithCode(0),
          "^NIMBO 1.35 - Heute ist der  3NAM. An den Namenlosen kein Programmstart.$");
      continue;
    }
    DateCheck();
    EXPECT_EQ(base::Trim(platform::Utf8ToCp437Lossy(HeadlessScreen::Row(22, 5, 75))),
              platform::Utf8ToCp437Lossy(c.line))
        << c.moment;
    // A greeting by name changes the colour as well as the text; on other days the banner's 0x70
    // stays.
    const bool greeting = std::string(c.line).rfind("Herr", 0) == 0;
    EXPECT_EQ(HeadlessScreen::AttrAt(40, 21), greeting ? 0xF4 : 0x70) << c.moment;
  }
}

// The left half of the title row, the real day, and the right half, the Aventurian one.
std::pair<std::string, std::string> TitleHalves() {
  return {base::TrimRight(HeadlessScreen::Row(1, 1, 15)),
          base::Trim(HeadlessScreen::Row(1, 58, 80))};
}

// The title row follows the clock past midnight, and past noon before July 1996 when the
// Aventurian day changes with the half of the real one; both halves always show one day.
TEST_F(BannerTest, TheTitleRowFollowsTheClock) {
  using Halves = std::pair<std::string, std::string>;
  // Each case starts two seconds before a change, and the delay of 3000 ms ends one second after
  // it. At 11:59:58 on 1.1.1996 only the right half moves, from 23PRA to 24PRA, since noon does
  // not change the real day.
  const struct {
    const char* moment;
    Halves before, after;
  } kCases[] = {
      {"22.12.2026 23:59:58",
       {" Di 22.12.2026", "Wi 14FIR 57nH"},
       {" Mi 23.12.2026", "Er 15FIR 57nH Neu"}},
      {"1.1.1996 11:59:58",
       {" Mo 1.1.1996", "Er 23PRA 26nH Hel"},
       {" Mo 1.1.1996", "Ma 24PRA 26nH"}},
      {"31.12.1995 23:59:58",
       {" So 31.12.1995", "Wi 22PRA 26nH"},
       {" Mo 1.1.1996", "Er 23PRA 26nH Hel"}},
  };
  for (const auto& c : kCases) {
    At(c.moment, 2);
    ShowBanner();
    StartTitleRow();
    calendar::ZeigeHeute();
    EXPECT_EQ(TitleHalves(), c.before) << c.moment;
    // Nothing is redrawn by hand here: the row has to change while the program merely waits, with
    // the fixed clock running on from its moment.
    platform::Delay(3000);
    EXPECT_EQ(TitleHalves(), c.after) << c.moment;
  }
  // A redraw after a jump of the clock (the settings dialog's) shows the new day in both halves.
  platform::FixClock(platform::ParseMoment("23.12.2026 00:30:00"));
  calendar::ZeigeHeute();
  EXPECT_EQ(TitleHalves(), (Halves{" Mi 23.12.2026", "Er 15FIR 57nH Neu"}));
  platform::RunExitSteps();
  // The exit steps must take the tick hook out again, or it would go on into later tests.
  EXPECT_EQ(platform::TickHook(), nullptr);
}

}  // namespace
}  // namespace nimbo::shell
