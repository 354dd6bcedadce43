// The calendar tool in a real terminal: a calendar computed from the main menu, saved and printed
// from its view, gives the files of the batch commands.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/cp437.h"
#include "tests/config/default_ini.h"
#include "tests/shell/run_nimbo.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::shell {
namespace {

// The file's bytes once they equal expected, waiting at most about five seconds.
std::string Settled(const testing::TempDir& dir, const std::string& name,
                    const std::string& expected) {
  // Reads once at the start and then up to 100 times more, 50 ms apart. The tool in the terminal
  // writes its file at its own pace, so a single read could find it missing or half written.
  std::string bytes = dir.Read(name);
  for (int i = 0; i < 100 && bytes != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bytes = dir.Read(name);
  }
  // On a timeout the last bytes read come back, so the caller's EXPECT_EQ shows how they differ.
  return bytes;
}

TEST(CalendarInTmux, ACalendarFromTheMenuIsTheBatchCommandsCalendar) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  // NIMBO_LPT1 sends the printout to the file DRUCK, read further down. The echo puts the exit
  // code on the screen, and the sleep keeps the session alive long enough to read it there.
  testing::TmuxSession tmux("NIMBO_JETZT='22.12.2026 15:00:00' NIMBO_LPT1=DRUCK " +
                                std::string(NIMBO_BINARY) + "; echo EXIT=$?; sleep 30",
                            80, 25, dir.path().string());
  // Each step waits for the text of its screen before the next key, or keys could reach a screen
  // that is not ready for them.
  ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"6"});
  ASSERT_TRUE(tmux.WaitFor("Neuen Kalender berechnen")) << tmux.Screen();
  tmux.SendKeys({"1"});
  ASSERT_TRUE(tmux.WaitFor("Zeitrahmen für den Kalender")) << tmux.Screen();
  tmux.SendKeys({"C-c"});
  tmux.Type("31.12.1995");
  tmux.SendKeys({"Tab", "C-c"});
  tmux.Type("31.1.1996");
  // The fields after the two dates are passed over unchanged, so the calendar has the tool's
  // preset settings. The batch command below names no settings either, and the files agree only
  // while both defaults do.
  tmux.SendKeys({"Tab", "Tab", "Tab", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("Alt-D=Druck")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find(" 31.12.1995 bis 31.1.1996 │ Alt-D=Druck   Alt-S=Save"),
            std::string::npos)
      << tmux.Screen();

  // The name is typed without an extension, yet the file is expected as TOOL.AGK.
  tmux.SendKeys({"M-s", "C-c"});
  tmux.Type("TOOL");
  tmux.SendKeys({"Enter"});
  const std::vector<std::string> range = {"--von", "31.12.1995", "--bis", "31.1.1996"};
  std::vector<std::string> batch = {"kalender", "--speichern", "BATCH.AGK"};
  batch.insert(batch.end(), range.begin(), range.end());
  ASSERT_EQ(Nimbo(batch).exit_code, 0);
  // BATCH.AGK is complete, since its run has ended; only the tool's file has to be waited for.
  EXPECT_EQ(Settled(dir, "TOOL.AGK", dir.Read("BATCH.AGK")), dir.Read("BATCH.AGK"));
  std::vector<std::string> listed = {"kalender"};
  listed.insert(listed.end(), range.begin(), range.end());
  EXPECT_EQ(Nimbo({"zeige", "TOOL.AGK"}).out, Nimbo(listed).out);

  // Printed from the view under the file's name, it is the printout of the saved file.
  ASSERT_TRUE(tmux.WaitFor("Kalender-Tool: TOOL.AGK")) << tmux.Screen();
  tmux.SendKeys({"M-d", "M-k"});
  ASSERT_TRUE(tmux.WaitFor("ausdrucken [J/N] ?")) << tmux.Screen();
  tmux.SendKeys({"j"});
  // The printout's heading carries the file's name, so the file to compare with is made from
  // TOOL.AGK and not from BATCH.AGK, though both hold the same bytes.
  const auto zeige = Nimbo({"zeige", "TOOL.AGK", "--drucken"}, {"NIMBO_LPT1=BATCH.PRN"});
  ASSERT_EQ(zeige.exit_code, 0) << zeige.err;
  const std::string printed = dir.Read("BATCH.PRN");
  EXPECT_NE(printed.find("Kalender-Tool: TOOL.AGK in NIMBO 1.35 von QdR"), std::string::npos);
  EXPECT_EQ(Settled(dir, "DRUCK", printed), printed);

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"M-x"});
  // The text comes from the shell once nimbo has ended, so it shows both that Alt-X left the
  // program and that the exit code was 0.
  EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
}

}  // namespace
}  // namespace nimbo::shell
