#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

const char* const kUsage =
    "\n"
    " USAGE: NIMBO  [/VERBOSE] [/MEM]\n"
    "        NIMBO  /?\n"
    "\n"
    " /VERBOSE  zeigt erweiterte Fehlermeldungen und Kram im Programm\n"
    " /MEM      zeigt die Speicherauslastung während des Programmablaufs\n"
    " /?        zeigt diesen Hilfetext\n"
    "\n";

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
  EXPECT_EQ(help.out.substr(0, std::string(kUsage).size()), kUsage);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // nothing written
}

// Without a terminal the program says so and ends with code 1, after the start-up check.
TEST(Program, WarnsOfLowMemoryAndNeedsATerminal) {
  testing::TempDir dir;
  const auto plain = Nimbo({"TESTLAUF", "unknown", "-Mem"});
  EXPECT_EQ(plain.exit_code, 1);
  EXPECT_EQ(plain.out, "");
  EXPECT_NE(plain.err.find("nimbo braucht ein Terminal"), std::string::npos);
  EXPECT_EQ(std::count(plain.err.begin(), plain.err.end(), '\n'), 1);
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
  const auto heap = Nimbo({"/?"}, {"NIMBO_HEAP=viel"});
  EXPECT_EQ(heap.exit_code, 2);
  EXPECT_EQ(heap.out, "");
  const auto colours = Nimbo({"datum"}, {"NIMBO_FARBEN=bunt"});
  EXPECT_EQ(colours.exit_code, 2);
  EXPECT_EQ(colours.err, "NIMBO_FARBEN erwartet terminal oder nichts, nicht: bunt\n");
}

}  // namespace
}  // namespace nimbo::shell
