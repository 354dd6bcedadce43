/*
 * Checks in which order hooked exit steps run, and that halting runs them before the process
 * exits.
 */
#include "platform/program_exit.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbo::platform {
namespace {

TEST(ProgramExit, StepsRunLastHookedFirstAndMayHookMore) {
  std::string order;
  HookExitStep([&] { order += "a"; });
  HookExitStep([&] {
    order += "b";
    // Hooked while b runs, c becomes the newest step and so runs before a.
    HookExitStep([&] { order += "c"; });
  });
  RunExitSteps();
  EXPECT_EQ(order, "bca");
}

TEST(ProgramExit, HaltEndsWithItsCodeAfterTheSteps) {
  EXPECT_EXIT(
      {
        HookExitStep([] { std::fputs("step ran", stderr); });
        Halt(3);
      },
      ::testing::ExitedWithCode(3), "step ran");
}

}  // namespace
}  // namespace nimbo::platform
