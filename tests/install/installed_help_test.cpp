// The installed program finds the help file installed beside it, from any working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/install/installed_tree.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::install {
namespace {

TEST(InstalledProgram, ShowsTheInstalledHelpFromAnEmptyDirectory) {
  ASSERT_FALSE(Prefix().empty());
  const std::string help = Prefix() + "/share/nimbo/NIMBO.HLP";
  std::string text = testing::ReadFile(help);
  ASSERT_EQ(text, testing::ReadFile(NIMBO_SOURCE_DIR "/data/NIMBO.HLP"));
  // A line only the installed copy has: the source tree's file would serve the program as well.
  const std::string first_page = "&SEITE 1\r\n";
  ASSERT_EQ(text.rfind(first_page, 0), 0u);
  text.insert(first_page.size(), " Die installierte Hilfe.\r\n");
  { std::ofstream(help, std::ios::binary | std::ios::trunc) << text; }
  testing::TempDir dir;
  testing::TmuxSession tmux("NIMBO_JETZT='22.12.2026 15:00:00' " + InstalledProgram(), 80, 25,
                            dir.path().string());
  ASSERT_TRUE(tmux.WaitFor("INI-Datei nicht gefunden. Neu anlegen [J/N] ?")) << tmux.Screen();
  tmux.SendKeys({"n"});
  ASSERT_TRUE(tmux.WaitFor("Die installierte Hilfe.")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("NIMBO würfelt das Wetter"), std::string::npos) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace nimbo::install
