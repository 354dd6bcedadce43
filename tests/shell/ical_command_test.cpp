/*
 * Exports calendars with --ical and checks the files against the output of nimbo datum, against
 * repeated exports and, where it is installed, against a Python reader. RunWithIcal adds the
 * option and a fixed time zone to a command; Unfold joins the folded lines of the file, and Parse
 * sorts them into the calendar's properties and its events. These helpers record failures with
 * EXPECT and carry on, so a broken file can produce several messages. File names are relative and
 * land in the test's TempDir, which therefore has to exist before the first run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/cp437.h"
#include "tests/shell/run_nimbo.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

// Central European time with its summer time, without the zone files.
const std::string kZone = "TZ=CET-1CEST,M3.5.0,M10.5.0/3";
// The Debian package installs its module for the system's interpreter; another python3 found on
// the PATH might not see it.
const std::string kPython = "/usr/bin/python3";

// DTEND of an all-day event is exclusive, so the event of 19960630 ends on 19960701. Both values
// are written out here, which keeps date arithmetic out of the test.
struct Day {
  const char* date;   // as nimbo datum takes it
  const char* value;  // its DATE value
  const char* next;   // the DATE value of the day after
  bool two_halves;    // before July 1996
};

// The days must be all those from von to bis in order, because events are matched to them by
// index.
struct Range {
  const char* von;
  const char* bis;
  std::vector<Day> days;
};

// One range crosses the turn of a year, the other the change of July 1996, where 30.6. still has
// two halves and 1.7. has one. They share no day, so a UID found in both would be an error.
const Range kRanges[] = {
    {"31.12.1995",
     "2.1.1996",
     {{"31.12.1995", "19951231", "19960101", true},
      {"1.1.1996", "19960101", "19960102", true},
      {"2.1.1996", "19960102", "19960103", true}}},
    {"29.6.1996",
     "2.7.1996",
     {{"29.6.1996", "19960629", "19960630", true},
      {"30.6.1996", "19960630", "19960701", true},
      {"1.7.1996", "19960701", "19960702", false},
      {"2.7.1996", "19960702", "19960703", false}}},
};

// The empty entry runs with nimbo's defaults. The second entry is also used by index in the test
// of repeated exports, which spells out the same options once more; change them together.
const std::vector<std::vector<std::string>> kSettings = {
    {},
    {"--umrechnung", "1", "--jahresrechnung", "3"},
    {"--umrechnung", "4", "--jahresrechnung", "4"}};

// The parameters are part of the key: a date is found under "DTSTART;VALUE=DATE", and a DTSTART
// without that parameter counts as missing. The calendar's own properties are kept in the same
// type.
struct Event {
  std::map<std::string, std::vector<std::string>> properties;  // name with parameters → values
  // Fails the test when the property is missing or repeated, but still returns an empty text or
  // the first value, so the caller can go on.
  std::string Only(const std::string& name) const {
    const auto found = properties.find(name);
    EXPECT_TRUE(found != properties.end() && found->second.size() == 1) << name;
    return found == properties.end() || found->second.empty() ? "" : found->second[0];
  }
};

struct Parsed {
  Event calendar;
  std::vector<Event> events;
};

struct Exported {
  std::string out;  // the listing on standard output
  std::string ics;  // the file
};

// The zone is fixed because DTSTAMP is given in UTC while nimbo's clock is set in local time. A
// run that writes to standard error fails here, even with exit code 0.
Exported RunWithIcal(std::vector<std::string> args, const std::string& ics,
                     std::vector<std::string> env = {}) {
  args.insert(args.end(), {"--ical", ics});
  env.push_back(kZone);
  const auto run = Nimbo(args, env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return {run.out, testing::ReadFile(ics)};
}

std::string Export(const Range& range, const std::string& ics,
                   const std::vector<std::string>& settings, std::vector<std::string> env = {}) {
  std::vector<std::string> args{"kalender", "--von", range.von, "--bis", range.bis};
  args.insert(args.end(), settings.begin(), settings.end());
  return RunWithIcal(args, ics, std::move(env)).ics;
}

// The physical lines: each ended by CR LF, at most 75 octets, a continuation begun by a blank
// and never by the rest of a UTF-8 character; the whole text valid UTF-8. Gives them unfolded.
std::vector<std::string> Unfold(const std::string& text) {
  // The loop relies on DecodeUtf8 to move pos past what it has read.
  std::size_t pos = 0;
  while (pos < text.size()) EXPECT_TRUE(platform::DecodeUtf8(text, pos)) << pos;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "no CR LF at the end";
    if (end == std::string::npos) break;
    const std::string physical = text.substr(start, end - start);
    start = end + 2;
    // The search above stops only at the pair CR LF, so a lone CR or LF would still be inside the
    // line.
    EXPECT_EQ(physical.find_first_of("\r\n"), std::string::npos) << physical;
    // The CR LF is already cut off and does not count; the blank that begins a continuation does.
    EXPECT_LE(physical.size(), 75u) << physical;
    if (physical.empty() || physical[0] != ' ') {
      lines.push_back(physical);
      continue;
    }
    EXPECT_FALSE(lines.empty());
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If "ä" (C3 A4) were split, the line
    // would go on with A4, and A4 & C0 is 80.
    EXPECT_NE(static_cast<unsigned char>(physical[1]) & 0xC0, 0x80) << "a character split";
    // Just one blank belongs to the folding; any further ones are part of the text.
    if (!lines.empty()) lines.back() += physical.substr(1);
  }
  return lines;
}

// Backslash, semicolon and comma come escaped in a text value.
std::string Unescaped(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // An escaped character is skipped by the ++i below, so a semicolon or comma seen here stands
    // bare. "a\, b" passes and becomes "a, b".
    EXPECT_TRUE(value[i] != ';' && value[i] != ',') << value;
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      text += next == 'n' || next == 'N' ? '\n' : next;
    } else {
      text += value[i];
    }
  }
  return text;
}

// The calendar's properties and its events, by the strict rules no reader enforces.
Parsed Parse(const std::string& text) {
  const std::vector<std::string> lines = Unfold(text);
  Parsed parsed;
  EXPECT_TRUE(!lines.empty() && lines.front() == "BEGIN:VCALENDAR");
  EXPECT_TRUE(!lines.empty() && lines.back() == "END:VCALENDAR");
  // Properties go to whatever current points at, the calendar or the open event. It is set anew at
  // each BEGIN, because emplace_back may move the earlier events.
  Event* current = &parsed.calendar;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "BEGIN:VEVENT") {
      EXPECT_EQ(current, &parsed.calendar) << "nested event";
      current = &parsed.events.emplace_back();
    } else if (line == "END:VEVENT") {
      EXPECT_NE(current, &parsed.calendar) << "END without BEGIN";
      current = &parsed.calendar;
    } else {
      // The first colon ends the name, and later ones stay in the value. Without a colon, npos + 1
      // wraps to 0 and the whole line serves as name and value, so parsing goes on after the
      // failure.
      const std::size_t colon = line.find(':');
      EXPECT_NE(colon, std::string::npos) << line;
      current->properties[line.substr(0, colon)].push_back(line.substr(colon + 1));
    }
  }
  EXPECT_EQ(current, &parsed.calendar) << "event not ended";
  return parsed;
}

std::string DatumLine(const std::string& date, const std::vector<std::string>& settings,
                      bool afternoon) {
  std::vector<std::string> args{"datum", date};
  if (afternoon) args.push_back("--nachmittags");
  args.insert(args.end(), settings.begin(), settings.end());
  const auto run = Nimbo(args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return run.out.substr(0, run.out.find('\n'));
}

// A day with two halves gives "morning / afternoon", each as nimbo datum prints it; from July 1996
// on the single line stands alone.
std::string ExpectedSummary(const Day& day, const std::vector<std::string>& settings) {
  std::string summary = DatumLine(day.date, settings, false);
  if (day.two_halves) summary += " / " + DatumLine(day.date, settings, true);
  return summary;
}

TEST(IcalExport, OneEventPerDayAsNimboDatumSaysIt) {
  testing::TempDir dir;
  std::set<std::string> all_uids;
  std::size_t all_days = 0;
  for (const Range& range : kRanges) {
    for (const auto& settings : kSettings) {
      const Parsed parsed = Parse(Export(range, "k.ics", settings));
      EXPECT_EQ(parsed.calendar.Only("VERSION"), "2.0");
      EXPECT_NE(parsed.calendar.Only("PRODID"), "");
      EXPECT_EQ(parsed.calendar.Only("CALSCALE"), "GREGORIAN");
      ASSERT_EQ(parsed.events.size(), range.days.size()) << range.von;
      for (std::size_t i = 0; i < range.days.size(); ++i) {
        const Day& day = range.days[i];
        const Event& event = parsed.events[i];
        EXPECT_EQ(event.Only("DTSTART;VALUE=DATE"), day.value);
        EXPECT_EQ(event.Only("DTEND;VALUE=DATE"), day.next);
        // The clock stands at 15:00 on 22.12.2026, and in December the zone is one hour ahead of
        // UTC.
        EXPECT_EQ(event.Only("DTSTAMP"), "20261222T140000Z");
        EXPECT_EQ(Unescaped(event.Only("SUMMARY")), ExpectedSummary(day, settings)) << day.date;
        all_uids.insert(event.Only("UID"));
      }
      // Three settings times three and four days make 21, the number of different UIDs expected at
      // the end.
      all_days += range.days.size();
    }
  }
  // Unique within a file, and no two settings share one.
  EXPECT_EQ(all_uids.size(), all_days);
}

TEST(IcalExport, ExportingAgainKeepsTheUidsOfTheSameSettings) {
  testing::TempDir dir;
  const Range& range = kRanges[1];
  const std::string first = Export(range, "a.ics", kSettings[1]);
  const auto uids = [](const std::string& text) {
    std::vector<std::string> list;
    for (const Event& event : Parse(text).events) list.push_back(event.Only("UID"));
    return list;
  };
  // The columns change the listing, not the events.
  EXPECT_EQ(Export(range, "b.ics", {"--umrechnung", "1", "--jahresrechnung", "3", "--einspaltig"}),
            first);
  // Later, in summer time: the same events, stamped anew in UTC.
  const std::string later = Export(range, "c.ics", kSettings[1], {"NIMBO_JETZT=1.7.2027 00:30"});
  EXPECT_EQ(uids(later), uids(first));
  // In July the zone is two hours ahead, so 00:30 on 1.7.2027 is 22:30 of the day before in UTC.
  EXPECT_EQ(Parse(later).events[0].Only("DTSTAMP"), "20270630T223000Z");
  // Each of these differs from kSettings[1] in one option only, so either option alone has to
  // change the UIDs.
  for (const auto& other :
       {std::vector<std::string>{"--umrechnung", "2", "--jahresrechnung", "3"},
        std::vector<std::string>{"--umrechnung", "1", "--jahresrechnung", "1"}}) {
    const auto other_uids = uids(Export(range, "d.ics", other));
    for (const std::string& uid : uids(first)) {
      EXPECT_EQ(std::count(other_uids.begin(), other_uids.end(), uid), 0) << uid;
    }
  }
}

TEST(IcalExport, GoesWithTheOtherOptionsAndKeepsTheListing) {
  testing::TempDir dir;
  const auto plain = Nimbo({"kalender", "--von", "31.12.1995", "--bis", "2.1.1996"});
  const Exported both = RunWithIcal(
      {"kalender", "--von", "31.12.1995", "--bis", "2.1.1996", "--speichern", "k.agk"}, "k.ics");
  EXPECT_EQ(both.out, plain.out);
  EXPECT_EQ(Parse(both.ics).events.size(), 3u);
  EXPECT_NE(testing::ReadFile("k.agk"), "");
  const Exported printed =
      RunWithIcal({"kalender", "--von", "31.12.1995", "--bis", "2.1.1996", "--drucken"}, "p.ics",
                  {"NIMBO_LPT1=lpt1.txt"});
  // With --drucken the listing goes to the printer file instead of standard output, while the
  // export stays the same byte for byte.
  EXPECT_EQ(printed.out, "");
  EXPECT_EQ(printed.ics, both.ics);
  EXPECT_NE(testing::ReadFile("lpt1.txt"), "");
  // The 44-year cut holds for the events as well.
  const auto cut = Nimbo({"kalender", "--von", "1.1.1600", "--bis", "1.1.1700", "--ical", "l.ics"});
  // The shortened range is reported on standard error but is no failure. RunWithIcal would reject
  // that message, so nimbo is called directly.
  EXPECT_EQ(cut.exit_code, 0);
  EXPECT_EQ(cut.err, "Ende: 1.1.1643\n");
  const Parsed parsed = Parse(testing::ReadFile("l.ics"));
  // From 1.1.1600 to 1.1.1643 there are 43 years of 365 days and 11 leap days, 15706 in all, and
  // the last day counts as well.
  ASSERT_EQ(parsed.events.size(), 15707u);
  EXPECT_EQ(parsed.events.back().Only("DTSTART;VALUE=DATE"), "16430101");
}

TEST(IcalExport, APathThatCannotBeWrittenGivesOneLine) {
  testing::TempDir dir;
  std::filesystem::create_directory("ordner");
  const struct {
    const char* path;
    const char* message;
  } kCases[] = {
      {"fehlt/k.ics", "Konnte fehlt/k.ics nicht speichern: Das Verzeichnis gibt es nicht.\n"},
      {"ordner", "Konnte ordner nicht speichern: Unter dem Namen steht ein Verzeichnis.\n"},
  };
  for (const auto& c : kCases) {
    const auto run =
        Nimbo({"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--ical", c.path});
    EXPECT_EQ(run.exit_code, 2) << c.path;
    // The listing is held back too when the export fails.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
  // Only the directory made above may be there afterwards: no partly written file beside it, and
  // none inside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_TRUE(std::filesystem::is_empty("ordner"));
}

// An independent reader: the Debian package python3-icalendar, where it is installed.
TEST(IcalExport, AnRfc5545ReaderReadsIt) {
  if (testing::RunProcess(kPython, {"-c", "import icalendar"}).exit_code != 0) {
    GTEST_SKIP() << "python3-icalendar is not installed (apt-get install python3-icalendar): "
                    "the iCal file is not read by an independent reader";
  }
  // The script prints tab-separated text: a line with the number of errors the reader collected,
  // the version and the scale, then a line per event. The file is opened as bytes so that its line
  // ends reach the reader unchanged.
  const std::string kScript =
      "import sys, icalendar\n"
      "c = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
      "errors = sum(len(x.errors) for x in c.walk())\n"
      "print(errors, c['VERSION'], c['CALSCALE'], sep='\\t')\n"
      "for e in c.walk('VEVENT'):\n"
      "    print(e['UID'], e.decoded('DTSTART').isoformat(), e.decoded('DTEND').isoformat(),\n"
      "          e.decoded('DTSTAMP').isoformat(), str(e['SUMMARY']), sep='\\t')\n";
  testing::TempDir dir;
  for (const Range& range : kRanges) {
    for (const auto& settings : kSettings) {
      const Parsed strict = Parse(Export(range, "k.ics", settings));
      // The encoding is set so that characters outside ASCII are printed as UTF-8 whatever the
      // locale.
      const auto read =
          testing::RunProcess(kPython, {"-c", kScript, "k.ics"}, {"PYTHONIOENCODING=utf-8"});
      ASSERT_EQ(read.exit_code, 0) << read.err;
      std::string expected = "0\t2.0\tGREGORIAN\n";
      for (std::size_t i = 0; i < range.days.size(); ++i) {
        const std::string start = range.days[i].value;
        const std::string end = range.days[i].next;
        const auto iso = [](const std::string& v) {
          return v.substr(0, 4) + "-" + v.substr(4, 2) + "-" + v.substr(6, 2);
        };
        // The dates come from the table above, UID and summary from the strict parser, so both
        // readers must agree on them. For example, 19951231 is expected as 1995-12-31.
        expected += strict.events[i].Only("UID") + "\t" + iso(start) + "\t" + iso(end) +
                    "\t2026-12-22T14:00:00+00:00\t" + Unescaped(strict.events[i].Only("SUMMARY")) +
                    "\n";
      }
      EXPECT_EQ(read.out, expected) << range.von;
    }
  }
}

}  // namespace
}  // namespace nimbo::shell
