#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "platform/write_target.h"
#include "tests/support/shared_directory.h"
#include "tests/support/temp_dir.h"

namespace nimbo::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOld = "old bytes";

// What SaveLines writes.
std::string NewLines() {
  std::string whole;
  for (int i = 0; i < 20; ++i) whole += "new line\r\n";
  return whole;
}

// One save of a few lines over KAL.AGK: the DOS error, 0 when it went through.
int SaveLines(const std::string& path = "kal.agk") {
  LineWriter writer;
  int result = writer.Create(path);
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
      {SaveStep::kLink, ENOSPC, kDiskWriteError},  {SaveStep::kLink, EDQUOT, kDiskWriteError},
      {SaveStep::kClose, ENOSPC, kDiskWriteError}, {SaveStep::kClose, EIO, kDiskWriteError},
      {SaveStep::kRename, EXDEV, kDiskWriteError}, {SaveStep::kRename, EACCES, kAccessDenied}};
  for (const bool named : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(c.step) << ", " << c.error
                                        << (named ? ", named" : ""));
      testing::TempDir dir;
      dir.Write("KAL.AGK", "old bytes");
      if (named) InjectNamedTemporary();
      InjectSaveFault(c.step, c.error);
      const int result = SaveLines();
      ClearSaveFaults();
      EXPECT_EQ(result, c.code);
      EXPECT_EQ(LastSaveError(), c.error);
      EXPECT_EQ(dir.Read("KAL.AGK"), "old bytes");
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"KAL.AGK"});
    }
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
        InjectSaveSignal(SaveStep::kRename, SIGKILL);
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

// Where the file system has unnamed files, the new file gets its name only once it is whole:
// killed while it is written, the save leaves nothing.
TEST(AtomicFile, AKillWhileWritingLeavesNothing) {
  testing::TempDir dir;
  if (!dir.HasUnnamedFiles()) GTEST_SKIP() << "no unnamed files in " << dir.path();
  dir.Write("KAL.AGK", "old bytes");
  EXPECT_EXIT(
      {
        InjectSaveSignal(SaveStep::kWrite, SIGKILL);
        SaveLines();
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(dir.Read("KAL.AGK"), "old bytes");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"KAL.AGK"});
}

// A signal that ends the process takes the hidden file of the save with it, whether it comes
// while the file is written or once it has its name; the old file stays. In a batch command
// the process dies of the signal at once; under the terminal's handlers the first one waits
// for the next key, so the second one is the one that ends a save (and a crash).
TEST(AtomicFile, AnEndingSignalLeavesNoTemporaryFile) {
  struct Case {
    int sig;
    SaveStep step;
    bool named;
    bool terminal;
  };
  std::vector<Case> cases;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    for (const SaveStep step : {SaveStep::kWrite, SaveStep::kRename}) {
      for (const bool named : {false, true}) {
        cases.push_back({sig, step, named, false});
        cases.push_back({sig, step, named, true});
      }
    }
  }
  for (const int sig : {SIGSEGV, SIGABRT}) cases.push_back({sig, SaveStep::kRename, true, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << strsignal(c.sig)
                 << (c.step == SaveStep::kWrite ? " at a write" : " at the rename")
                 << (c.named ? ", named" : "") << (c.terminal ? ", terminal" : ", batch"));
    testing::TempDir dir;
    dir.Write("KAL.AGK", "old bytes");
    const auto save = [&c] {
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      if (c.terminal) {
        InstallSignalHandlers();
        if (c.sig != SIGSEGV && c.sig != SIGABRT) raise(c.sig);
      }
      if (c.named) InjectNamedTemporary();
      InjectSaveSignal(c.step, c.sig);
      SaveLines();
      std::_Exit(0);
    };
    EXPECT_EXIT(save(), ::testing::KilledBySignal(c.sig), "");
    EXPECT_EQ(dir.Read("KAL.AGK"), "old bytes");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"KAL.AGK"});
  }
}

// Files that are not the user's to replace: a file without any write bit is read-only even to
// root, and a link through which another user could choose the file that is overwritten.
struct Refusal {
  const char* what;
  std::function<bool()> plant;  // false: the case cannot be arranged here
  const char* save;             // the name saved to
  int error;                    // 0 when the save goes through
};

void ExpectRefusals(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    dir.Write("real.agk", std::string(kOld));
    if (!c.plant()) GTEST_SKIP() << "only root can plant a link that belongs to another user";
    const std::vector<std::string> before = dir.Names();
    struct stat old {};
    stat("real.agk", &old);
    const int result = SaveLines(c.save);
    EXPECT_EQ(LastSaveError(), c.error);
    EXPECT_EQ(result, c.error == 0 ? 0 : kAccessDenied);
    EXPECT_EQ(dir.Read("real.agk"), c.error == 0 ? NewLines() : std::string(kOld));
    struct stat now {};
    stat("real.agk", &now);
    EXPECT_EQ(now.st_mode, old.st_mode);
    EXPECT_EQ(dir.Names(), before);
  }
}

bool Mode(mode_t mode) { return chmod("real.agk", mode) == 0; }

TEST(AtomicFile, AFileWithoutWriteBitsIsNeverReplaced) {
  const auto link_to = [](mode_t mode) {
    return [mode] { return Mode(mode) && symlink("real.agk", "KAL.AGK") == 0; };
  };
  ExpectRefusals({
      {"r--r--r--", [] { return Mode(0444); }, "real.agk", kWriteProtected},
      {"r-x------", [] { return Mode(0500); }, "REAL.AGK", kWriteProtected},
      {"only others may write", [] { return Mode(0446); }, "real.agk", 0},
      {"only the owner may write", [] { return Mode(0600); }, "real.agk", 0},
      {"through a link", link_to(0444), "kal.agk", kWriteProtected},
      {"a link to a writable file", link_to(0640), "kal.agk", 0},
  });
}

TEST(AtomicFile, ALinkThatAnotherUserPlantedInASharedDirectoryIsNotFollowed) {
  const auto shared = [](mode_t mode, uid_t link_owner, uid_t dir_owner = geteuid()) {
    return [=] {
      testing::MakeDirectory("shared", mode);
      return chown("shared", dir_owner, static_cast<gid_t>(-1)) == 0 &&
             testing::PlantLink("../real.agk", "shared/KAL.AGK", link_owner);
    };
  };
  const uid_t stranger = testing::kStranger;
  ExpectRefusals({
      {"a stranger's link in /tmp", shared(01777, stranger), "shared/kal.agk", EACCES},
      {"the user's own link", shared(01777, geteuid()), "shared/kal.agk", 0},
      {"the directory owner's link", shared(01777, stranger, stranger), "shared/kal.agk", 0},
      {"without the sticky bit", shared(0777, stranger), "shared/kal.agk", 0},
      {"not writable by all", shared(01775, stranger), "shared/kal.agk", 0},
      {"a stranger's link further on",
       [] {
         testing::MakeDirectory("shared", 01777);
         return testing::PlantLink("../real.agk", "shared/B", testing::kStranger) &&
                testing::PlantLink("B", "shared/KAL.AGK", geteuid());
       },
       "shared/kal.agk", EACCES},
      {"a stranger's link to a new file",
       [] {
         testing::MakeDirectory("shared", 01777);
         return testing::PlantLink("../neu.agk", "shared/KAL.AGK", testing::kStranger);
       },
       "shared/kal.agk", EACCES},
  });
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
      // A named temporary file shows its name while the save runs.
      InjectNamedTemporary();
      AtomicFile file;
      ASSERT_EQ(file.Create(name), 0) << on_disk.size();
      ASSERT_EQ(file.Write(bytes), 0);
      std::string temp;
      for (const std::string& entry : dir.Names()) {
        if (entry.front() == '.') temp = entry;
      }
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
