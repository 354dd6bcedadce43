/*
 * Checks reading calendar files from bytes and writing them to disk. Reading accepts formats 1 to
 * 3, whose headers grow with the number, and refuses a file whose header is incomplete or wrong.
 * Writing produces format 3, and the second test passes those bytes back to the reader to show
 * that header and lines survive.
 */
#include "calendar/calendar_file.h"

#include <gtest/gtest.h>

#include "tests/support/messages.h"
#include "tests/support/temp_dir.h"

namespace nimbo::calendar {
namespace {

TEST(CalendarFile, ReadsEveryFormatAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    // The defaults let refused cases stop at read, as nothing else is compared for them.
    bool two = false;
    const char* beginn = "";
    int lines = 0;
  };
  // Format 1 has only the two days after its number, format 2 puts the column switch before them,
  // and format 3 puts the signature before that. The signature may end in a blank but must match
  // in case. A day is cut to 10 characters and then trimmed: "1.1.1996  x" becomes "1.1.1996" with
  // two blanks, which are dropped.
  const Case cases[] = {
      {"format 3", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\na\r\nb\r\n", true, true,
       "1.1.1996", 2},
      {"signature with a trailing blank", "3\r\nNimbo Kalender \r\naus\r\n1.1.1996\r\n2.1.1996\r\n",
       true, false, "1.1.1996", 0},
      {"signature in other letters", "3\r\nnimbo kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n",
       false},
      {"format 1", "1\r\n1.1.1996\r\n2.1.1996\r\nx\r\n", true, false, "1.1.1996", 1},
      {"format 2 with ja", "2\r\nja\r\n 1.1.1996 \r\n2.1.1996\r\nx", true, true, "1.1.1996", 1},
      {"LF line ends", "3\nNimbo Kalender\nEIN\n1.1.1996\n2.1.1996\nline\n", true, true, "1.1.1996",
       1},
      {"format 4", "4\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n", false},
      {"format 0", "0\r\n1.1.1996\r\n2.1.1996\r\n", false},
      {"no number", "drei\r\n", false},
      {"empty first day", "1\r\n  \r\n2.1.1996\r\n", false},
      {"cut after the first day", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n", false},
      {"cut after the signature", "3\r\nNimbo Kalender\r\n", false},
      {"empty file", "", false},
      {"a long day keeps 10", "1\r\n11.11.19961111\r\n2.1.1996\r\n", true, false, "11.11.1996", 0},
      {"a cut day ends in no blank", "1\r\n1.1.1996  x\r\n2.1.1996\r\n", true, false, "1.1.1996",
       0},
  };
  for (const Case& c : cases) {
    const auto read = ReadCalendarBytes(c.bytes);
    ASSERT_EQ(read.has_value(), c.read) << c.what;
    // A refused file has no header or lines to compare.
    if (!read) continue;
    EXPECT_EQ(read->header.zwei_spalten, c.two) << c.what;
    EXPECT_EQ(read->header.beginn, c.beginn) << c.what;
    EXPECT_EQ(static_cast<int>(read->lines.size()), c.lines) << c.what;
  }
}

TEST(CalendarFile, WritesTheHeaderAndLinesAndReadsThemBack) {
  testing::TempDir dir;
  testing::RegisterScope scope;
  base::THeapList* list = base::THeapList::Init(4);
  EXPECT_TRUE(list->InitElement("   1.1.1996  Mo Er 23PRA 26nH Hel"));
  EXPECT_TRUE(list->InitElement("zweite Zeile"));
  const CalendarHeader header{true, "1.1.1996", "2.1.1996"};
  // Zero means the file was saved.
  ASSERT_EQ(SaveCalendarFile("test.agk", header, *list), 0);
  const std::string bytes = dir.Read("test.agk");
  EXPECT_EQ(bytes,
            "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n"
            "   1.1.1996  Mo Er 23PRA 26nH Hel\r\nzweite Zeile\r\n");
  const auto read = ReadCalendarBytes(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->header.zwei_spalten, true);
  EXPECT_EQ(read->header.ende, "2.1.1996");
  EXPECT_EQ(read->lines,
            (std::vector<std::string>{"   1.1.1996  Mo Er 23PRA 26nH Hel", "zweite Zeile"}));
  // Index 2 is the column switch, after the format number and the signature; a single column is
  // written as "aus".
  EXPECT_EQ(KalenderKopf({false, "1.1.1996", "2.1.1996"})[2], "aus");
}

}  // namespace
}  // namespace nimbo::calendar
