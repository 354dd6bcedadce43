#include "calendar/calendar_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/conversion.h"
#include "platform/heap.h"
#include "tests/support/messages.h"

namespace nimbo::calendar {
namespace {

class CalendarLinesTest : public ::testing::Test {
 protected:
  // "Auf Sonnenwende justiert" in Hal years.
  static Datumsform Hal() { return {}; }
  testing::RegisterScope scope_;
};

TEST_F(CalendarLinesTest, TheLinesOfKnownDays) {
  const RealDay d1{1996, 1, 1};
  EXPECT_EQ(KalenderTagText(d1), "     1.1.1996");
  EXPECT_EQ(KalenderZeileZwei(KalenderTagText(d1), d1, Hal()),
            "   1.1.1996  Mo Er 23PRA 26nH Hel      Ma 24PRA 26nH          9T27G/1T28G ");
  const RealDay d2{2000, 1, 6};
  EXPECT_EQ(KalenderZeileZwei(KalenderTagText(d2), d2, Hal()),
            "   6.1.2000N Do Ma 29FIR 30nH          4T08G ");
  EXPECT_EQ(KalenderZeileEins(d1, true, Hal()), "Er 23PRA 26nH Hel     9T27G");
  EXPECT_EQ(KalenderZeileEins(d1, false, Hal()), "Ma 24PRA 26nH         1T28G");
  EXPECT_EQ(KalenderElementZwei::Init(d1, Hal())->GetText(),
            KalenderZeileZwei(KalenderTagText(d1), d1, Hal()));
  EXPECT_EQ(KalenderElementEins::Init(d1, false, Hal())->GetText(), "Ma 24PRA 26nH         1T28G");
  // An element keeps the form it was made in.
  const Datumsform bote_horas = *DatumsformNr(4, 3);
  EXPECT_EQ(KalenderElementZwei::Init(d1, bote_horas)->GetText(),
            KalenderZeileZwei(KalenderTagText(d1), d1, bote_horas));
  EXPECT_EQ(KalenderElementEins::Init(d1, true, bote_horas)->GetText(),
            KalenderZeileEins(d1, true, bote_horas));
  EXPECT_NE(KalenderZeileEins(d1, true, bote_horas), KalenderZeileEins(d1, true, Hal()));
}

// What the walk keeps from day to day (the month's date, weekday and moon, the Aventurian years
// of the halves) gives every day the lines that the day alone has: through the turns of months
// and years, a year without its leap day, the first year of the moon, July 1996 and the last
// days, in every conversion and reckoning.
TEST_F(CalendarLinesTest, TheWalkGivesEachDayItsOwnLines) {
  const RealDay ranges[][2] = {{{1600, 1, 1}, {1600, 3, 10}},
                               {{1699, 12, 20}, {1701, 1, 10}},
                               {{1995, 1, 1}, {1997, 12, 31}},
                               {{9998, 12, 15}, {9999, 12, 31}}};
  for (int umrechnung = 1; umrechnung <= 4; ++umrechnung) {
    for (int n = 1; n <= 4; ++n) {
      const Datumsform form = *DatumsformNr(umrechnung, n);
      for (const auto& [begin, end] : ranges) {
        CalendarCursor two(begin, true, form);
        CalendarCursor one(begin, false, form);
        for (; two.Day() <= end; two.Advance(), one.Advance()) {
          const RealDay d = two.Day();
          base::LineBuffer line;
          two.PutLine(line, 0);
          ASSERT_EQ(line.View(), KalenderZeileZwei(KalenderTagText(d), d, form))
              << KalenderTagText(d) << " #" << umrechnung << "/" << n;
          ASSERT_EQ(one.Lines(), VorJuli1996(d.month, d.year) ? 2 : 1);
          for (int i = 0; i < one.Lines(); ++i) {
            base::LineBuffer half;
            one.PutLine(half, i);
            ASSERT_EQ(half.View(), KalenderZeileEins(d, i == 0, form))
                << KalenderTagText(d) << " " << i << " #" << umrechnung << "/" << n;
          }
        }
      }
    }
  }
}

TEST_F(CalendarLinesTest, RangesAndTheirCut) {
  struct Case {
    const char* begin;
    const char* end;
    bool accepted;
  };
  const Case cases[] = {
      {"31.12.1995", "1.1.1996", true}, {"1.1.1997", "31.12.1996", false},
      {"1.1.1996", "1.1.1996", false},  {"1.1.1599", "1.1.1700", false},
      {"1.1.1600", "1.1.1700", true},   {"31.2.2000", "1.3.2000", false},
      {"1.1.1996", "31.2.2000", false}, {"28.2.2000", "1.3.2000", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RangeAccepted(c.begin, c.end), c.accepted) << c.begin << " " << c.end;
  EXPECT_EQ(CutToMaxYears({1600, 1, 1}, {1700, 1, 1}), (RealDay{1643, 1, 1}));
  EXPECT_EQ(CutToMaxYears({1600, 1, 1}, {1700, 2, 29}), (RealDay{1643, 2, 28}));
  EXPECT_EQ(CutToMaxYears({1600, 1, 1}, {1704, 2, 29}), (RealDay{1643, 2, 28}));
  EXPECT_EQ(CutToMaxYears({1601, 1, 1}, {1700, 2, 29}), (RealDay{1644, 2, 29}));
  EXPECT_EQ(CutToMaxYears({1600, 1, 1}, {1643, 12, 31}), (RealDay{1643, 12, 31}));
}

TEST_F(CalendarLinesTest, FillingCountsDaysAndHalves) {
  struct Case {
    RealDay begin, end;
    bool two_columns;
    int lines;
  };
  const Case cases[] = {
      {{1995, 12, 31}, {1996, 1, 1}, true, 2},
      {{1996, 6, 30}, {1996, 7, 1}, false, 3},
      {{2000, 2, 28}, {2000, 3, 1}, true, 3},
      {{1600, 1, 1}, {1643, 1, 1}, true, 15707},
  };
  for (const Case& c : cases) {
    for (const bool saving : {false, true}) {
      base::THeapList* list = base::THeapList::Init(1000);
      const CalendarFill fill = FillCalendar(*list, c.begin, c.end, c.two_columns, saving, Hal());
      EXPECT_FALSE(fill.cut);
      EXPECT_EQ(list->Count(), c.lines) << c.lines << (saving ? " saving" : "");
      EXPECT_EQ(fill.ende, KalenderTagText(c.end).substr(3));
      list->Done();
    }
  }
}

TEST_F(CalendarLinesTest, AFullListCutsAtTheLastDayWithALine) {
  base::THeapList* list = base::THeapList::Init((1643 - 1600 + 1) * 366);
  const CalendarFill fill = FillCalendar(*list, {1600, 1, 1}, {1643, 12, 31}, false, true, Hal());
  EXPECT_TRUE(fill.cut);
  EXPECT_EQ(list->Count(), 16354);
  EXPECT_EQ(fill.ende, " 21.5.1622");  // day 8177 with both halves; the next day found no room
}

TEST_F(CalendarLinesTest, LittleMemoryCutsAfterADay) {
  base::THeapList* list = base::THeapList::Init(400);
  platform::SetHeapBudget(platform::HeapInUse() + 5100);
  const CalendarFill fill = FillCalendar(*list, {1996, 1, 1}, {1996, 12, 31}, true, false, Hal());
  platform::SetHeapBudget(64u << 20);
  EXPECT_TRUE(fill.cut);
  EXPECT_GT(list->Count(), 0);
  EXPECT_LT(list->Count(), 10);
  EXPECT_EQ(list->GetElement(list->Count()).substr(1, 10), fill.ende);
}

// The calendar that goes out as it is made is the list's, line by line without trailing blanks,
// in blocks of whole lines, and is cut where the list's size cuts it: one column over 44 years
// fills the list in 1622, part-way through a day in the second range.
TEST_F(CalendarLinesTest, TheStreamedCalendarIsTheLists) {
  struct Case {
    RealDay begin, end;
    bool two_columns;
  };
  const Case cases[] = {
      {{1600, 1, 1}, {1643, 12, 31}, false}, {{1611, 1, 2}, {1654, 6, 30}, false},
      {{1996, 6, 30}, {1996, 7, 2}, false},  {{1600, 1, 1}, {1643, 12, 31}, true},
      {{1999, 2, 28}, {2042, 3, 1}, true},
  };
  for (const Case& c : cases) {
    base::THeapList* list = base::THeapList::Init((c.end.year - c.begin.year + 1) * 366);
    const std::size_t most = list->MostElements();
    const auto plan = PlanCalendar(c.begin, c.end, c.two_columns, most);
    std::string streamed;
    PutCalendar(c.begin, c.end, c.two_columns, Hal(), most, [&](std::string_view block) {
      EXPECT_EQ(block.back(), '\n');
      streamed += block;
    });
    const CalendarFill fill = FillCalendar(*list, c.begin, c.end, c.two_columns, false, Hal());
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->cut, fill.cut);
    EXPECT_EQ(plan->ende, fill.ende);
    std::string listed;
    for (int i = 1; i <= list->Count(); ++i) {
      const std::string line = list->GetElement(i);
      listed += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    EXPECT_EQ(streamed, listed) << fill.ende;
    list->Done();
  }
  // Where the memory might not hold the list, only the list can tell where it ends.
  platform::SetHeapBudget(platform::HeapInUse() + 100000);
  EXPECT_FALSE(PlanCalendar({1600, 1, 1}, {1643, 12, 31}, true, 16354).has_value());
  platform::SetHeapBudget(64u << 20);
}

}  // namespace
}  // namespace nimbo::calendar
