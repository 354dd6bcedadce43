#include "shell/banner.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/messages.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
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
    calendar::Umrechnung = calendar::ConversionNumber(2);
  }
  void At(const char* moment, int conversion) {
    platform::FixClock(platform::ParseMoment(moment));
    calendar::Umrechnung = calendar::ConversionNumber(conversion);
  }

  HeadlessScreen screen_;
};

TEST_F(BannerTest, TheBannerTheTitleLineAndTheTip) {
  At("22.12.2026 15:00:00", 2);
  ShowBanner();
  EXPECT_EQ(HeadlessScreen::Row(21, 5, 74), platform::Cp437GlyphsToUtf8(base::CentreTrim(
                                                platform::Utf8ToCp437Lossy(kAdvert), 70, ' ')));
  EXPECT_EQ(HeadlessScreen::Row(20, 4, 5), "╒═");
  EXPECT_EQ(HeadlessScreen::AttrAt(40, 10), 0x70);  // black on light grey behind everything
  EXPECT_EQ(HeadlessScreen::Row(1, 1, 15), " Di 22.12.2026 ");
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
    const bool greeting = std::string(c.line).rfind("Herr", 0) == 0;
    EXPECT_EQ(HeadlessScreen::AttrAt(40, 21), greeting ? 0xF4 : 0x70) << c.moment;
  }
}

}  // namespace
}  // namespace nimbo::shell
