// The saves of the real program under faults put in through NIMBO_SAVE_FAULT: whatever fails,
// the old file stays and the user learns which file could not be saved and why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/shell/run_nimbo.h"
#include "tests/support/save_faults.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace nimbo::shell {
namespace {

namespace fs = std::filesystem;

// The hidden files that a save left behind.
std::vector<std::string> HiddenFiles(const testing::TempDir& dir) {
  std::vector<std::string> hidden;
  for (const std::string& name : dir.Names()) {
    if (name[0] == '.') hidden.push_back(name);
  }
  return hidden;
}

// A batch command that saves a file, as its words give it.
struct BatchSave {
  const char* file;
  std::vector<std::string> args;
};

const BatchSave kBatchSaves[] = {
    {"W.AGW",
     {"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "1", "--speichern", "W.AGW"}},
    {"K.AGK", {"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--speichern", "K.AGK"}},
    {"K.ics", {"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--ical", "K.ics"}},
};

testing::ProcessResult RunSave(const BatchSave& save, const std::string& fault = "") {
  return Nimbo(save.args, {"NIMBO_SAVE_FAULT=" + fault});
}

// The file as the command saves it without a fault.
std::string Saved(const BatchSave& save) {
  testing::TempDir dir;
  EXPECT_EQ(RunSave(save).exit_code, 0) << save.file;
  return dir.Read(save.file);
}

TEST(BatchSaves, AFailedSaveNamesFileAndReasonAndKeepsTheOldFile) {
  for (const BatchSave& save : kBatchSaves) {
    for (const testing::SaveFaultCase& c : testing::kSaveFaults) {
      SCOPED_TRACE(std::string(save.file) + " " + c.name);
      testing::TempDir dir;
      dir.Write(save.file, "alt");
      const auto run = RunSave(save, c.name);
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err,
                "Konnte " + std::string(save.file) + " nicht speichern: " + c.reason + "\n");
      EXPECT_EQ(dir.Read(save.file), "alt");
      EXPECT_EQ(dir.Names(), std::vector<std::string>{save.file});
    }
  }
}

TEST(BatchSaves, ShortWritesStillGiveTheWholeFile) {
  for (const BatchSave& save : kBatchSaves) {
    const std::string whole = Saved(save);
    testing::TempDir dir;
    dir.Write(save.file, "alt");
    EXPECT_EQ(RunSave(save, "short").exit_code, 0) << save.file;
    EXPECT_EQ(dir.Read(save.file), whole) << save.file;
  }
}

// Killed after the last byte and before the rename: the old file stays, the new bytes lie in a
// hidden file, and the next save goes through.
TEST(BatchSaves, AKillBeforeTheRenameLeavesTheOldFile) {
  for (const BatchSave& save : kBatchSaves) {
    SCOPED_TRACE(save.file);
    const std::string whole = Saved(save);
    testing::TempDir dir;
    dir.Write(save.file, "alt");
    EXPECT_EQ(RunSave(save, "kill").signal, SIGKILL);
    EXPECT_EQ(dir.Read(save.file), "alt");
    const std::vector<std::string> hidden = HiddenFiles(dir);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].rfind("." + std::string(save.file) + ".", 0), 0u) << hidden[0];
    EXPECT_EQ(dir.Read(hidden[0]), whole);
    EXPECT_EQ(RunSave(save).exit_code, 0);
    EXPECT_EQ(dir.Read(save.file), whole);
  }
}

// A signal that ends the command during a save leaves the old file and no temporary file: one
// that can be caught at any moment, SIGKILL while the new file is written (it has no name yet
// where the file system allows that).
TEST(BatchSaves, ASignalLeavesNoTemporaryFile) {
  struct Case {
    const char* fault;
    int sig;
  };
  const Case cases[] = {{"write:SIGKILL", SIGKILL},       {"rename:SIGTERM", SIGTERM},
                        {"rename:SIGINT", SIGINT},        {"rename:SIGHUP", SIGHUP},
                        {"named,write:SIGTERM", SIGTERM}, {"named,rename:SIGINT", SIGINT}};
  for (const BatchSave& save : kBatchSaves) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(save.file) + " " + c.fault);
      testing::TempDir dir;
      if (c.sig == SIGKILL && !dir.HasUnnamedFiles()) continue;  // a file named from the start
      dir.Write(save.file, "alt");
      EXPECT_EQ(RunSave(save, c.fault).signal, c.sig);
      EXPECT_EQ(dir.Read(save.file), "alt");
      EXPECT_EQ(dir.Names(), std::vector<std::string>{save.file});
    }
  }
}

// A saved file keeps its permissions, and a link is written through to its target.
TEST(BatchSaves, ThroughALinkWithThePermissionsKept) {
  for (const BatchSave& save : kBatchSaves) {
    SCOPED_TRACE(save.file);
    const std::string whole = Saved(save);
    testing::TempDir dir;
    fs::create_directory("daten");
    dir.Write("daten/echt", "alt");
    chmod("daten/echt", 0640);
    fs::create_symlink("daten/echt", save.file);
    EXPECT_EQ(RunSave(save).exit_code, 0);
    EXPECT_TRUE(fs::is_symlink(save.file));
    EXPECT_EQ(dir.Read("daten/echt"), whole);
    struct stat info {};
    stat("daten/echt", &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Names("daten"), std::vector<std::string>{"echt"});
  }
}

// The settings file, written at the end of the interactive program, killed before its rename.
TEST(IniSave, AKillBeforeTheRenameLeavesTheOldFile) {
  testing::TempDir dir;
  const std::string ini = "[Drucker]\r\nSeitenl\x84nge=12\r\n";
  dir.Write("NIMBO.INI", ini);
  const std::string command =
      "NIMBO_JETZT='22.12.2026 15:00:00' " + std::string(NIMBO_BINARY) + "; echo EXIT=$?; sleep 30";
  std::string hidden;
  {
    testing::TmuxSession tmux("NIMBO_SAVE_FAULT=kill " + command, 80, 25, dir.path().string());
    ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
    tmux.SendKeys({"Escape", "M-x"});
    ASSERT_TRUE(tmux.WaitFor("EXIT=137")) << tmux.Screen();
    EXPECT_EQ(dir.Read("NIMBO.INI"), ini);
    const std::vector<std::string> left = HiddenFiles(dir);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".NIMBO.INI.", 0), 0u) << left[0];
    hidden = dir.Read(left[0]);
  }
  // Started again, the program writes what the killed one had ready.
  testing::TmuxSession tmux(command, 80, 25, dir.path().string());
  ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
  tmux.SendKeys({"Escape", "M-x"});
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
  EXPECT_EQ(dir.Read("NIMBO.INI"), hidden);
  EXPECT_NE(hidden.find("Seitenl\x84nge=12\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nimbo::shell
