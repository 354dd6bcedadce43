/*
 * Checks the calendar's iCalendar output at three levels: single folded and escaped lines, the
 * whole text as WriteIcal hands it to a callback in pieces, and the file that SaveIcal leaves on
 * disk. An IcalExport carries the range of days, the form of the dates and the moment for the time
 * stamp. The callback returns 0 to go on, and another value ends the writing and becomes the
 * result.
 */
#include "calendar/ical_export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/dos_error.h"
#include "tests/support/messages.h"
#include "tests/support/temp_dir.h"

namespace nimbo::calendar {
namespace {

std::string Folded(std::string_view line) {
  std::string out;
  AppendIcalLine(out, line);
  return out;
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

TEST(IcalLine, FoldsAt75OctetsBetweenCharacters) {
  const std::string a75(75, 'a');
  const std::string ae = "\xC3\xA4";            // ä, 2 octets
  const std::string euro = "\xE2\x82\xAC";      // €, 3 octets
  const std::string clef = "\xF0\x9D\x84\x9E";  // 𝄞, 4 octets
  struct Case {
    std::string line;
    std::string folded;
  };
  // A line holds 75 octets without its CR LF, and the blank that opens a continuation counts,
  // leaving 74 for content. A character is never split: after 74 letters "ä" would reach 76 and
  // moves down whole, while after 73 it still fits.
  const Case cases[] = {
      {a75, a75 + "\r\n"},
      {a75 + "b", a75 + "\r\n b\r\n"},
      {a75 + std::string(74, 'b') + "c", a75 + "\r\n " + std::string(74, 'b') + "\r\n c\r\n"},
      {std::string(74, 'a') + ae, std::string(74, 'a') + "\r\n " + ae + "\r\n"},
      {std::string(73, 'a') + euro, std::string(73, 'a') + "\r\n " + euro + "\r\n"},
      {std::string(72, 'a') + clef + "z", std::string(72, 'a') + "\r\n " + clef + "z\r\n"},
      {std::string(73, 'a') + ae + "z", std::string(73, 'a') + ae + "\r\n z\r\n"},
      {"", "\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Folded(c.line), c.folded) << c.line.size();
  // A long run of multi-octet characters: every line within 75 octets, unfolded whole.
  std::string umlauts;
  // Mixing characters of two and three octets shifts the place where each line must break.
  for (int i = 0; i < 200; ++i) umlauts += i % 3 == 0 ? euro : ae;
  const std::string folded = Folded("SUMMARY:" + umlauts);
  std::string unfolded;
  std::size_t start = 0;
  for (std::size_t end = folded.find("\r\n"); end != std::string::npos;
       start = end + 2, end = folded.find("\r\n", start)) {
    const std::string_view physical(folded.data() + start, end - start);
    EXPECT_LE(physical.size(), 75u);
    // Unfolding drops the one blank that each line after the first begins with.
    const std::string_view content = start == 0 ? physical : physical.substr(1);
    if (start > 0) {
      EXPECT_EQ(physical[0], ' ');
    }
    // Octets of the form 10xxxxxx continue a UTF-8 character, so a line starting with one would
    // have cut it in two.
    EXPECT_NE(static_cast<unsigned char>(content[0]) & 0xC0, 0x80) << start;
    unfolded += content;
  }
  EXPECT_EQ(unfolded, "SUMMARY:" + umlauts);
}

TEST(IcalLine, EscapesTextValues) {
  // Backslash, semicolon, comma and line break are escaped; the colon and the umlaut pass
  // unchanged.
  EXPECT_EQ(IcalEscape("a\\b;c,d\ne \xC3\xA4:"), "a\\\\b\\;c\\,d\\ne \xC3\xA4:");
}

class IcalExportTest : public ::testing::Test {
 protected:
  static Datumsform Form(int umrechnung, int jahresrechnung) {
    return *DatumsformNr(umrechnung, jahresrechnung);
  }
  testing::RegisterScope scope_;
};

TEST_F(IcalExportTest, WritesInPiecesAndStopsAtTheFirstError) {
  const IcalExport calendar{{1600, 1, 1}, {1643, 12, 31}, Form(1, 2), {{2026, 12, 22}}};
  std::string whole;
  int pieces = 0;
  EXPECT_EQ(WriteIcal(calendar,
                      [&](std::string_view piece) {
                        EXPECT_LT(piece.size(), 70000u);
                        whole += piece;
                        ++pieces;
                        return 0;
                      }),
            0);
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(whole.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  EXPECT_EQ(whole.substr(whole.size() - 15), "END:VCALENDAR\r\n");
  // 44 years of 365 days and the 11 leap days from 1600 to 1640 make 16071, one event per day.
  EXPECT_EQ(Count(whole, "BEGIN:VEVENT\r\n"), 16071u);
  // The identifiers carry the numbers of the conversion and the reckoning, here those of Form(1,
  // 2).
  EXPECT_EQ(Count(whole, "-U1-J2@nimbo\r\n"), 16071u);
  int calls = 0;
  // The error comes from the second piece; no third call may follow it.
  EXPECT_EQ(WriteIcal(calendar, [&](std::string_view) { return ++calls == 2 ? 101 : 0; }), 101);
  EXPECT_EQ(calls, 2);
}

TEST_F(IcalExportTest, TheLastPossibleDayEndsByItsDuration) {
  std::string whole;
  EXPECT_EQ(WriteIcal({{9999, 12, 30}, {9999, 12, 31}, Form(2, 1), {{2026, 12, 22}, 14, 5, 9}},
                      [&](std::string_view piece) {
                        whole += piece;
                        return 0;
                      }),
            0);
  EXPECT_NE(whole.find("DTSTAMP:20261222T140509Z\r\n"), std::string::npos);
  EXPECT_NE(whole.find("DTSTART;VALUE=DATE:99991230\r\nDTEND;VALUE=DATE:99991231\r\n"),
            std::string::npos);
  // DTEND names the day after the event, and after 31.12.9999 that would need a year of five
  // digits, so this event states its length instead.
  EXPECT_NE(whole.find("DTSTART;VALUE=DATE:99991231\r\nDURATION:P1D\r\n"), std::string::npos);
}

TEST_F(IcalExportTest, AFailedSaveKeepsTheOldFile) {
  const IcalExport calendar{{1996, 1, 1}, {1996, 1, 2}, Form(2, 1), {{2026, 12, 22}}};
  for (const platform::SaveStep step : {platform::SaveStep::kWrite, platform::SaveStep::kRename}) {
    testing::TempDir dir;
    dir.Write("k.ics", "old");
    // A full disk is simulated once while writing and once while renaming; both must report the
    // same write error.
    platform::InjectSaveFault(step, ENOSPC);
    const int error = SaveIcal("k.ics", calendar);
    platform::ClearSaveFaults();
    EXPECT_EQ(error, platform::kDiskWriteError);
    EXPECT_EQ(dir.Read("k.ics"), "old");
    // The single entry left is k.ics itself, so the failed save has left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
  testing::TempDir dir;
  EXPECT_EQ(SaveIcal("k.ics", calendar), 0);
  EXPECT_EQ(Count(dir.Read("k.ics"), "BEGIN:VEVENT"), 2u);
}

}  // namespace
}  // namespace nimbo::calendar
