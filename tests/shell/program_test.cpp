/*
 * Runs the built program as a child process and checks its exit code, standard output and standard
 * error against fixed texts or against a second run. The tests reach the program through one
 * helper, which passes on the arguments and extra environment entries. Each test first creates a
 * temporary directory that becomes the working directory, so relative file names given to the
 * program land there. The expected codes are 0 for success, 2 for a refused command line or
 * setting and 1 when the interactive program finds no terminal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

// Compared byte for byte, so the empty lines at both ends and the column spacing are part of the
// expectation.
const char* const kUsage =
    "\n"
    " USAGE: NIMBO  [/VERBOSE] [/MEM]\n"
    "        NIMBO  /?\n"
    "\n"
    " /VERBOSE  zeigt erweiterte Fehlermeldungen und Kram im Programm\n"
    " /MEM      zeigt die Speicherauslastung während des Programmablaufs\n"
    " /?        zeigt diesen Hilfetext\n"
    "\n";

// The env entries have the form NAME=value. No clock is set here, so a test whose result depends
// on the current moment has to pass NIMBO_JETZT itself.
testing::ProcessResult Nimbo(const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {}) {
  return testing::RunProcess(NIMBO_BINARY, args, env);
}

TEST(Program, PrintsTheUsageTextByteForByte) {
  testing::TempDir dir;
  for (const char* question : {"/?", "-?", "?"}) {
    const auto run = Nimbo({"TESTLAUF", question});
    EXPECT_EQ(run.exit_code, 0) << question;
    EXPECT_EQ(run.out, kUsage) << question;
    EXPECT_EQ(run.err, "") << question;
  }
  const auto help = Nimbo({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  // --help may go on after the usage text, so only its beginning is compared. Output shorter than
  // kUsage makes substr return less, and the comparison fails without throwing.
  EXPECT_EQ(help.out.substr(0, std::string(kUsage).size()), kUsage);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // nothing written
}

// The batch command line follows the conventions of a GNU tool; the interactive program's own
// switches stay as they are, and words it does not know are ignored.
TEST(Program, FollowsTheConventionsOfACommandLineTool) {
  testing::TempDir dir;
  // The zeige cases below read this file, hence the ASSERT. Its leading dash makes the bare name
  // look like an option, which "--" or "./" has to prevent.
  ASSERT_EQ(
      Nimbo({"wetter", "--tage", "2", "--jahreszeit", "1", "--speichern", "-x.AGW"}).exit_code, 0);
  const auto version = Nimbo({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "nimbo 1.35\n");
  EXPECT_EQ(version.err, "");
  const struct {
    // Needs at least one word, because back() labels the failures.
    std::vector<std::string> args;
    std::vector<std::string> like;  // a command line with the same output, none for no output
    int exit_code;
    // Compared only over its own length, so "nimbo braucht ein Terminal" also matches when more
    // text follows.
    std::string err;
  } kCases[] = {
      {{"-h"}, {"--help"}, 0, ""},
      {{"TESTLAUF", "-h"}, {"--help"}, 0, ""},
      {{"datum", "-h"}, {"datum", "--help"}, 0, ""},
      {{"zeige", "--drucken", "-h"}, {"zeige", "--help"}, 0, ""},
      {{"wetter", "--tage=3", "--jahreszeit=winter", "--seed=7"},
       {"wetter", "--tage", "3", "--jahreszeit", "winter", "--seed", "7"},
       0,
       ""},
      {{"kalender", "--von=31.12.1995", "--bis=1.1.1996", "--einspaltig"},
       {"kalender", "--von", "31.12.1995", "--bis", "1.1.1996", "--einspaltig"},
       0,
       ""},
      {{"zeige", "--", "-x.AGW"}, {"zeige", "./-x.AGW"}, 0, ""},
      {{"zeige", "-x.AGW"}, {}, 2, "Unbekannte Angabe: -x.AGW\n"},
      {{"zeige", "--", "--help"},
       {},
       2,
       "Konnte --help nicht laden: Die Datei ist kein NIMBO-Wetter.\n"},
      {{"datum", "--cp437=ja"}, {}, 2, "--cp437 erwartet keinen Wert.\n"},
      {{"datum", "--morgens=1"}, {}, 2, "Unbekannte Angabe: --morgens=1\n"},
      {{"wetter", "--tage="},
       {},
       2,
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      // Other words of the interactive program, which then wants a terminal.
      {{"/h"}, {}, 1, "nimbo braucht ein Terminal"},
      {{"h"}, {}, 1, "nimbo braucht ein Terminal"},
  };
  for (const auto& c : kCases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.args.back();
    EXPECT_EQ(run.out, c.like.empty() ? "" : Nimbo(c.like).out) << c.args.back();
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << c.args.back();
    // Something to compare: the output, or the message.
    EXPECT_NE(c.like.empty() ? run.err : run.out, "") << c.args.back();
  }
}

// Without a terminal the program says so and ends with code 1, after the start-up check.
TEST(Program, WarnsOfLowMemoryAndNeedsATerminal) {
  testing::TempDir dir;
  const auto plain = Nimbo({"TESTLAUF", "unknown", "-Mem"});
  EXPECT_EQ(plain.exit_code, 1);
  EXPECT_EQ(plain.out, "");
  EXPECT_NE(plain.err.find("nimbo braucht ein Terminal"), std::string::npos);
  // One newline means the terminal message stands alone: neither the unknown word nor the switch
  // adds a line.
  EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), 1);
  // 6999 and 7000 pin the limit from both sides: 7000 is the smallest value that starts without
  // the warning.
  const auto low = Nimbo({}, {"NIMBO_HEAP=6999"});
  EXPECT_EQ(low.out, "Nicht genug Speicher zum Start von NIMBO.\n");
  EXPECT_EQ(Nimbo({}, {"NIMBO_HEAP=7000"}).out, "");
  EXPECT_EQ(Nimbo({"/VERBOSE"}).out, "Lokales Laufwerk.\n");
}

TEST(Program, RefusesUnreadableEnvironmentSettings) {
  testing::TempDir dir;
  const auto clock = Nimbo({}, {"NIMBO_JETZT=31.2.2026"});
  EXPECT_EQ(clock.exit_code, 2);
  EXPECT_EQ(clock.err, "NIMBO_JETZT erwartet T.M.JJJJ hh:mm:ss, nicht: 31.2.2026\n");
  // /? alone would print the usage and end with 0, so code 2 and empty output show that the
  // setting is checked before the help is given.
  const auto heap = Nimbo({"/?"}, {"NIMBO_HEAP=viel"});
  EXPECT_EQ(heap.exit_code, 2);
  EXPECT_EQ(heap.out, "");
  const auto colours = Nimbo({"datum"}, {"NIMBO_FARBEN=bunt"});
  EXPECT_EQ(colours.exit_code, 2);
  EXPECT_EQ(colours.err, "NIMBO_FARBEN erwartet terminal oder nichts, nicht: bunt\n");
}

}  // namespace
}  // namespace nimbo::shell
