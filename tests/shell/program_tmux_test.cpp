// The interactive program in a real terminal: its start, its menus, its settings file and its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/cp437.h"
#include "tests/config/default_ini.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::shell {
namespace {

// nimbo with its clock fixed, run in dir; "EXIT=<code>" shows when it has ended.
std::string Command(const std::string& moment, const std::string& args = "") {
  return "NIMBO_JETZT='" + moment + "' " + NIMBO_BINARY + " " + args + "; echo EXIT=$?; sleep 30";
}

constexpr const char* kToday = "22.12.2026 15:00:00";
constexpr const char* kCredits = "NIMBO würfelt das Wetter";

TEST(ProgramInTmux, AFirstStartWritesTheSettingsFile) {
  testing::TempDir dir;
  testing::TmuxSession tmux(Command(kToday), 80, 25, dir.path().string());
  ASSERT_TRUE(tmux.WaitFor("INI-Datei nicht gefunden. Neu anlegen [J/N] ?")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Kennen Sie schon die neuen KNUFFEL-Würstchen?"), std::string::npos);
  tmux.SendKeys({"F1"});  // the page on the settings file, and the question again after it
  ASSERT_TRUE(tmux.WaitFor("Die INI-Datei NIMBO.INI")) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("INI-Datei nicht gefunden. Neu anlegen [J/N] ?")) << tmux.Screen();
  tmux.SendKeys({"j"});
  ASSERT_TRUE(tmux.WaitFor(kCredits)) << tmux.Screen();  // help page 1
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find(" Di 22.12.2026"), std::string::npos);
  EXPECT_NE(tmux.Screen().find("Wi 14FIR 57nH"), std::string::npos);
  EXPECT_EQ(tmux.Screen().find("Heap "), std::string::npos);  // only with /MEM
  tmux.SendKeys({"8", "2"});                                  // "Informationen", " Credits"
  ASSERT_TRUE(tmux.WaitFor(kCredits)) << tmux.Screen();
  tmux.SendKeys({"Escape", "Escape"});
  ASSERT_TRUE(tmux.WaitFor("Alt-X")) << tmux.Screen();
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("NIMBO 1.35 - DSA-Wetterprognose"), std::string::npos);
  EXPECT_EQ(dir.Read("NIMBO.INI"), platform::Utf8ToCp437Lossy(testing::kDefaultIni));
}

TEST(ProgramInTmux, ASettingChangedInTheDialogLandsInTheFile) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  testing::TmuxSession tmux(Command(kToday), 80, 25, dir.path().string());
  ASSERT_TRUE(tmux.WaitFor(kCredits)) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"7", "2"});  // "Optionen", " Allgemein"
  ASSERT_TRUE(tmux.WaitFor("Allgemeine Einstellungen")) << tmux.Screen();
  tmux.SendKeys({"Space", "Up", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("Alt-X")) << tmux.Screen();
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
  std::string expected = platform::Utf8ToCp437Lossy(testing::kDefaultIni);
  expected.replace(expected.find("Form Feed per Hand=aus"), 22, "Form Feed per Hand=EIN");
  EXPECT_EQ(dir.Read("NIMBO.INI"), expected);
}

TEST(ProgramInTmux, NoStartOnTheNamelessDays) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  testing::TmuxSession tmux(Command("9.6.2026 10:00:00"), 80, 25, dir.path().string());
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
  EXPECT_NE(
      tmux.Screen().find("NIMBO 1.35 - Heute ist der  3NAM. An den Namenlosen kein Programmstart."),
      std::string::npos)
      << tmux.Screen();
  // Ending inside the start still writes the settings, which are the same.
  EXPECT_EQ(dir.Read("NIMBO.INI"), platform::Utf8ToCp437Lossy(testing::kDefaultIni));
}

TEST(ProgramInTmux, MemShowsTheMemoryLine) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  testing::TmuxSession tmux(Command(kToday, "/MEM"), 80, 25, dir.path().string());
  ASSERT_TRUE(tmux.WaitFor("/30 Ebene")) << tmux.Screen();
  const std::string screen = tmux.Screen();
  const std::size_t row2 = screen.find('\n') + 1;
  const std::string line = screen.substr(row2, screen.find('\n', row2) - row2);
  EXPECT_EQ(line.size(), 80u) << line;  // right-aligned up to column 80
  EXPECT_GE(line.find("Heap "), 40u) << line;
  tmux.SendKeys({"Escape", "M-x"});
  EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
}

// A test run comes back to the main menu and, ended by a hang-up, leaves the file alone.
TEST(ProgramInTmux, ATestRunNeverWritesTheFile) {
  testing::TempDir dir;
  const std::string d = dir.path().string();
  const std::string ini = "[Drucker]\r\nSeitenlänge=12\r\n";
  dir.Write("NIMBO.INI", ini);
  testing::TmuxSession tmux("sh -c 'echo $$ > pid.txt; NIMBO_JETZT=\"22.12.2026 15:00:00\" exec " +
                                std::string(NIMBO_BINARY) + " TESTLAUF'; echo EXIT=$?; sleep 30",
                            80, 25, d);
  ASSERT_TRUE(tmux.WaitFor(kCredits)) << tmux.Screen();
  tmux.SendKeys({"Escape", "M-x"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  const std::string pid = testing::WaitForFile(d + "/pid.txt");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(std::system(("kill -HUP " + pid).c_str()), 0);
  ASSERT_TRUE(tmux.WaitFor("EXIT=")) << tmux.Screen();
  EXPECT_EQ(dir.Read("NIMBO.INI"), ini);
}

// Ctrl-C is the way out of a window too small to be used: it asks nothing and writes the file as
// Alt-X would, but not in a test run, and not before the question about a missing file had its
// yes.
TEST(ProgramInTmux, CtrlCOnATooSmallWindowEndsAsAltXWould) {
  const std::string users = platform::Utf8ToCp437Lossy("[Drucker]\r\nSeitenlänge=12\r\n");
  std::string renewed = platform::Utf8ToCp437Lossy(testing::kDefaultIni);
  renewed.replace(renewed.find("=64\r\n"), 3, "=12");
  struct Case {
    const char* name;
    std::string command;
    bool file_there;
    const char* shown;
    std::optional<std::string> file_after;  // nothing: no file
  };
  const Case cases[] = {
      {"loaded", Command(kToday), true, kCredits, renewed},
      {"test run", Command(kToday, "TESTLAUF"), true, kCredits, users},
      {"question open", Command(kToday), false, "Neu anlegen [J/N] ?", std::nullopt},
      {"write fails", "NIMBO_SAVE_FAULT=create:EIO " + Command(kToday), true, kCredits, users},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    if (c.file_there) dir.Write("NIMBO.INI", users);
    testing::TmuxSession tmux(c.command, 80, 25, dir.path().string());
    ASSERT_TRUE(tmux.WaitFor(c.shown)) << tmux.Screen();
    tmux.Resize(60, 20);
    ASSERT_TRUE(tmux.WaitFor("zu klein")) << tmux.Screen();
    tmux.SendKeys({"C-c"});
    ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
    EXPECT_EQ(std::filesystem::exists(dir.path() / "NIMBO.INI"), c.file_after.has_value());
    EXPECT_EQ(dir.Read("NIMBO.INI"), c.file_after.value_or(""));
    EXPECT_EQ(dir.Names().size(), c.file_after ? 1u : 0u);
  }
}

}  // namespace
}  // namespace nimbo::shell
