#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux.h"

namespace nimbo::platform {
namespace {

TEST(TerminalInTmux, ShowsTheScreenDecodesKeysAndGivesTheTerminalBack) {
  testing::TmuxSession tmux(NIMBO_TERMINAL_PROBE);
  ASSERT_TRUE(tmux.ok());
  ASSERT_TRUE(tmux.WaitFor("Tastenprobe ╔═╗ äöü")) << tmux.Screen();
  tmux.SendKeys({"a", "F1", "S-F1", "C-Left", "C-Up", "M-Home", "M-d", "DC", "Escape"});
  EXPECT_TRUE(tmux.WaitFor("1E61 3B00 5400 73E0 9000 9700 2000 53E0 011B")) << tmux.Screen();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  // The normal screen is back, with the console text that was held while the screen was up
  // (tmux's note on the ended program may have scrolled it off the screen).
  const std::string screen = tmux.Transcript();
  EXPECT_NE(screen.find("Tastenprobe zu Ende."), std::string::npos) << screen;
  EXPECT_EQ(screen.find("╔"), std::string::npos) << screen;
}

}  // namespace
}  // namespace nimbo::platform
