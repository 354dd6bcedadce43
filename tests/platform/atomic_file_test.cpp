#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/dos_error.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace nimbo::platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, AFailureAtAnyStepKeepsTheOldFile) {
  struct Case {
    SaveStep step;
    int error;
    int code;
  };
  const Case cases[] = {{SaveStep::kCreate, EACCES, kAccessDenied},
                        {SaveStep::kWrite, ENOSPC, kDiskWriteError},
                        {SaveStep::kSync, EIO, kDiskWriteError},
                        {SaveStep::kClose, EIO, kDiskWriteError},
                        {SaveStep::kRename, EXDEV, kDiskWriteError}};
  for (const Case& c : cases) {
    testing::TempDir dir;
    dir.Write("KAL.AGK", "old bytes");
    InjectSaveFault(c.step, c.error);
    LineWriter writer;
    int result = writer.Create("kal.agk");
    if (result == 0) result = writer.WriteLine("new");
    if (result == 0) result = writer.Close();
    ClearSaveFaults();
    EXPECT_EQ(result, c.code) << static_cast<int>(c.step);
    EXPECT_EQ(dir.Read("KAL.AGK"), "old bytes") << static_cast<int>(c.step);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"KAL.AGK"}) << static_cast<int>(c.step);
  }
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
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"NIMBO.INI", "real.ini"}));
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
