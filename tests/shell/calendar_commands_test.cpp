/*
 * Runs the nimbo program as a process of its own and compares its exit code, output and error text
 * with what the datum and kalender commands should give. Tests pass the arguments and, where
 * needed, environment entries such as a fixed moment. A TempDir made first holds the settings file
 * the program reads and the files it saves under relative names. Success is exit code 0 with the
 * result on the output; refused input is exit code 2 with one line on the error output and nothing
 * on the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/shell/run_nimbo.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

// The clock is fixed in the afternoon unless a test fixes it otherwise.
TEST(DatumCommand, PrintsTheLineOfADay) {
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  // A date given without --nachmittags means its morning, even though the clock stands in the
  // afternoon: 1.1.1996 is 23PRA, and 24PRA only with the option. A day below ten keeps two
  // columns, hence the two blanks before 2NAM.
  const Case cases[] = {
      {{"datum", "Mo 21.12.2026", "--nachmittags", "--jahresrechnung", "2"}, "Wa 13FIR 1050nBF\n"},
      {{"datum", "1.1.1996"}, "Er 23PRA 26nH Hel\n"},
      {{"datum", "1.1.1996", "--nachmittags"}, "Ma 24PRA 26nH\n"},
      {{"datum", "30.6.1996", "--nachmittags", "--umrechnung", "1", "--jahresrechnung", "4"},
       "Ap  2NAM 1019nBF\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 0) << c.line;
    EXPECT_EQ(run.out, c.line);
    EXPECT_EQ(run.err, "");
  }
  // Without a date the clock gives both the day and its half, and noon is the border: 11:59:59
  // still belongs to 23PRA, 13:00:00 to 24PRA.
  const auto today = Nimbo({"datum"}, {"NIMBO_JETZT=1.1.1996 13:00:00"});
  EXPECT_EQ(today.out, "Ma 24PRA 26nH\n");
  const auto morning = Nimbo({"datum"}, {"NIMBO_JETZT=1.1.1996 11:59:59"});
  EXPECT_EQ(morning.out, "Er 23PRA 26nH Hel\n");
  // This line is pure ASCII, which has the same bytes in code page 437 and in UTF-8, so --cp437
  // must leave it as it is.
  const auto raw = Nimbo({"datum", "1.1.1996", "--jahresrechnung", "3", "--cp437"});
  EXPECT_EQ(raw.out, "Er 23PRA 2511 Ho Hel\n");
}

TEST(DatumCommand, RefusesBadInputWithOneLine) {
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"datum", "31.2.2026"}, "Kein gültiges Datum: 31.2.2026\n"},
      {{"datum", "1.1.96"}, "Kein gültiges Datum: 1.1.96\n"},
      // Read as written or not at all: not 1950, 31.1., 3.12. or 1901.
      {{"datum", "1.1.0050"}, "Kein gültiges Datum: 1.1.0050\n"},
      {{"datum", "45.1.1996"}, "Kein gültiges Datum: 45.1.1996\n"},
      {{"datum", "3.992.1996"}, "Kein gültiges Datum: 3.992.1996\n"},
      {{"datum", "29.1.1.00"}, "Kein gültiges Datum: 29.1.1.00\n"},
      {{"datum", "1.1.1599"}, "Sorry, das Jahr ist zu klein.\n"},
      {{"datum", "1.1.1996", "--umrechnung", "5"}, "--umrechnung erwartet 1 bis 4.\n"},
      {{"datum", "1.1.1996", "--jahresrechnung", "x"}, "--jahresrechnung erwartet 1 bis 4.\n"},
      {{"datum", "--morgens"}, "Unbekannte Angabe: --morgens\n"},
      {{"datum", "1.1.1996", "2.1.1996"}, "Unbekannte Angabe: 2.1.1996\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

// An Aventurian date gives the real days it falls on under the conversion, each with its half
// before July 1996 and the line that nimbo datum prints for it.
TEST(DatumCommand, GivesTheRealDaysOfAnAventurianDate) {
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  // Before July 1996 a real day holds two Aventurian ones, so the answer names the half. The
  // afternoon of 31.12.1995 is 22PRA; five days earlier is ten Aventurian days less, so 12PRA
  // falls on the afternoon of 26.12.1995. Later dates name no half, and under conversion 4 one
  // Aventurian date can fall on two real days, each with its own line.
  const Case cases[] = {
      {{"datum", "30 HES 1048 BF", "--jahresrechnung", "2"}, "So 8.12.2024 = Fe 30HES 1048nBF\n"},
      {{"datum", "12PRA 26nH"}, "Di 26.12.1995 nachmittags = Ro 12PRA 26nH\n"},
      {{"datum", "Ho 24PRA 2511 Ho", "--jahresrechnung", "3"},
       "Mo 1.1.1996 nachmittags = Ho 24PRA 2511 Ho\n"},
      {{"datum", "Is 1NAM 1019nBF", "--jahresrechnung", "4", "--umrechnung", "1"},
       "So 30.6.1996 vormittags = Is  1NAM 1019nBF\n"},
      // The line that nimbo datum prints for a real day is a date it takes back.
      {{"datum", "Er 23PRA 26nH Hel"}, "Mo 1.1.1996 vormittags = Er 23PRA 26nH Hel\n"},
      {{"datum", "30FIR 30nH", "--umrechnung", "4"},
       "So 30.1.2000 = PR 30FIR 30nH\nMo 31.1.2000 = PR 30FIR 30nH\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 0) << c.args[1];
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "") << c.args[1];
  }
}

TEST(DatumCommand, SaysWhyAnAventurianDateHasNoRealDay) {
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // A date that cannot be read is told apart from a valid one without a real day. 30HES 1048 is a
  // "Fe" in the test above, so "Ma" before it makes the date invalid, as do a missing year and
  // year 0. A valid date comes back in the program's own spelling, "1nam 1023bf" as 1NAM 1023nBF.
  const Case cases[] = {
      {{"datum", "Ma 30HES 1048BF"}, "Kein gültiges Datum: Ma 30HES 1048BF\n"},
      {{"datum", "30HES"}, "Kein gültiges Datum: 30HES\n"},
      {{"datum", "1PRA 0nH"}, "Kein gültiges Datum: 1PRA 0nH\n"},
      {{"datum", "3NAM 26nH", "--umrechnung", "1"},
       "Auf den 3NAM 26nH fällt bei dieser Umrechnung kein irdischer Tag.\n"},
      {{"datum", "1nam 1023bf", "--umrechnung", "4"},
       "Auf den 1NAM 1023nBF fällt bei dieser Umrechnung kein irdischer Tag.\n"},
      {{"datum", "1PRA 767vH"}, "Als Datum ist frühestens der 1.1.1600 möglich.\n"},
      {{"datum", "1PRA 9999nBF"}, "Als Datum ist spätestens der 31.12.9999 möglich.\n"},
      {{"datum", "12PRA 26nH", "--nachmittags"},
       "--nachmittags gilt nur für ein irdisches Datum.\n"},
      {{"datum", "12PRA 26nH", "--umrechnung", "0"}, "--umrechnung erwartet 1 bis 4.\n"},
      {{"datum", "12PRA 26nH", "--format", "xml"}, "Unbekanntes Format: xml\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(KalenderCommand, PrintsSavesAndCuts) {
  testing::TempDir dir;
  const auto two =
      Nimbo({"kalender", "--von", "31.12.1995", "--bis", "1.1.1996", "--speichern", "k.agk"});
  EXPECT_EQ(two.exit_code, 0);
  EXPECT_EQ(two.out,
            " 31.12.1995  So Wa 21PRA 26nH          Wi 22PRA 26nH          7T27G/8T27G\n"
            "   1.1.1996  Mo Er 23PRA 26nH Hel      Ma 24PRA 26nH          9T27G/1T28G\n");
  // The file holds the two printed lines after a head of five, whose last two are the range. Its
  // lines end in CR LF, and the calendar lines have a blank before that which the printed ones
  // lack.
  EXPECT_EQ(dir.Read("k.agk"),
            "3\r\nNimbo Kalender\r\nEIN\r\n31.12.1995\r\n1.1.1996\r\n"
            " 31.12.1995  So Wa 21PRA 26nH          Wi 22PRA 26nH          7T27G/8T27G \r\n"
            "   1.1.1996  Mo Er 23PRA 26nH Hel      Ma 24PRA 26nH          9T27G/1T28G \r\n");
  // Two real days give three lines: 30.6.1996 still has a morning and an afternoon, 1.7.1996 is a
  // single Aventurian day.
  const auto one = Nimbo({"kalender", "--von", "30.6.1996", "--bis", "1.7.1996", "--einspaltig"});
  EXPECT_EQ(
      one.out,
      "Ro 18PRA 27nH         4T27G\nFe 19PRA 27nH         5T27G\nWa 20PRA 27nH         6T27G\n");
  // A range that is too long is cut, not refused: the exit code stays 0 and the error output names
  // the last day. From 1.1.1600 to 31.12.1642 there are 43 years of 365 days and 11 leap days,
  // 15706 in all, and 1.1.1643 makes 15707 lines.
  const auto long_range = Nimbo({"kalender", "--von", "1.1.1600", "--bis", "1.1.1700"});
  EXPECT_EQ(long_range.exit_code, 0);
  EXPECT_EQ(std::count(long_range.out.begin(), long_range.out.end(), '\n'), 15707);
  EXPECT_EQ(long_range.err, "Ende: 1.1.1643\n");
  const auto cut = Nimbo({"kalender", "--von", "1.1.1990", "--bis", "31.12.1999", "--einspaltig"},
                         {"NIMBO_HEAP=200000"});
  EXPECT_EQ(cut.exit_code, 0);
  // Only the start of the message is compared, as the day at which the calendar ends depends on
  // the memory used.
  EXPECT_EQ(cut.err.rfind("Der Speicher wird knapp - Der Kalender mußte gekürzt werden! Ende: ", 0),
            0u);
}

TEST(KalenderCommand, RefusesBadInputAndKeepsOldFiles) {
  testing::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Equal dates are refused too: --bis has to be later than --von. When saving fails, the calendar
  // is not printed either, so a caller never gets output together with exit code 2.
  const Case cases[] = {
      {{"kalender", "--von", "1.1.1599", "--bis", "1.1.1600"},
       "Als Datum ist frühestens der 1.1.1600 möglich.\n"},
      {{"kalender", "--von", "2.1.1996", "--bis", "1.1.1996"}, "--bis muss nach --von liegen.\n"},
      {{"kalender", "--von", "1.1.1996", "--bis", "1.1.1996"}, "--bis muss nach --von liegen.\n"},
      {{"kalender", "--von", "x", "--bis", "1.1.1996"}, "Kein gültiges Datum: x\n"},
      {{"kalender", "--von", "1.1.1990", "--bis", "1.1.0099"}, "Kein gültiges Datum: 1.1.0099\n"},
      {{"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--speichern", "fehlt/K.AGK"},
       "Konnte fehlt/K.AGK nicht speichern: Das Verzeichnis gibt es nicht.\n"},
      {{"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--speichern"},
       "Angabe ohne Wert: --speichern\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, c.message);
  }
  // No refused run may leave anything behind, neither a calendar file nor the missing directory
  // "fehlt".
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The range of NIMBO.INI is read as the calendar dialog reads it, a year of two digits
// included; an option only as it is written.
TEST(KalenderCommand, ReadsTheSettingsRangeAsTheDialogDoes) {
  testing::TempDir dir;
  dir.Write("nimbo.ini", "[Kalender]\r\nBeginn=31.12.95\r\nEnde=1.1.96\r\n");
  const auto plain = Nimbo({"kalender", "--speichern", "K.AGK"});
  EXPECT_EQ(plain.exit_code, 0);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.out, Nimbo({"kalender", "--von", "31.12.1995", "--bis", "1.1.1996"}).out);
  // The first 42 bytes are the head of the file. It keeps the range as the settings spell it, with
  // years of two digits, while the printed calendar is the one for 1995 and 1996.
  EXPECT_EQ(dir.Read("K.AGK").substr(0, 42),
            "3\r\nNimbo Kalender\r\nEIN\r\n31.12.95\r\n1.1.96\r\n");
  // Each end of the range is taken on its own: --bis comes from the option, the start still from
  // the settings.
  EXPECT_EQ(Nimbo({"kalender", "--bis", "2.1.1996"}).out.substr(0, 13), " 31.12.1995  ");
  const auto option = Nimbo({"kalender", "--von", "31.12.95"});
  EXPECT_EQ(option.exit_code, 2);
  EXPECT_EQ(option.err, "Kein gültiges Datum: 31.12.95\n");
}

// The settings of NIMBO.INI stand where no option is given; the file is only read.
TEST(BatchSettings, ComeFromNimboIniAndLeaveItAlone) {
  testing::TempDir dir;
  EXPECT_EQ(Nimbo({"datum", "1.1.1996"}).exit_code, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no question, no new file
  const std::string ini =
      "[System]\r\nDatums-Umrechnung=4\r\nJahresrechnung nach=Horas (Ho)\r\n"
      "[Kalender]\r\nBeginn=30.6.1996\r\nEnde=1.7.1996\r\nZweispaltig=aus\r\n"
      "[Letzte Eingaben]\r\nStartdatum=100\r\n";
  dir.Write("nimbo.ini", ini);
  // Both runs of a pair find the same nimbo.ini; the second also spells its values out as options
  // and must print the same. The seed is fixed because the weather is rolled, and two runs could
  // otherwise differ.
  const struct {
    std::vector<std::string> plain, with_options;
  } kCases[] = {
      {{"datum", "1.1.1996"}, {"datum", "1.1.1996", "--umrechnung", "4", "--jahresrechnung", "3"}},
      {{"kalender"},
       {"kalender", "--von", "30.6.1996", "--bis", "1.7.1996", "--einspaltig", "--umrechnung", "4",
        "--jahresrechnung", "3"}},
      {{"wetter", "--tage", "3", "--jahreszeit", "1", "--seed", "1", "--format", "csv"},
       {"wetter", "--tage", "3", "--jahreszeit", "1", "--seed", "1", "--format", "csv", "--beginn",
        "100"}},
  };
  for (const auto& c : kCases) {
    const auto plain = Nimbo(c.plain);
    EXPECT_EQ(plain.exit_code, 0) << c.plain[0];
    EXPECT_EQ(plain.err, "") << c.plain[0];
    EXPECT_EQ(plain.out, Nimbo(c.with_options).out) << c.plain[0];
  }
  // Shows that an option overrides the file, and that conversion 4 makes a difference for this
  // day; if it did not, the first pair would prove nothing about it.
  EXPECT_NE(Nimbo({"datum", "1.1.1996"}).out,
            Nimbo({"datum", "1.1.1996", "--umrechnung", "2"}).out);
  // The added line stands below [Letzte Eingaben], yet the test expects it to replace the
  // calendar's earlier Beginn, so the last entry of that name counts.
  dir.Write("nimbo.ini", ini + "Beginn=kaputt\r\n");
  const auto bad = Nimbo({"kalender"});
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_EQ(bad.err, "Kein gültiges Datum: kaputt\n");
  // Even after an error the file keeps its bytes, and no second one appears under the name in
  // capitals. That last check needs a file system that tells upper from lower case.
  EXPECT_EQ(dir.Read("nimbo.ini"), ini + "Beginn=kaputt\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "NIMBO.INI"));
}

}  // namespace
}  // namespace nimbo::shell
