/*
 * Checks how parameters are matched: ParamGiven ignores case and one leading mark, ParamIs wants
 * the exact word. The parameters are shared state, so each test sets its own and empties them at
 * the end.
 */
#include "base/command_line.h"

#include <gtest/gtest.h>

#include "platform/params.h"

namespace nimbo::base {
namespace {

TEST(CommandLine, SwitchesInAnyCaseWithOneLeadingMark) {
  struct Case {
    const char* param;
    bool given;
  };
  const Case cases[] = {
      {"verbose", true},    {"/Verbose", true},   {"-VERBOSE", true},  {"VERB", false},
      {"//VERBOSE", false}, {"--verbose", false}, {"VERBOSE ", false}, {"", false},
  };
  for (const Case& c : cases) {
    // The parameter under test stands second, so a look at the first alone would not do.
    platform::SetParams({"other", c.param});
    EXPECT_EQ(ParamGiven("VERBOSE"), c.given) << c.param;
  }
  platform::SetParams({"/?"});
  EXPECT_TRUE(ParamGiven("?"));
  platform::SetParams({"--help"});
  // Only one mark is taken off "--help", so the rest to ask for is "-HELP".
  EXPECT_TRUE(ParamGiven("-HELP"));
  EXPECT_FALSE(ParamGiven("?"));
  platform::SetParams({});
}

TEST(CommandLine, AWordStandsAsItIsWritten) {
  for (const auto& [param, given] :
       {std::pair{"-h", true}, std::pair{"-H", false}, std::pair{"/h", false},
        std::pair{"h", false}, std::pair{"--h", false}}) {
    platform::SetParams({"TESTLAUF", param});
    EXPECT_EQ(ParamIs("-h"), given) << param;
  }
  platform::SetParams({});
}

}  // namespace
}  // namespace nimbo::base
