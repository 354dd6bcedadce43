/*
 * Checks the calendar's day conversions, year reckonings, weekday codes, date lines and
 * real-calendar arithmetic against fixed results. The fixture builds the choice lists before each
 * test, and a helper fetches a reckoning by number. Early tests pin the plain numbers for day,
 * year and weekday; later ones check the text lines and lists that combine them, so a failure is
 * best traced from the first failing test on.
 */
#include "calendar/reckoning.h"

#include <gtest/gtest.h>

#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"
#include "calendar/ui/choice_lists.h"
#include "platform/cp437.h"
#include "tests/support/messages.h"

namespace nimbo::calendar {
namespace {

class ReckoningTest : public ::testing::Test {
 protected:
  void SetUp() override { EXPECT_TRUE(BaueAuswahllisten()); }

  // Dereferences the lookup without a check, so n must be a number that has a reckoning: 0 and 5
  // give a null pointer.
  static const Jahresrechnung& Reckoning(int n) { return *JahresrechnungNr(n); }

  // As a member it is constructed before SetUp runs, so it already exists when the lists are
  // built.
  testing::RegisterScope scope_;
};

TEST_F(ReckoningTest, TheFourConversions) {
  struct Case {
    const char* date;
    bool morning;
    int days[4];
  };
  // Before July 1996 a real day holds two Aventurian days: under conversion 1, 1.1.1996 is day 1
  // in the morning and day 2 in the afternoon.
  const Case cases[] = {
      {"Mo 1.1.1996", true, {1, 23, 4, 1}},         {"Mo 1.1.1996", false, {2, 24, 5, 2}},
      {"Mo 1.7.1996", true, {363, 20, 1, 1}},       {"So 30.6.1996", false, {362, 19, 365, 360}},
      {"Mo 31.1.2000", true, {212, 234, 215, 210}},
  };
  for (const Case& c : cases) {
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(ConversionNumber(n)(RealDayOfText(c.date), c.morning), c.days[n - 1])
          << c.date << " #" << n;
    }
  }
  // Conversion 4 is left out because it gives the leap day a date of its own.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(ConversionNumber(n)(RealDay{2000, 2, 29}, true),
              ConversionNumber(n)(RealDay{2000, 3, 1}, true));
  }
  EXPECT_EQ(NachAventurischemBoten({2000, 1, 31}, true),
            NachAventurischemBoten({2000, 1, 30}, true));
  // Day 360 is the last here: the next half day, the morning of 1.1.1996, is day 1 again, with no
  // Nameless Days between.
  EXPECT_EQ(NachAventurischemBoten({1995, 12, 31}, false), 360);
  EXPECT_EQ(ConversionNumber(0), nullptr);
}

TEST_F(ReckoningTest, YearsInEveryReckoning) {
  int doy = 0;
  EXPECT_EQ(HalJahr("Sa 1.1.1600", doy, true, AufSonnenwende), -767);
  EXPECT_NE(doy, 0);  // the double-time era needs the day and hands it back
  EXPECT_EQ(HalJahrText(-767), "767vH");
  EXPECT_EQ(BFJahrText(-767), "227nBF");
  EXPECT_EQ(BFJahr(1), 994);
  EXPECT_EQ(HorasJahr(1), 2486);
  // There is no year 0, so negative years add one more: 1 + 993 = 994, but -1 + 994 = 993, and
  // likewise -767 + 994 = 227.
  EXPECT_EQ(BFJahr(-1), 993);
  EXPECT_EQ(HorasJahrText(26), "2511 Ho");
  // -2500 + 2486 = -14, written without its sign as 14vHo.
  EXPECT_EQ(HorasJahrText(-2500), "14vHo");
  int after = 0;
  EXPECT_EQ(HalJahr("Mo 1.7.1996", after, true, AufSonnenwende), 27);
  EXPECT_EQ(after, 0);  // from July 1996 the day is not needed
  int june = AufJahresbeginn({1996, 6, 30}, false);
  EXPECT_EQ(HalJahr("So 30.6.1996", june, false, AufSonnenwende), 26);
}

TEST_F(ReckoningTest, WeekdaysAndTheMada) {
  EXPECT_EQ(AvWochentag(1, 1), 4);
  for (int h : {-800, -1, 1, 26, 300}) {
    // Nameless Days get 360 - doy, a negative number, in place of a weekday from 1 to 7.
    EXPECT_EQ(AvWochentag(361, h), -1) << h;
    EXPECT_EQ(AvWochentag(365, h), -5) << h;
    // Each year begins one weekday later: 360 days and five Nameless Days.
    const int next = h == -1 ? 1 : h + 1;
    // 365 days are 52 weeks and one day; the % 7 turns weekday 7 into 1.
    EXPECT_EQ(AvWochentag(1, next), AvWochentag(1, h) % 7 + 1) << h;
  }
  EXPECT_EQ(MadaZyklusStart(1), (9 - 4) % 7 + 1);
  EXPECT_EQ(MadaWort(0), "       ");
  EXPECT_EQ(MadaWort(3), "Rad    ");
}

TEST_F(ReckoningTest, LinesOfKnownDays) {
  struct Case {
    const char* date;
    bool morning;
    int conversion;
    int reckoning;
    const char* line;
  };
  // The year changes on 1 July even where the day count runs on: 19PRA 56nH is followed by 20PRA
  // 57nH. The weekday depends on the year too, so it goes from Wa (7) to Er (2), skipping 1.
  const Case cases[] = {
      {"Mo 1.1.1996", true, 2, 1, "Er 23PRA 26nH Hel"},
      {"Mo 1.1.1996", false, 2, 1, "Ma 24PRA 26nH"},
      {"Mo 21.12.2026", false, 2, 1, "Wa 13FIR 57nH"},
      {"Mo 21.12.2026", false, 2, 2, "Wa 13FIR 1050nBF"},
      {"Mo 21.12.2026", false, 2, 3, "Wa 13FIR 2542 Ho"},
      {"So 30.6.1996", false, 1, 4, "Ap  2NAM 1019nBF"},
      {"So 30.6.1996", false, 1, 1, "--  2NAM 26nH"},
      {"Di 30.6.2026", true, 2, 1, "Wa 19PRA 56nH"},
      {"Mi 1.7.2026", true, 2, 1, "Er 20PRA 57nH Hel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AvDatumZeile(c.date, *DatumsformNr(c.conversion, c.reckoning), c.morning), c.line)
        << c.date;
  }
}

TEST_F(ReckoningTest, TheRealCalendar) {
  EXPECT_EQ(GregWochentag(1, 1, 2000), 6);
  EXPECT_EQ(GregWochentagText(GregWochentag(1, 1, 2000)), "Sa");
  EXPECT_EQ(GregWochentag(1, 1, 1599), 0);
  EXPECT_EQ(GregWochentagText(0), "??");
  EXPECT_TRUE(IstSchaltjahr(2000));
  EXPECT_FALSE(IstSchaltjahr(1900));
  EXPECT_EQ(MonatsLaenge(2, 1996, true), 29);
  EXPECT_EQ(MonatsLaenge(2, 1996, false), 28);
  // Month 0 counts as the December before January, while month 13 below gives the 334 days before
  // December.
  EXPECT_EQ(MonatsLaenge(0, 1996, false), 31);
  EXPECT_EQ(TageVorMonat(3, 1996, true), 60);
  EXPECT_EQ(TageVorMonat(13, 1996, false), 334);
  std::string january;
  // One character per day, so the position is the date: N on 6 and 7, Z on 14, V on 21 and 22, A
  // on 29.
  for (int d = 1; d <= 31; ++d) january += ErdMondZeichen(ErdMondphase(d, 1, 2000));
  EXPECT_EQ(january, "     NN      Z      VV      A  ");
  for (int d = 1; d <= 31; ++d) {
    EXPECT_EQ(ErdMondphase(d, 6, 1699), 0);
    EXPECT_EQ(ErdMondphase(d, 6, 2200), 0);
  }
}

TEST_F(ReckoningTest, TheListsAndTheirTables) {
  EXPECT_EQ(ZeichensatzListe()->GetElement(2), "     Roman-8 (HP Laserjet) ");
  EXPECT_EQ(UmrechnungListe()->Count(), 4);
  EXPECT_EQ(UmrechnungListe()->Get(4)->GetNr(), 4);
  EXPECT_EQ(Reckoning(1).WeekdayCode(3), "Ma");
  EXPECT_EQ(Reckoning(3).WeekdayCode(3), "Ho");
  EXPECT_EQ(Reckoning(3).WeekdayCode(-1), "--");
  EXPECT_EQ(Reckoning(4).WeekdayCode(-1), "Is");
  EXPECT_EQ(Reckoning(4).WeekdayCode(-5), "Sh");
  // Reckoning 4 names the Nameless Days but not weekday 4, the reverse of reckoning 3 above.
  EXPECT_EQ(Reckoning(4).WeekdayCode(4), "--");
  EXPECT_EQ(Reckoning(4).WeekdayCode(9), "--");
  EXPECT_EQ(JahresrechnungNr(0), nullptr);
  EXPECT_EQ(JahresrechnungNr(5), nullptr);
  EXPECT_FALSE(DatumsformNr(5, 1));
  EXPECT_FALSE(DatumsformNr(1, 0));
  // The list shows the reckonings by the numbers they have without it.
  for (int n = 1; n <= kJahresrechnungen; ++n) {
    EXPECT_EQ(JahresrechnungListe()->Get(n)->GetNr(), Reckoning(n).Nr());
    EXPECT_EQ(JahresrechnungListe()->GetElement(n), "     " + std::string(JahresrechnungTitel(n)));
  }
  EXPECT_EQ(JahresrechnungListe()->GetElement(4), "     Dämonologen-Zählung (nBF)"_cp);
  EXPECT_EQ(Reckoning(3).Jahr(1), 2486);
  EXPECT_EQ(Reckoning(4).Jahr(1), 994);
}

// A weekday code holds at most seven characters, in the element and in the line.
TEST_F(ReckoningTest, AWeekdayCodeHasAtMostSevenCharacters) {
  WeekdayCodes codes = PlainWeekdayCodes();
  // Codes are stored at weekday + 5, so that -5 falls on index 0; this sets weekday 4.
  codes[4 + 5] = "Praiostag";
  const Jahresrechnung reckoning(1, codes, YearForm::kHal);
  EXPECT_EQ(reckoning.WeekdayCode(4), "Praiost");
  base::LineBuffer line;
  PutAvDatumZeile(line, 1, AvYear(1, reckoning));  // day 1 of year 1 is a Praiostag
  EXPECT_EQ(line.View(), "Praiost  1PRA 1nH");
}

}  // namespace
}  // namespace nimbo::calendar
