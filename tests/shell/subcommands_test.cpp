/*
 * Checks how the first word of a command line picks a table entry, how the general help is built
 * from the table, and what a chosen command receives. Both entries of kTable share Record, which
 * keeps its arguments in seen and returns 7, so a test can tell a call of the command from its
 * help being printed.
 */
#include "shell/subcommands.h"

#include <gtest/gtest.h>

#include <array>

#include "shell/usage.h"

namespace nimbo::shell {
namespace {

std::vector<std::string> seen;
// The 7 differs from the 0 that RunSubcommand returns after printing the help, so the result alone
// shows which way was taken.
int Record(const std::vector<std::string>& args) {
  seen = args;
  return 7;
}

constexpr std::array<Subcommand, 2> kTable = {{
    {"datum", "rechnet ein Datum um", "nimbo datum [DATUM]\n", Record},
    {"--tasten", "zeigt die Tasten", "nimbo --tasten\n", Record},
}};

TEST(Subcommands, TheFirstWordChoosesTheCommand) {
  EXPECT_EQ(FindSubcommand(kTable, "datum"), &kTable[0]);
  EXPECT_EQ(FindSubcommand(kTable, "--tasten"), &kTable[1]);
  EXPECT_EQ(FindSubcommand(kTable, "DATUM"), nullptr);
  EXPECT_EQ(FindSubcommand(kTable, "/datum"), nullptr);
  EXPECT_EQ(FindSubcommand(kTable, ""), nullptr);
}

TEST(Subcommands, HelpListsEveryCommand) {
  EXPECT_EQ(HelpText({}),
            UsageText() + " --help, -h  zeigt diesen Text\n --version   zeigt die Version\n\n");
  const std::string help = HelpText(kTable);
  EXPECT_EQ(help.substr(0, UsageText().size()), UsageText());
  EXPECT_NE(help.find("   datum     rechnet ein Datum um\n"), std::string::npos);
  EXPECT_NE(help.find("   --tasten  zeigt die Tasten\n"), std::string::npos);
}

TEST(Subcommands, RunGetsTheWordsAfterItsOwnOrPrintsItsHelp) {
  for (const std::vector<std::string>& asking : {std::vector<std::string>{"1.1.1996", "--help"},
                                                 std::vector<std::string>{"-h", "--", "x"}}) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunSubcommand(kTable[0], asking), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "nimbo datum [DATUM]\n");
    // Nothing ever clears seen, so the help cases must come before the run below that reaches
    // Record; the other way round this check would fail.
    EXPECT_TRUE(seen.empty());
  }
  // Other marks are not the help, and after "--" a word is a word.
  const std::vector<std::string> words = {"1.1.1996", "VERBOSE", "/h",     "-H", "h",
                                          "--HELP",   "--",      "--help", "-h"};
  EXPECT_EQ(RunSubcommand(kTable[0], words), 7);
  EXPECT_EQ(seen, words);
}

}  // namespace
}  // namespace nimbo::shell
