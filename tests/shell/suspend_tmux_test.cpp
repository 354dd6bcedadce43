// Ctrl-Z in a real terminal, under a shell with job control: the program stops, the shell has its
// terminal and its prompt, and fg brings the program back with its screen as it was.
#include <gtest/gtest.h>
#include <poll.h>

#include <string>

#include "platform/cp437.h"
#include "tests/config/default_ini.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::shell {
namespace {

// The state letter of a process (R, S, T, ...) from /proc, or 0 when it is gone.
char ProcessState(const std::string& pid) {
  const std::string stat = testing::ReadFile("/proc/" + pid + "/stat");
  const std::size_t name_end = stat.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= stat.size() ? 0 : stat[name_end + 2];
}

bool WaitForState(const std::string& pid, char state) {
  for (int i = 0; i < 500; ++i) {
    if (ProcessState(pid) == state) return true;
    poll(nullptr, 0, 20);
  }
  return false;
}

bool WaitForScreen(testing::TmuxSession& tmux, const std::string& screen) {
  for (int i = 0; i < 500; ++i) {
    if (tmux.ScreenWithEscapes() == screen) return true;
    poll(nullptr, 0, 20);
  }
  return false;
}

TEST(SuspendInTmux, CtrlZStopsTheProgramAndFgBringsItsScreenBack) {
  testing::TempDir dir;
  const std::string d = dir.path().string();
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  testing::TmuxSession tmux("PS1='bereit$ ' HISTFILE=/dev/null exec bash --norc --noprofile -i", 80,
                            25, d);
  ASSERT_TRUE(tmux.WaitFor("bereit$")) << tmux.Screen();
  tmux.Type("sh -c 'echo $$ > pid.txt; NIMBO_JETZT=\"22.12.2026 15:00:00\" exec " +
            std::string(NIMBO_BINARY) + "'");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"7", "2"});  // "Optionen", " Allgemein": a dialog over a menu
  ASSERT_TRUE(tmux.WaitFor("Allgemeine Einstellungen")) << tmux.Screen();
  const std::string before = tmux.ScreenWithEscapes();
  const std::string pid = testing::WaitForFile(d + "/pid.txt");
  ASSERT_FALSE(pid.empty());

  tmux.SendKeys({"C-z"});
  EXPECT_TRUE(WaitForState(std::to_string(std::stoi(pid)), 'T')) << "stopped";
  ASSERT_TRUE(tmux.WaitFor("Stopped")) << tmux.Screen();
  EXPECT_EQ(tmux.Display("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Display("#{cursor_flag}"), "1");
  tmux.Type("echo Shell da");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("\nShell da\n")) << tmux.Screen();

  tmux.Type("fg");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(WaitForScreen(tmux, before)) << "before:\n"
                                           << before << "\nnow:\n"
                                           << tmux.ScreenWithEscapes();
  // It takes keys as before and ends as usual.
  tmux.SendKeys({"Escape", "Escape", "M-x"});
  ASSERT_TRUE(tmux.WaitFor("NIMBO 1.35 - DSA-Wetterprognose")) << tmux.Screen();
  tmux.Type("echo Ende=$?");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitFor("Ende=0")) << tmux.Screen();
}

}  // namespace
}  // namespace nimbo::shell
