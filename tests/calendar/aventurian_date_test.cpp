#include "calendar/aventurian_date.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/dates.h"
#include "calendar/calendar_lines.h"
#include "calendar/reverse_date.h"
#include "tests/support/messages.h"

namespace nimbo::calendar {
namespace {

class AventurianDateTest : public ::testing::Test {
 protected:
  static const Jahresrechnung& Reckoning(int n) { return *JahresrechnungNr(n); }

  // The day a text names in a reckoning, weekday and Mada checked; nothing when it is refused.
  static std::optional<AvTag> Accepted(const char* text, int reckoning) {
    const auto date = ReadAventurianDate(text);
    if (!date) return std::nullopt;
    const auto h = HalJahrOf(*date);
    if (!h || !FitsTheDay(*date, *h, Reckoning(reckoning))) return std::nullopt;
    return AvTag{*h, date->doy};
  }

  testing::RegisterScope scope_;
};

TEST_F(AventurianDateTest, TakesTheSpellingsOfEveryReckoningAndRefusesTheRest) {
  struct Case {
    const char* text;
    int reckoning;
    std::optional<AvTag> day;  // nothing: refused
  };
  const Case cases[] = {
      // Bosparans Fall, with and without blanks and "n", in any letter case.
      {"30HES1048BF", 1, AvTag{55, 180}},
      {"30 HES 1048 BF", 1, AvTag{55, 180}},
      {"  30 hes 1048nbf ", 2, AvTag{55, 180}},
      {"30.HES 1048nBF", 2, AvTag{55, 180}},
      {"Fe 30HES 1048BF", 2, AvTag{55, 180}},
      {"fE 30HES 1048BF", 2, AvTag{55, 180}},
      {"Ro 30HES 1048BF", 2, std::nullopt},  // 30 HES 1048 BF is a Feuertag
      {"1PRA 0nBF", 2, AvTag{-994, 1}},
      {"1PRA 5vBF", 2, AvTag{-999, 1}},
      {"1PRA 0vBF", 2, std::nullopt},
      // Hal has no year 0.
      {"12PRA 26nH", 1, AvTag{26, 12}},
      {"12PRA 26 nh", 3, AvTag{26, 12}},
      {"23PRA 767vH", 1, AvTag{-767, 23}},
      {"1PRA 0nH", 1, std::nullopt},
      {"1PRA 0vH", 1, std::nullopt},
      // Horas, the blank before "Ho" as it is written, or none.
      {"12PRA 2515 Ho", 3, AvTag{30, 12}},
      {"12pra 2515ho", 1, AvTag{30, 12}},
      {"1PRA 5vHo", 3, AvTag{-2491, 1}},
      // Weekday 3 is Markttag in Hal and Bosparans Fall, Horastag in the other two.
      {"Ma 24PRA 26nH", 1, AvTag{26, 24}},
      {"Ho 24PRA 26nH", 1, std::nullopt},
      {"Ho 24PRA 2511 Ho", 3, AvTag{26, 24}},
      {"Ma 24PRA 2511 Ho", 3, std::nullopt},
      // The demonologists' count names the Nameless Days, and has no Praiostag.
      {"-- 1NAM 26nH", 1, AvTag{26, 361}},
      {"Is 1NAM 26nH", 1, std::nullopt},
      {"Is  1NAM 1019nBF", 4, AvTag{26, 361}},
      {"-- 1NAM 1019nBF", 4, std::nullopt},
      {"PR 25PRA 1019nBF", 2, AvTag{26, 25}},
      {"PR 25PRA 1019nBF", 4, std::nullopt},
      {"-- 25PRA 1019nBF", 4, AvTag{26, 25}},
      {"Xy 25PRA 1019nBF", 2, std::nullopt},
      // The line as nimbo datum prints it, Mada included; a wrong Mada is refused.
      {"Er 23PRA 26nH Hel", 1, AvTag{26, 23}},
      {"23PRA 26nH hel", 1, AvTag{26, 23}},
      {"23PRA 26nH Kel", 1, std::nullopt},
      {"24PRA 26nH Hel", 1, std::nullopt},
      {"23PRA 26nH Helm", 1, std::nullopt},
      // Days the months do not have, and texts that are no Aventurian date.
      {"3NAM 1020BF", 2, AvTag{27, 363}},
      {"5NAM 1020BF", 2, AvTag{27, 365}},
      {"6NAM 1020BF", 2, std::nullopt},
      {"31HES 1048BF", 2, std::nullopt},
      {"0HES 1048BF", 2, std::nullopt},
      {"123PRA 26nH", 1, std::nullopt},
      {"30XYZ 1048BF", 2, std::nullopt},
      {"30HES", 2, std::nullopt},
      {"30HES 1048", 2, std::nullopt},
      {"30HES 1048 BFX", 2, std::nullopt},
      {"30HES 1048nBFHel", 2, std::nullopt},
      {"30HES -1048BF", 2, std::nullopt},
      {"30HES 1234567890BF", 2, std::nullopt},
      {"Fe30HES 1048BF", 2, std::nullopt},
      {"1.1.1996", 1, std::nullopt},
      {"", 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Accepted(c.text, c.reckoning), c.day) << c.text << " in reckoning " << c.reckoning;
  }
}

// What nimbo prints, it reads back as the same day: the date lines of both halves of every day
// from 1995 to 1997 in every reckoning under every conversion, and the year texts alone.
TEST_F(AventurianDateTest, ReadsBackTheLinesTheProgramPrints) {
  for (int n = 1; n <= 4; ++n) {
    const Datumsform form = *DatumsformNr(n, n);
    for (RealDay d{1995, 1, 1}; d.year <= 1997; d = NextDay(d)) {
      for (const bool morning : {true, false}) {
        const std::string line = AvDatumZeile("   " + base::DateText(d), form, morning);
        EXPECT_EQ(Accepted(line.c_str(), n), AvTagOf(form.umrechnung, d, morning)) << line;
      }
    }
  }
  for (const YearForm form : {YearForm::kHal, YearForm::kBosparansFall, YearForm::kHoras}) {
    for (int h = -3000; h <= 9000; ++h) {
      if (h == 0) continue;
      const auto date = ReadAventurianDate("1PRA " + YearTextIn(form, h));
      ASSERT_TRUE(date && HalJahrOf(*date) == h) << YearTextIn(form, h);
    }
  }
}

}  // namespace
}  // namespace nimbo::calendar
