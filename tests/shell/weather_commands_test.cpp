/*
 * Runs the wetter and zeige commands through Nimbo() and compares exit code, output and error text
 * with what is expected. A test makes its TempDir first, because the relative names given to a
 * command are read back through it; many then store a weather with --speichern and read it again
 * through zeige, --fortsetzen or its raw bytes. Day 0 is the state before the period, so csv
 * output has its heading at index 0 and day d at index d + 1. Fixed seeds make runs comparable, so
 * rolled values can be checked against another run instead of constants.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "calendar/day_of_year.h"
#include "shell/period_arguments.h"
#include "tests/shell/run_nimbo.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/weather/weather_state.h"
#include "weather/climate_tables.h"
#include "weather/day_correction.h"
#include "weather/forecast_state.h"
#include "weather/weather_file.h"

namespace nimbo::shell {
namespace {

using testing::OutputLines;

std::size_t Fields(const std::string& line) {
  // Counts the separators and not the texts, so an empty field counts too: "0;;1" has two
  // semicolons and three fields.
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')) + 1;
}

TEST(WetterCommand, TheListOfASeasonPeriod) {
  testing::TempDir dir;
  const auto run = Nimbo({"wetter", "--tage", "12", "--jahreszeit", "Frühling", "--seed", "3"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  const auto lines = OutputLines(run.out);
  // The description, the column heading and 12 days make 14 lines. The text form leaves out day 0,
  // so day d stands at index d + 1 here as well.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "12 Tage im Frühling");
  EXPECT_EQ(lines[1], "Nr Lage                         Wind               Temperatur");
  EXPECT_EQ(lines[2].substr(0, 4), "  1 ");
  EXPECT_EQ(lines[13].substr(0, 4), " 12 ");
  // back() is undefined on an empty string, so this check also relies on the text form having no
  // blank line between description and table.
  for (const std::string& line : lines) EXPECT_NE(line.back(), ' ') << line;
  // The same seed, from the option or the environment, gives the same weather.
  EXPECT_EQ(Nimbo({"wetter", "--tage", "12", "--jahreszeit", "4", "--seed", "3"}).out, run.out);
  EXPECT_EQ(Nimbo({"wetter", "--tage", "12", "--jahreszeit", "fruehling"}, {"NIMBO_SEED=3"}).out,
            run.out);
  EXPECT_NE(Nimbo({"wetter", "--tage", "12", "--jahreszeit", "4", "--seed", "4"}).out, run.out);
  const auto raw = Nimbo({"wetter", "--tage", "1", "--jahreszeit", "4", "--seed", "3", "--cp437"});
  // In code page 437 the byte 0x81 is "ü". The escape ends before the "h", which is no hex digit,
  // so the literal needs no split. A single day must also read "Tag" and not "Tage".
  EXPECT_EQ(OutputLines(raw.out)[0], "1 Tag im Fr\x81hling");
}

TEST(WetterCommand, CsvRowsForEveryDayFromDayZero) {
  testing::TempDir dir;
  const auto run =
      Nimbo({"wetter", "--tage", "999", "--jahreszeit", "1", "--seed", "7", "--format", "csv"});
  EXPECT_EQ(run.exit_code, 0);
  const auto lines = OutputLines(run.out);
  // The heading and the days 0 to 999 make 1001 lines, so day 999 is found at index 1000.
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], "Tag;Datum;Jahreszeit;Lage;Wind;Temperatur;Lagetext;Windtext;Temperaturtext");
  // A land period given by its season alone has no dates. The column stays empty but keeps its
  // semicolon, which is why the rows still have nine fields.
  EXPECT_EQ(lines[1].substr(0, 5), "0;;1;");
  EXPECT_EQ(lines[1000].substr(0, 7), "999;;1;");
  for (const std::string& line : lines) ASSERT_EQ(Fields(line), 9u) << line;
  EXPECT_EQ(
      Nimbo({"wetter", "--tage", "999", "--jahreszeit", "1", "--seed", "7", "--format", "csv"}).out,
      run.out);

  // Dated: the date of day 0 is the day before the start; sea days give a direction.
  const auto dated = OutputLines(
      Nimbo({"wetter", "--von", "1PRA", "--bis", "2PRA", "--seed", "1", "--format", "csv"}).out);
  ASSERT_EQ(dated.size(), 4u);
  // Day 0 of a period from 1PRA falls back over the turn of the year to 5NAM, the last day of the
  // year.
  EXPECT_EQ(dated[1].substr(0, 9), "0;5NAM;1;");
  EXPECT_EQ(dated[2].substr(0, 11), "1;1PRA;1;8;");  // 1 PRA has its fixed weather
  const auto sea = OutputLines(Nimbo({"wetter", "--tage", "1", "--jahreszeit", "see", "--beginn",
                                      "3T07G", "--seed", "2", "--format", "csv"})
                                   .out);
  ASSERT_EQ(sea.size(), 3u);
  // The count behind 3T07G starts with 1T01G, which is 23BOR. Six full G of nine days and three
  // more make it the 57th day, 56 days after 23BOR: 7 to the end of BOR, 30 for HES and 19 into
  // FIR.
  EXPECT_EQ(sea[2].substr(0, 10), "1;19FIR;6;");
}

TEST(WetterCommand, JsonAndMarkdown) {
  testing::TempDir dir;
  const auto json = OutputLines(
      Nimbo({"wetter", "--von", "90", "--bis", "91", "--seed", "5", "--format", "json"}).out);
  // The opening line, the days 0 to 2 and the closing line make five. A day is followed by a comma
  // except the last one, at index 3, since JSON allows none before the closing bracket.
  ASSERT_EQ(json.size(), 5u);
  EXPECT_EQ(json[0], "{\"beschreibung\": \"2 Tage von 30EFF bis 1TRA\", \"tage\": [");
  EXPECT_EQ(json[1].substr(0, 46), "  {\"Tag\": 0, \"Datum\": \"29EFF\", \"Jahreszeit\": 1");
  EXPECT_EQ(json[4], "]}");
  EXPECT_EQ(json[3].back(), '}');
  EXPECT_EQ(json[2].back(), ',');
  const auto markdown = OutputLines(
      Nimbo({"wetter", "--tage", "2", "--jahreszeit", "6", "--seed", "5", "--format", "markdown"})
          .out);
  // Description, blank line, heading, rule and two days: unlike csv and json, markdown leaves out
  // day 0. A sea period has a direction in place of the temperature, and its days carry dates from
  // 1PRA on even without --beginn.
  ASSERT_EQ(markdown.size(), 6u);
  EXPECT_EQ(markdown[0], "2 Tage auf See");
  EXPECT_EQ(markdown[1], "");
  EXPECT_EQ(markdown[2], "| Nr | Datum | Lage | Wind | Richtung |");
  EXPECT_EQ(markdown[3], "|---:|---|---|---|---|");
  EXPECT_EQ(markdown[4].substr(0, 11), "| 1 | 1PRA ");
}

TEST(WetterCommand, SavesAFileThatZeigeShowsAsItWasPrinted) {
  testing::TempDir dir;
  for (const char* format : {"text", "csv", "json", "markdown"}) {
    // Each pass writes over the file of the pass before it, so --speichern has to replace an
    // existing file without asking.
    const auto saved = Nimbo({"wetter", "--von", "300", "--bis", "20", "--seed", "9", "--format",
                              format, "--speichern", "w.agw"});
    EXPECT_EQ(saved.exit_code, 0);
    const std::string file = dir.Read("w.agw");
    // The days 300 to 365 are 66 and 1 to 20 are 20 more, 86 in all. Each adds one byte to each of
    // the four arrays; the four bytes of day 0 are part of the 32.
    ASSERT_EQ(file.size(), 32u + 4 * 86);
    // The heading carries its length in front: 0x0C is 12, the length of "Nimbo Wetter", which
    // makes 13 bytes.
    EXPECT_EQ(file.substr(0, 13), "\x0CNimbo Wetter");
    // The name is given in other letter case than when it was saved, and zeige still has to find
    // the file.
    const auto shown = Nimbo({"zeige", "W.AGW", "--format", format});
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out, saved.out) << format;
  }
  const auto sea = Nimbo({"wetter", "--tage", "5", "--jahreszeit", "6", "--seed", "2",
                          "--speichern", "SEE.AGW", "--cp437"});
  EXPECT_EQ(Nimbo({"zeige", "see.agw", "--cp437"}).out, sea.out);
}

// Every file that a command reads is named with the reason when it cannot be loaded.
TEST(ZeigeCommand, NamesTheFileAndTheReasonOfAFailedLoad) {
  testing::TempDir dir;
  dir.Write("K.AGK", "4\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n1.1.1996\r\n");
  dir.Write("KALENDER.AGW", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n1.1.1996\r\n");
  // The heading takes 13 bytes and two more follow, so the file is known as a weather but ends too
  // early: this must give "unvollständig" and not "kein NIMBO-Wetter".
  dir.Write("KURZ.AGW", std::string("\x0CNimbo Wetter\x01\x01", 15));
  std::filesystem::create_directory(dir.path() / "ORDNER.AGW");
  // Opening a pipe for reading waits until somebody writes to it. The load must therefore look at
  // the kind of file first, or this case would hang instead of failing.
  ASSERT_EQ(mkfifo((dir.path() / "ROHR.AGK").c_str(), 0600), 0);
  // The ending of the name decides what a file is read as: KALENDER.AGW holds calendar text and is
  // refused as a weather. K.TXT is never written here, yet its message is about the kind and not
  // about a missing file, so the ending is judged before the file is looked for.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"zeige", "FEHLT.AGW"}, "Konnte FEHLT.AGW nicht laden: Die Datei gibt es nicht."},
      {{"zeige", "fehlt/K.AGK"}, "Konnte fehlt/K.AGK nicht laden: Die Datei gibt es nicht."},
      {{"zeige", "ORDNER.AGW"},
       "Konnte ORDNER.AGW nicht laden: Unter dem Namen steht ein Verzeichnis."},
      {{"zeige", "ROHR.AGK"}, "Konnte ROHR.AGK nicht laden: Das ist keine gewöhnliche Datei."},
      {{"zeige", "KURZ.AGW"}, "Konnte KURZ.AGW nicht laden: Die Datei ist unvollständig."},
      {{"zeige", "KALENDER.AGW"},
       "Konnte KALENDER.AGW nicht laden: Die Datei ist kein NIMBO-Wetter."},
      {{"zeige", "K.TXT"}, "Konnte K.TXT nicht laden: Die Datei ist kein NIMBO-Wetter."},
      {{"zeige", "K.AGK"}, "Konnte K.AGK nicht laden: Die Datei ist kein Nimbo-Kalender."},
      {{"wetter", "--fortsetzen", "FEHLT.AGW", "--tage", "2"},
       "Konnte FEHLT.AGW nicht laden: Die Datei gibt es nicht."},
  };
  for (const auto& c : kCases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
  // A file too large for the memory says so once.
  ASSERT_EQ(
      Nimbo({"wetter", "--tage", "999", "--jahreszeit", "1", "--speichern", "GROSS.AGW"}).exit_code,
      0);
  // Running out of memory has a message of its own, and the exact comparison makes sure that no
  // "Konnte ... nicht laden" line comes with it.
  const auto big = Nimbo({"zeige", "GROSS.AGW"}, {"NIMBO_HEAP=5000"});
  EXPECT_EQ(big.exit_code, 2);
  EXPECT_EQ(big.err, "Nicht genug Speicher frei! Funktion abgebrochen.\n");
}

TEST(WetterCommand, BadInputGivesOneLineAndWritesNothing) {
  testing::TempDir dir;
  dir.Write("K.AGK", "4\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n1.1.1996\r\n");
  dir.Write("KURZ.AGW", std::string("\x0CNimbo Wetter\x01\x01", 15));
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Arguments are judged before a file is loaded: KURZ.AGW is incomplete, but its cases must
  // complain about the format, --cp437 or the extra word. The long seed is 2 to the power of 64,
  // one more than an unsigned 64-bit number can hold, so it must be refused and not wrap to 0.
  const Case cases[] = {
      {{"wetter"}, "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--tage", "5"},
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--von", "1"},
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--von", "1", "--bis", "2", "--beginn", "1"},
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--tage", "0", "--jahreszeit", "1"}, "--tage erwartet 1 bis 999.\n"},
      {{"wetter", "--tage", "1000", "--jahreszeit", "1"}, "--tage erwartet 1 bis 999.\n"},
      {{"wetter", "--tage", "5x", "--jahreszeit", "1"}, "--tage erwartet 1 bis 999.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "7"}, "Unbekannte Jahreszeit: 7\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "Lenz"}, "Unbekannte Jahreszeit: Lenz\n"},
      {{"wetter", "--von", "366", "--bis", "2"}, "Kein gültiger Tag: 366\n"},
      {{"wetter", "--von", "1PRA", "--bis", "12XYZ"}, "Kein gültiger Tag: 12XYZ\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--beginn", "morgen"},
       "Kein gültiger Tag: morgen\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "-3"},
       "--seed erwartet eine Zahl, nicht: -3\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "18446744073709551616"},
       "--seed erwartet eine Zahl, nicht: 18446744073709551616\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--format", "xml"},
       "Unbekanntes Format: xml\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--morgen"}, "Unbekannte Angabe: --morgen\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "heute"}, "Unbekannte Angabe: heute\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--speichern", "fehlt/W.AGW"},
       "Konnte fehlt/W.AGW nicht speichern: Das Verzeichnis gibt es nicht.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--speichern"},
       "Angabe ohne Wert: --speichern\n"},
      {{"zeige"}, "Bitte eine Wetterdatei angeben.\n"},
      {{"zeige", "K.AGK", "--format", "csv"}, "Einen Kalender gibt es nur als Text.\n"},
      {{"zeige", "KURZ.AGW", "--format", "pdf"}, "Unbekanntes Format: pdf\n"},
      // The forms for programs are UTF-8.
      {{"zeige", "KURZ.AGW", "--format", "json", "--cp437"},
       "--format json gibt UTF-8 aus: ohne --cp437.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--cp437", "--format", "csv"},
       "--format csv gibt UTF-8 aus: ohne --cp437.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--format", "markdown", "--cp437"},
       "--format markdown gibt UTF-8 aus: ohne --cp437.\n"},
      {{"zeige", "KURZ.AGW", "K.AGK"}, "Unbekannte Angabe: K.AGK\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, c.message);
  }
  // The message names the variable instead of --seed, so the user can tell which of the two
  // sources holds the bad value.
  const auto bad_seed = Nimbo({"wetter", "--tage", "5", "--jahreszeit", "1"}, {"NIMBO_SEED=x1"});
  EXPECT_EQ(bad_seed.exit_code, 2);
  EXPECT_EQ(bad_seed.out, "");
  EXPECT_EQ(bad_seed.err, "NIMBO_SEED erwartet eine Zahl, nicht: x1\n");
  // A default-made directory iterator is the end, so this counts the entries. The two files
  // written above are all there may be; a third would mean that a refused command had saved
  // something.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// A day is taken only as it is written: a day that its month or its Rhel has, in either form.
TEST(WetterCommand, TakesADayOnlyAsWritten) {
  testing::TempDir dir;
  // In the Novadi form a G has nine days and a RHEL day follows every eighth G, so eight G and
  // their RHEL make 73 days and five such groups the year. 9T40G is day 4 * 73 + 72 = 364 of a
  // count that begins on 23BOR, which gives 21BOR, and 5RHEL is the day after it. Days past the
  // end of a month, such as 45PRA, must not run over into the next one.
  const struct {
    const char* day;
    const char* shown;  // the day in the period's description; nullptr: refused
  } kCases[] = {
      {"30PRA", "30PRA"}, {"01pra", "1PRA"},  {"5NAM", "5NAM"},   {"360", "30RAH"},
      {"9T40G", "21BOR"}, {"1t1g", "23BOR"},  {"5RHEL", "22BOR"}, {"6NAM", nullptr},
      {"45PRA", nullptr}, {"31RAH", nullptr}, {"0PRA", nullptr},  {"12PRARON", nullptr},
      {"0T01G", nullptr}, {"1T41G", nullptr}, {"1T00G", nullptr}, {"1T01", nullptr},
      {"6RHEL", nullptr}, {"0RHEL", nullptr}, {"1R", nullptr},
  };
  for (const auto& c : kCases) {
    const auto run = Nimbo({"wetter", "--von", c.day, "--bis", c.day, "--seed", "1"});
    if (c.shown == nullptr) {
      EXPECT_EQ(run.exit_code, 2) << c.day;
      EXPECT_EQ(run.out, "") << c.day;
      EXPECT_EQ(run.err, std::string("Kein gültiger Tag: ") + c.day + "\n");
    } else {
      EXPECT_EQ(run.exit_code, 0) << c.day;
      // at() throws when there is no output at all, which fails the test with a clear error where
      // [] would read past the end.
      EXPECT_EQ(OutputLines(run.out).at(0),
                std::string("1 Tag von ") + c.shown + " bis " + c.shown);
    }
  }
  // Both ends are wrong here; the start is checked first, and only it is reported.
  const auto from_the_start = Nimbo({"wetter", "--von", "45PRA", "--bis", "99NAM"});
  EXPECT_EQ(from_the_start.err, "Kein gültiger Tag: 45PRA\n");
  EXPECT_EQ(Nimbo({"wetter", "--tage", "2", "--jahreszeit", "1", "--beginn", "6NAM"}).exit_code, 2);
  // Every day of the year as the program writes it, in both forms and as its number.
  for (int d = 1; d <= calendar::kDaysPerYear; ++d) {
    for (const std::string& text :
         {calendar::DatumText(d), calendar::NovadiText(d), std::to_string(d)}) {
      // Calls the parser directly instead of starting the program for each text. What DatumText
      // and NovadiText write must be read back as the same day number.
      ASSERT_EQ(DayArgument(text), d) << '"' << text << '"';
    }
  }
}

// The season, situation, wind and temperature of a stored day, as the file holds them.
std::array<char, 4> StoredDay(const std::string& file, int day) {
  const weather::WeatherBytes read = weather::ReadWeatherBytes(file);
  EXPECT_EQ(read.status, weather::WeatherRead::kRead);
  // The count is stored low byte first. char may be signed, so without the casts a low byte from
  // 128 on would be taken as negative: 999 is 3 * 256 + 231.
  const int n =
      static_cast<unsigned char>(read.days[0]) + 256 * static_cast<unsigned char>(read.days[1]);
  std::array<char, 4> values{};
  // After the two count bytes come four arrays, one for each value, with n + 1 entries because day
  // 0 is stored too. With n = 10, the situation (k = 1) of day 10 lies at 2 + 11 + 10 = 23. The
  // day must be within 0 to n.
  for (int k = 0; k < 4; ++k) values[k] = read.days[2 + k * (n + 1) + day];
  return values;
}

// Where the number and the date of a csv row end.
std::size_t AfterDate(const std::string& row) { return row.find(';', row.find(';') + 1); }
// The fields from the season on: what a day is, without its number and date.
std::string DayPart(const std::string& row) { return row.substr(AfterDate(row) + 1); }
// The number and the date, "1;1PRA".
std::string NumberAndDate(const std::string& row) { return row.substr(0, AfterDate(row)); }

TEST(WetterCommand, GoesOnFromTheLastDayOfAStoredWeather) {
  testing::TempDir dir;
  ASSERT_EQ(
      Nimbo({"wetter", "--tage", "10", "--jahreszeit", "1", "--seed", "1", "--speichern", "A.AGW"})
          .exit_code,
      0);
  const auto stored = OutputLines(Nimbo({"zeige", "A.AGW", "--format", "csv"}).out);
  const auto run = Nimbo({"wetter", "--tage", "10", "--fortsetzen", "A.AGW", "--seed", "2",
                          "--format", "csv", "--speichern", "B.AGW"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto rows = OutputLines(run.out);
  ASSERT_EQ(rows.size(), 12u);
  // Index 11 is the stored day 10, which becomes day 0 of the new weather. Its number changes from
  // 10 to 0, so only the fields after the date are compared.
  EXPECT_EQ(DayPart(rows[1]), DayPart(stored[11]));
  EXPECT_EQ(StoredDay(dir.Read("B.AGW"), 0), StoredDay(dir.Read("A.AGW"), 10));
  EXPECT_EQ(OutputLines(Nimbo({"zeige", "B.AGW", "--format", "csv"}).out), rows);
  // Another seed, another weather from the same day 0.
  const auto other = OutputLines(
      Nimbo({"wetter", "--tage", "10", "--fortsetzen", "A.AGW", "--seed", "3", "--format", "csv"})
          .out);
  // Day 0 is taken over and not rolled, so a new seed leaves this row alone and changes only what
  // follows.
  EXPECT_EQ(other[1], rows[1]);
  EXPECT_NE(other, rows);
}

// The first day follows the stored last one, a Nameless Day leads to 1 PRA with its fixed
// weather, and a period by dates goes on by dates across the year's end unless told otherwise.
TEST(WetterCommand, AContinuedPeriodBeginsTheDayAfter) {
  testing::TempDir dir;
  // The last case shows the dates being counted on: day 100 is 10TRA, three stored days end on
  // 12TRA, and the new period begins on 13TRA. An explicit --von wins over the day after, and
  // --jahreszeit turns a dated weather into one without dates.
  const struct {
    std::vector<std::string> stored, continued;
    std::vector<std::string> dates;  // the rows' dates from day 1, "" without a date column
    std::string first_day;           // the fields of day 1 from the season on, if fixed
  } kCases[] = {
      {{"--von", "1NAM", "--bis", "5NAM"}, {"--tage", "2"}, {"1PRA", "2PRA"}, "1;8;"},
      {{"--von", "25RAH", "--bis", "29RAH"},
       {"--tage", "7"},
       {"30RAH", "1NAM", "2NAM", "3NAM", "4NAM", "5NAM", "1PRA"},
       ""},
      {{"--von", "25RAH", "--bis", "29RAH"},
       {"--von", "3PRA", "--bis", "4PRA"},
       {"3PRA", "4PRA"},
       ""},
      {{"--von", "1PRA", "--bis", "3PRA"}, {"--tage", "2", "--jahreszeit", "2"}, {"", ""}, ""},
      {{"--tage", "3", "--jahreszeit", "6", "--beginn", "100"},
       {"--tage", "2"},
       {"13TRA", "14TRA"},
       "6;"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> store = {"wetter", "--seed", "5", "--speichern", "ALT.AGW"};
    store.insert(store.end(), c.stored.begin(), c.stored.end());
    ASSERT_EQ(Nimbo(store).exit_code, 0);
    std::vector<std::string> go_on = {"wetter", "--fortsetzen", "ALT.AGW", "--format", "csv"};
    go_on.insert(go_on.end(), c.continued.begin(), c.continued.end());
    const auto run = Nimbo(go_on);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto rows = OutputLines(run.out);
    // The heading and day 0 come before the expected dates, hence the 2 here and the d + 1 below.
    ASSERT_EQ(rows.size(), c.dates.size() + 2) << c.continued[0];
    for (std::size_t d = 1; d <= c.dates.size(); ++d) {
      EXPECT_EQ(NumberAndDate(rows[d + 1]), std::to_string(d) + ";" + c.dates[d - 1]);
    }
    // Index 2 is day 1. An empty first_day compares nothing with nothing, so cases without fixed
    // weather pass here.
    EXPECT_EQ(DayPart(rows[2]).substr(0, c.first_day.size()), c.first_day) << rows[2];
  }
}

// Day 1 of a continued weather drifts from day 0 under the season the stored weather went on
// under, the current season of the file, also when its last day had taken another season's
// weather; day 0 keeps its values under that season, and the editor finds day 1 in its ranges.
TEST(WetterCommand, AContinuedDayOneDriftsUnderTheStoredCurrentSeason) {
  testing::TempDir dir;
  // The days 80 to 90 are 11, so the last stored one is day 11, 30EFF. The test needs a weather
  // whose last day already has the next season; seed 0 gives one, and the assertions below stop
  // the test if that ever changes.
  ASSERT_EQ(Nimbo({"wetter", "--von", "80", "--bis", "90", "--seed", "0", "--speichern", "A.AGW"})
                .exit_code,
            0);
  const std::string stored = dir.Read("A.AGW");
  // The byte holds the current season of the whole file, apart from the season that each day has
  // in the arrays.
  const int season = stored[14];
  const std::array<char, 4> last = StoredDay(stored, 11);
  ASSERT_EQ(season, weather::kSommer);
  ASSERT_EQ(last[0], weather::kHerbst) << "30 EFF took Herbst's weather early";
  // Reads the number in field k, counted from 0, by stepping over k semicolons. Field 3 is the
  // situation, after number, date and season. An empty field would make stoi throw.
  const auto field = [](const std::string& row, int k) {
    std::size_t from = 0;
    for (int i = 0; i < k; ++i) from = row.find(';', from) + 1;
    return std::stoi(row.substr(from, row.find(';', from) - from));
  };
  const int lage0 = last[1];
  // The drift is looked up under the file's season, Sommer, and not under the Herbst of the last
  // day itself; this is the point of the test.
  const int base = lage0 + weather::LageDrift(season, lage0);
  for (int seed = 0; seed < 100; ++seed) {
    const auto run = Nimbo({"wetter", "--fortsetzen", "A.AGW", "--tage", "1", "--seed",
                            std::to_string(seed), "--format", "csv", "--speichern", "B.AGW"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto rows = OutputLines(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(DayPart(rows[1]).substr(0, 2), "1;") << rows[1];
    EXPECT_EQ(field(rows[1], 3), lage0);
    const int lage1 = field(rows[2], 3);
    bool follows = false;
    // From the drifted base, day 1 may lie one to six situations further on, wrapped round at the
    // end of the range. Trying 100 seeds gives a drift from the wrong season many chances to land
    // outside these six.
    for (int k = 1; k <= 6; ++k) follows = follows || weather::WrapLage(base + k) == lage1;
    EXPECT_TRUE(follows) << "seed " << seed << ": " << rows[2];
    // Made anew for each seed, before LoadWeatherFile fills the state that ZeitAry() hands out
    // below.
    testing::WeatherState state;
    ASSERT_EQ(weather::LoadWeatherFile("B.AGW"), weather::WeatherRead::kRead);
    std::string text;
    // TagPruefen returns true when it objects to a day and puts its reason into text, which is
    // therefore shown on failure.
    EXPECT_FALSE(weather::TagPruefen(*weather::ZeitAry(), 1, text)) << "seed " << seed << text;
  }
}

TEST(WetterCommand, AContinuationRefusesWhatItCannotGoOnFrom) {
  testing::TempDir dir;
  ASSERT_EQ(
      Nimbo({"wetter", "--tage", "3", "--jahreszeit", "1", "--speichern", "LAND.AGW"}).exit_code,
      0);
  ASSERT_EQ(
      Nimbo({"wetter", "--tage", "3", "--jahreszeit", "6", "--speichern", "SEE.AGW"}).exit_code, 0);
  ASSERT_EQ(
      Nimbo({"wetter", "--von", "1PRA", "--bis", "3PRA", "--speichern", "DATUM.AGW"}).exit_code, 0);
  const std::string land = dir.Read("LAND.AGW");
  // One byte less than the count calls for must already be noticed as an incomplete file.
  dir.Write("KURZ.AGW", land.substr(0, land.size() - 1));
  // With three days each array has four entries, so the file has 32 + 3 * 4 = 44 bytes and the
  // changed season lies at index 44 - 12 - 1 = 31. The size stays right, so only the value can be
  // the reason for the refusal.
  std::string odd = land;
  odd[odd.size() - 3 * 4 - 1] = 9;  // the last day's season, before the three other arrays
  dir.Write("ODD.AGW", odd);
  dir.Write("TEXT.AGW", "Kein Wetter, nur Text.");
  // A period by dates counts as one on land, so --von and --bis cannot continue a sea weather. A
  // dated weather is limited to 365 days, where one given by its season may have 999.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--fortsetzen", "TEXT.AGW", "--tage", "2"},
       "Konnte TEXT.AGW nicht laden: Die Datei ist kein NIMBO-Wetter."},
      {{"--fortsetzen", "KURZ.AGW", "--tage", "2"},
       "Konnte KURZ.AGW nicht laden: Die Datei ist unvollständig."},
      {{"--fortsetzen", "ODD.AGW", "--tage", "2"},
       "Konnte ODD.AGW nicht laden: Die Datei enthält eine unbekannte Jahreszeit."},
      {{"--fortsetzen", "SEE.AGW", "--tage", "2", "--jahreszeit", "1"},
       "Ein Wetter auf See läßt sich nicht an Land fortsetzen."},
      {{"--fortsetzen", "LAND.AGW", "--tage", "2", "--jahreszeit", "See"},
       "Ein Wetter an Land läßt sich nicht auf See fortsetzen."},
      {{"--fortsetzen", "SEE.AGW", "--von", "1PRA", "--bis", "3PRA"},
       "Ein Wetter auf See läßt sich nicht an Land fortsetzen."},
      {{"--fortsetzen", "LAND.AGW"},
       "Bitte mit --fortsetzen --tage (und --jahreszeit) oder --bis (und --von) angeben."},
      {{"--fortsetzen", "LAND.AGW", "--tage", "2", "--bis", "3PRA"},
       "Bitte mit --fortsetzen --tage (und --jahreszeit) oder --bis (und --von) angeben."},
      {{"--fortsetzen", "DATUM.AGW", "--tage", "366"}, "--tage erwartet 1 bis 365."},
  };
  for (const auto& c : kCases) {
    std::vector<std::string> args = {"wetter", "--speichern", "NEU.AGW"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = Nimbo(args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_EQ(run.out, "");
    // Each command also asks to save, so a refusal that came only after writing would leave
    // NEU.AGW behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "NEU.AGW")) << c.message;
  }
}

}  // namespace
}  // namespace nimbo::shell
