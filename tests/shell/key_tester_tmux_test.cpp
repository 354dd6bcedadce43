/*
 * Runs the real program with --tasten inside tmux and judges it by what the terminal shows. The
 * tests send keys, wait for a text on the screen and then read the screen, so a wait has to come
 * before the checks that rely on it. They cover the decoding of keys, the colours, the state of
 * the terminal after a signal, a terminal type without a description and a window that is too
 * small. Except after the signal, Esc pressed twice ends the program, and its exit code must be 0.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "platform/terminal_type.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::shell {
namespace {

using testing::ReadFile;
using testing::WaitForFile;

TEST(KeyTesterInTmux, DecodesTheKeysOfBothTerminalKinds) {
  // "screen" lacks the shifted and modified keys in its terminfo: the fallback parser decodes them.
  for (const char* term : {"tmux-256color", "screen"}) {
    // With exec the program takes the place of the shell, so the status that WaitForExit sees is
    // the program's own.
    testing::TmuxSession tmux(std::string("TERM=") + term + " exec " + NIMBO_BINARY + " --tasten");
    ASSERT_TRUE(tmux.ok()) << term;
    ASSERT_TRUE(tmux.WaitFor("Tastentest")) << term << "\n" << tmux.Screen();
    tmux.SendKeys({"F1", "M-x", "Left", "C-Left", "BTab", "C-c"});
    // Ctrl-C is the last key sent, so once its line shows, the lines of the earlier keys can be
    // looked up without further waiting. It is listed like other keys and does not end the
    // program.
    ASSERT_TRUE(tmux.WaitFor("2E03 normal Strg-C")) << term << "\n" << tmux.Screen();
    const std::string screen = tmux.Screen();
    for (const char* line : {"3B00 erweitert F1", "2D00 erweitert Alt-X", "4BE0 erweitert Links",
                             "73E0 erweitert Strg-Links", "0F00 erweitert Shift-Tab"}) {
      EXPECT_NE(screen.find(line), std::string::npos) << term << ": " << line << "\n" << screen;
    }
    EXPECT_NE(screen.find(" Tasten drücken │ zweimal Esc = Ende"), std::string::npos) << screen;
    // The alternatives of the README for the grey plus and minus.
    tmux.SendKeys({"C-Up", "C-Down", "M-Up", "M-Down", "M-+", "M--"});
    ASSERT_TRUE(tmux.WaitFor("4A00 erweitert Alt-Grau -")) << term << "\n" << tmux.Screen();
    const std::string alternatives = tmux.Screen();
    for (const char* line : {"9000 erweitert Strg-Grau +", "8E00 erweitert Strg-Grau -",
                             "4E00 erweitert Alt-Grau +"}) {
      EXPECT_NE(alternatives.find(line), std::string::npos) << term << ": " << line;
    }
    tmux.SendKeys({"Escape", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0) << term;
  }
}

TEST(KeyTesterInTmux, ShowsTheColoursOfWindowShadowAndFooter) {
  struct Case {
    const char* setting;
    const char* window;  // yellow on blue
    const char* shadow;  // dark grey on black
    const char* footer;  // black on yellow
  };
  // In the 256-colour cube 227 is 16 + 36*5 + 6*5 + 1, which gives #ffff5f, and 19 is 16 + 3,
  // which gives #0000af. 240 lies on the grey ramp: 8 + 10*8 = 88, or 58h.
  const Case cases[] = {
      // The text-mode colours from the fixed palette: #ffff5f, #0000af, #585858, #000000.
      {"", "\x1b[38;5;227m\x1b[48;5;19m", "\x1b[38;5;240m\x1b[48;5;16m",
       "\x1b[38;5;16m\x1b[48;5;227m"},
      // The terminal's own: bright yellow (93) on blue (44), 90 on 40, 30 on bright yellow.
      {"NIMBO_FARBEN=terminal", "\x1b[93m\x1b[44m", "\x1b[90m\x1b[40m", "\x1b[30m\x1b[103m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    testing::TmuxSession tmux(std::string(c.setting) + " exec " + NIMBO_BINARY + " --tasten");
    ASSERT_TRUE(tmux.WaitFor("Tastentest"));
    std::istringstream rows(tmux.ScreenWithEscapes());
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    // The checks below index up to lines[24], so a shorter screen has to stop the test here.
    ASSERT_GE(lines.size(), 25u);
    EXPECT_NE(lines[2].find(c.window), std::string::npos) << lines[2];
    EXPECT_NE(lines[22].find(c.shadow), std::string::npos) << lines[22];  // row 23
    EXPECT_NE(lines[24].find(c.footer), std::string::npos) << lines[24];
    tmux.SendKeys({"Escape", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
}

// The shell stays alive around the program, records the terminal settings before and after it, and
// then sleeps so that tmux can still be asked about the pane.
TEST(KeyTesterInTmux, ASignalGivesTheShellItsTerminalBack) {
  testing::TempDir dir;
  const std::string d = dir.path().string();
  // The inner sh writes its own process number and then becomes the program through exec, so
  // pid.txt names the process to be signalled.
  testing::TmuxSession tmux("stty -a > before.txt; sh -c 'echo $$ > pid.txt; exec " +
                                std::string(NIMBO_BINARY) +
                                " --tasten'; echo $? > status.txt; stty -a > after.txt; sleep 30",
                            80, 25, d);
  ASSERT_TRUE(tmux.WaitFor("Tastentest"));
  EXPECT_EQ(tmux.Display("#{alternate_on}"), "1");
  const std::string pid = WaitForFile(d + "/pid.txt");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0);
  // A shell reports death by a signal as 128 plus its number: 128 + 15 for SIGTERM is 143.
  EXPECT_EQ(WaitForFile(d + "/status.txt"), "143\n");
  EXPECT_EQ(WaitForFile(d + "/after.txt"), ReadFile(d + "/before.txt"));
  EXPECT_EQ(tmux.Display("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1");
}

// Over ssh a machine may lack the description of the user's terminal; one that speaks xterm is
// driven by xterm's, and says so once the terminal is given back.
TEST(KeyTesterInTmux, AnUnknownTerminalThatSpeaksXtermStarts) {
  if (platform::CheckTerminalType("xterm-kitty", STDOUT_FILENO) != platform::TerminalType::kUnknown)
    GTEST_SKIP() << "this machine describes xterm-kitty";
  testing::TempDir dir;  // a terminal database of its own, without the description
  const std::string d = dir.path().string();
  // HOME and TERMINFO point to the empty directory and TERMINFO_DIRS is unset, so no private
  // description of xterm-kitty is found. There is no exec here: the shell must outlive the program
  // to print its exit code.
  testing::TmuxSession tmux("unset TERMINFO_DIRS; HOME=" + d + " TERMINFO=" + d +
                                " TERM=xterm-kitty " + NIMBO_BINARY +
                                " --tasten; echo EXIT=$?; sleep 30",
                            80, 25, d);
  ASSERT_TRUE(tmux.WaitFor("Tastentest")) << tmux.Screen();
  tmux.SendKeys({"M-x", "F1"});
  ASSERT_TRUE(tmux.WaitFor("3B00 erweitert F1")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("2D00 erweitert Alt-X"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("unbekannt"), std::string::npos) << "not while the screen is up";
  tmux.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  const std::size_t notice = screen.find("TERM=xterm-kitty unbekannt, xterm-256color benutzt.\n");
  EXPECT_NE(notice, std::string::npos) << screen;
  // The notice must stand above the shell's EXIT line, which means the program wrote it before it
  // ended.
  EXPECT_LT(notice, screen.find("EXIT=0")) << screen;
}

TEST(KeyTesterInTmux, ATerminalTooSmallShowsTheNotice) {
  testing::TmuxSession tmux(std::string("exec ") + NIMBO_BINARY + " --tasten", 80, 24);
  ASSERT_TRUE(tmux.WaitFor("80 × 24")) << tmux.Screen();
  // One more row is enough, and the running program has to notice the new size by itself, since it
  // is not started again.
  tmux.Resize(80, 25);
  EXPECT_TRUE(tmux.WaitFor("Tastentest")) << tmux.Screen();
  tmux.SendKeys({"Escape", "Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

}  // namespace
}  // namespace nimbo::shell
