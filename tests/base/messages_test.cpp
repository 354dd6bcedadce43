/*
 * Checks how messages leave the program: a failed assertion only warns, an abstract call ends the
 * process with a closing line, and console text is converted on its way to standard output.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "tests/support/messages.h"

namespace nimbo::base {
namespace {

// Number 21 must not appear, since its condition holds; only the failed 22 is reported.
TEST(Messages, AssertOnlyWarns) {
  testing::MessageCapture messages;
  Assert(true, 21);
  Assert(false, 22);
  EXPECT_EQ(messages.Raw(), std::vector<std::string>{"Warning: Assert-Fail at No 22."});
}

TEST(Messages, AbstractEndsWithCodeOneAndItsClosingLine) {
  // The statement runs in a child process, and the pattern is matched against its standard error.
  // The exit step therefore writes the closing line there, in brackets that make its leading blank
  // visible.
  EXPECT_EXIT(
      {
        platform::HookExitStep([] { platform::WriteErr("[" + ClosingLine() + "]"); });
        Abstract("TDatum.Datum");
      },
      ::testing::ExitedWithCode(1),
      "\\[ Call to abstract method TDatum.Datum\\(\\).  Program aborted.\\]");
}

TEST(Messages, TheClosingLineKeepsEightyCharacters) {
  SetClosingLine(std::string(90, 'x'));
  EXPECT_EQ(ClosingLine().size(), 80u);
}

TEST(Messages, ConsoleMessagesGoToStandardOutput) {
  ::testing::internal::CaptureStdout();
  ConsoleMessage("Ein Netzwerk läuft!"_cp);
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Ein Netzwerk läuft!\n");
}

}  // namespace
}  // namespace nimbo::base
