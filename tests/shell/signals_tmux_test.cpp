// The interactive program ended by a signal in a real terminal: the shell gets its terminal back
// as it was, and the program dies of the signal without writing a file.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::shell {
namespace {

TEST(SignalsInTmux, EverySignalGivesTheTerminalBackAndWritesNothing) {
  // A file the program would write differently: any save shows.
  const std::string ini = "[Drucker]\r\nSeitenl\x84nge=12\r\n";
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV}) {
    SCOPED_TRACE(strsignal(sig));
    testing::TempDir dir;
    const std::string d = dir.path().string();
    dir.Write("NIMBO.INI", ini);
    // No core file: the directory shows what the program wrote. The line after the end is plain
    // text: any attribute left on would show in its escapes.
    const std::string program =
        "NIMBO_JETZT='22.12.2026 15:00:00' exec " + std::string(NIMBO_BINARY);
    testing::TmuxSession tmux("ulimit -c 0; stty -a > before.txt; sh -c \"echo \\$$ > pid.txt; " +
                                  program +
                                  "\"; echo $? > status.txt; stty -a > after.txt; echo ENDE; "
                                  "sleep 30",
                              80, 25, d);
    ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "1");
    const std::string pid = testing::WaitForFile(d + "/pid.txt");
    ASSERT_FALSE(pid.empty());
    ASSERT_EQ(kill(std::stoi(pid), sig), 0);
    EXPECT_EQ(testing::WaitForFile(d + "/status.txt"), std::to_string(128 + sig) + "\n");
    ASSERT_TRUE(tmux.WaitFor("ENDE")) << tmux.Screen();
    EXPECT_EQ(testing::ReadFile(d + "/after.txt"), testing::ReadFile(d + "/before.txt"));
    EXPECT_EQ(tmux.Display("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1");
    const std::string screen = tmux.ScreenWithEscapes();
    const std::size_t end = screen.find("ENDE");
    EXPECT_EQ(screen.rfind('\x1b', end), std::string::npos) << screen;
    EXPECT_EQ(dir.Read("NIMBO.INI"), ini);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"NIMBO.INI", "after.txt", "before.txt",
                                                     "pid.txt", "status.txt"}));
  }
}

}  // namespace
}  // namespace nimbo::shell
