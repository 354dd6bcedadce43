#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace nimbo::platform {
namespace {

namespace fs = std::filesystem;

// One save of a few lines over KAL.AGK: the DOS error, 0 when it went through.
int SaveLines() {
  LineWriter writer;
  int result = writer.Create("kal.agk");
  for (int i = 0; i < 20 && result == 0; ++i) result = writer.WriteLine("new line");
  if (result == 0) result = writer.Close();
  return result;
}

TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldFile) {
  struct Case {
    SaveStep step;
    int error;
    int code;
  };
  const Case cases[] = {
      {SaveStep::kCreate, EACCES, kAccessDenied},  {SaveStep::kCreate, ENOENT, kPathNotFound},
      {SaveStep::kWrite, ENOSPC, kDiskWriteError}, {SaveStep::kWrite, EIO, kDiskWriteError},
      {SaveStep::kSync, ENOSPC, kDiskWriteError},  {SaveStep::kSync, EIO, kDiskWriteError},
      {SaveStep::kClose, ENOSPC, kDiskWriteError}, {SaveStep::kClose, EIO, kDiskWriteError},
      {SaveStep::kRename, EXDEV, kDiskWriteError}, {SaveStep::kRename, EACCES, kAccessDenied}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(c.step) << ", " << c.error);
    testing::TempDir dir;
    dir.Write("KAL.AGK", "old bytes");
    InjectSaveFault(c.step, c.error);
    const int result = SaveLines();
    ClearSaveFaults();
    EXPECT_EQ(result, c.code);
    EXPECT_EQ(LastSaveError(), c.error);
    EXPECT_EQ(dir.Read("KAL.AGK"), "old bytes");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"KAL.AGK"});
  }
}

// A write that takes only part of the bytes is followed by another one for the rest.
TEST(AtomicFile, ShortWritesStillGiveTheWholeFile) {
  testing::TempDir dir;
  dir.Write("KAL.AGK", "old bytes");
  InjectShortWrites(3);
  ASSERT_EQ(SaveLines(), 0);
  ClearSaveFaults();
  std::string whole;
  for (int i = 0; i < 20; ++i) whole += "new line\r\n";
  EXPECT_EQ(dir.Read("KAL.AGK"), whole);
  EXPECT_EQ(LastSaveError(), 0);
}

// Killed after the last byte and before the rename: the old file stays, and what is left is a
// hidden file that no file list shows.
TEST(AtomicFile, AKillBeforeTheRenameLeavesTheOldFile) {
  testing::TempDir dir;
  dir.Write("KAL.AGK", "old bytes");
  EXPECT_EXIT(
      {
        InjectBeforeRename([] { raise(SIGKILL); });
        SaveLines();
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(dir.Read("KAL.AGK"), "old bytes");
  const std::vector<std::string> names = dir.Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].substr(0, 9), ".KAL.AGK.");
  EXPECT_EQ(dir.Read(names[0]).size(), 20 * 10u) << "every byte was written";
  const std::vector<std::string> old_only = {"KAL.AGK"};
  for (const auto& [mask, listed] : {std::pair{"*.*", old_only}, std::pair{"*.AGK", old_only},
                                     std::pair{".*", std::vector<std::string>{}},
                                     std::pair{"?KAL.AGK.*", std::vector<std::string>{}}}) {
    std::vector<std::string> found;
    for (const DirEntry& entry : SearchDirectory(mask)) found.push_back(entry.name);
    EXPECT_EQ(found, listed) << mask;
  }
  // The next save goes through as if nothing had happened.
  ASSERT_EQ(SaveLines(), 0);
  EXPECT_EQ(dir.Read("KAL.AGK").size(), 20 * 10u);
}

TEST(AtomicFile, ReplacesTheFileKeepingItsModeAndLink) {
  testing::TempDir dir;
  dir.Write("real.ini", "old");
  chmod("real.ini", 0640);
  fs::create_symlink("real.ini", "NIMBO.INI");
  LineWriter writer;
  ASSERT_EQ(writer.Create("nimbo.ini"), 0);
  ASSERT_EQ(writer.WriteLine("[System]"), 0);
  ASSERT_EQ(writer.Close(), 0);
  EXPECT_TRUE(fs::is_symlink("NIMBO.INI"));
  EXPECT_EQ(dir.Read("real.ini"), "[System]\r\n");
  struct stat info {};
  stat("real.ini", &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"NIMBO.INI", "real.ini"}));
}

// The hidden temporary name is longer than the file's: a name as long as a directory takes one
// still saves, over an old file of that name too, and its temporary file keeps whole characters.
TEST(AtomicFile, NamesAsLongAsADirectoryTakesSave) {
  testing::TempDir dir;
  const std::string umlauts = std::string(125, '\x84') + ".AGW";  // 254 bytes in UTF-8
  for (const std::string& name : {std::string(240, 'w') + ".AGW", std::string(247, 'w') + ".AGW",
                                  std::string(251, 'w') + ".AGW", umlauts}) {
    const std::string on_disk = Cp437ToUtf8(name);
    for (const char* bytes : {"new", "newer"}) {
      std::string temp;
      InjectBeforeRename([&] {
        for (const std::string& entry : dir.Names()) {
          if (entry.front() == '.') temp = entry;
        }
      });
      AtomicFile file;
      ASSERT_EQ(file.Create(name), 0) << on_disk.size();
      ASSERT_EQ(file.Write(bytes), 0);
      ASSERT_EQ(file.Commit(), 0);
      ClearSaveFaults();
      EXPECT_EQ(dir.Read(on_disk), bytes) << on_disk.size();
      EXPECT_EQ(dir.Names(), std::vector<std::string>{on_disk});
      if (name == umlauts) {
        EXPECT_EQ(temp.substr(0, temp.size() - 7), "." + on_disk.substr(0, 246));
      }
    }
    fs::remove(on_disk);
  }
}

TEST(AtomicFile, AnAbandonedSaveLeavesNothing) {
  testing::TempDir dir;
  {
    AtomicFile file;
    ASSERT_EQ(file.Create("NEU.AGW"), 0);
    ASSERT_EQ(file.Write("half"), 0);
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace nimbo::platform
