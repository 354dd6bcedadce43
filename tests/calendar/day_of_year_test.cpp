/*
 * Checks the conversions between a day number and its texts in the month and Novadi forms, and the
 * division of the year into seasons. The year has twelve months of 30 days and five more days
 * under NAM, 365 in all. The functions are called directly with tables of values, and loops over
 * the whole year confirm that reading undoes writing.
 */
#include "calendar/day_of_year.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace nimbo::calendar {
namespace {

TEST(DayOfYearTest, NormTagFoldsIntoTheYear) {
  struct Case {
    std::int32_t n;
    int day;
  };
  // A multiple of 365 above zero gives the last day, not 0: 730 becomes 365 and 731 becomes 1.
  const Case cases[] = {{0, 0},   {1, 1},   {365, 365}, {366, 1}, {730, 365},
                        {731, 1}, {-1, -1}, {-364, 1},  {-365, 0}};
  for (const Case& c : cases) EXPECT_EQ(NormTag(c.n), c.day) << c.n;
}

TEST(DayOfYearTest, MonthCodeTextsBothWays) {
  struct Case {
    int day;
    const char* text;
  };
  const Case cases[] = {{1, " 1PRA"},   {30, "30PRA"},  {31, " 1RON"},  {143, "23BOR"},
                        {360, "30RAH"}, {361, " 1NAM"}, {365, " 5NAM"}, {366, " 1PRA"}};
  for (const Case& c : cases) EXPECT_EQ(DatumText(c.day), c.text) << c.day;
  struct Read {
    const char* text;
    int day;
  };
  // Reading does not check the day against the month's length or fold it: "9NAM" gives 360 + 9 =
  // 369. A result of 0 means no date.
  const Read reads[] = {{" 1PRA", 1}, {"1PRA", 1},  {"01pra", 1},  {"5NAM", 365},   {"PRA", 0},
                        {"12XYZ", 0}, {"00PRA", 0}, {"35PRA", 35}, {"9NAM", 369},   {"", 0},
                        {"1", 0},     {"1P", 0},    {"12.PRA", 0}, {"12PRARON", 30}};
  for (const Read& r : reads) EXPECT_EQ(DatumAusText(r.text), r.day) << '"' << r.text << '"';
  for (int d = 1; d <= 365; ++d) ASSERT_EQ(DatumAusText(DatumText(d)), d) << d;
}

TEST(DayOfYearTest, MonthCodesStandAtTheirOwnPlaces) {
  EXPECT_EQ(MonatsKuerzel(1), "PRA");
  EXPECT_EQ(MonatsKuerzel(13), "NAM");
  EXPECT_EQ(MonatsKuerzel(14), "   ");
  EXPECT_EQ(MonatAusKuerzel("ing"), 11);
  EXPECT_EQ(MonatAusKuerzel("RAR"), 0);  // found, but not at a code's place
  EXPECT_EQ(MonatAusKuerzel(""), 0);
}

TEST(DayOfYearTest, NovadiTextsBothWays) {
  struct Case {
    int day;
    const char* text;
  };
  // The count starts at day 143 and runs in stretches of 73 days: eight weeks of nine days, then
  // one RHEL day. Thus 143 + 72 = 215 is "1RHEL", and 216 opens week 9.
  const Case cases[] = {{143, "1T01G"}, {215, "1RHEL"}, {216, "1T09G"}, {142, "5RHEL"},
                        {1, "5T25G"},   {360, "9T24G"}, {361, "3RHEL"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NovadiText(c.day), c.text) << c.day;
    EXPECT_EQ(NovadiAusText(c.text), c.day) << c.text;
  }
  struct Read {
    const char* text;
    int day;
  };
  const Read reads[] = {{" 1t01g ", 143}, {"1T1G", 143},    {"RHEL", 0}, {"1T", 0},
                        {"", 0},          {"1R", 73 + 142}, {"x", 0},    {"1T41G", 143}};
  for (const Read& r : reads) EXPECT_EQ(NovadiAusText(r.text), r.day) << '"' << r.text << '"';
  for (int d = 1; d <= 365; ++d) ASSERT_EQ(NovadiAusText(NovadiText(d)), d) << d;
}

TEST(DayOfYearTest, SeasonsFollowTheShift) {
  struct Case {
    int shift;
    int day;
    int season;
  };
  // Each season has 90 days, and the five days left over count as season 1. A shift of 45 moves
  // the borders forward, so season 2 starts at 91 - 45 = 46.
  const Case cases[] = {{0, 90, 1},  {0, 91, 2},  {0, 360, 4},  {0, 361, 1},  {0, 365, 1},
                        {45, 45, 1}, {45, 46, 2}, {45, 315, 4}, {45, 316, 1}, {45, 320, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(JahreszeitVonTag(static_cast<std::uint16_t>(c.day), c.shift), c.season)
        << c.shift << "/" << c.day;
  }
  struct Begin {
    int shift;
    int season;
    int day;
  };
  // Seasons 0 and 5 wrap round to 4 and 1. With shift 45, season 1 begins at 1 - 45 + 365 = 321,
  // although the leftover days 316 to 320 already read as season 1.
  const Begin begins[] = {{0, 1, 1},   {0, 2, 91}, {0, 3, 181},  {0, 4, 271},
                          {0, 0, 271}, {0, 5, 1},  {45, 1, 321}, {45, 2, 46}};
  for (const Begin& b : begins) {
    EXPECT_EQ(JahreszeitBeginn(b.season, b.shift), b.day) << b.shift << "/" << b.season;
  }
}

TEST(DayOfYearTest, SeasonNames) {
  EXPECT_EQ(JahreszeitName(0), "");
  EXPECT_EQ(JahreszeitName(4), "Frühling"_cp);
  EXPECT_EQ(JahreszeitName(6), "Seewetter");
  EXPECT_EQ(JahreszeitName(200), "Niederhöllen-Pandämonium"_cp);
}

}  // namespace
}  // namespace nimbo::calendar
