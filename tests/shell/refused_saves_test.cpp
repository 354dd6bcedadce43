// Files that are not the user's to replace, met by the batch commands: a file without write
// bits, and a link that a stranger planted in a directory like /tmp. The command names the file
// and the reason and ends with 2; nothing is written anywhere.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell/run_nimbo.h"
#include "tests/support/shared_directory.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

namespace fs = std::filesystem;

// A batch command that writes a file, with the name it is given.
using Command = std::vector<std::string> (*)(const std::string& file);

struct Writer {
  const char* file;
  Command args;
};

const Writer kWriters[] = {
    {"W.AGW",
     [](const std::string& file) -> std::vector<std::string> {
       return {"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "1", "--speichern", file};
     }},
    {"K.AGK",
     [](const std::string& file) -> std::vector<std::string> {
       return {"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--speichern", file};
     }},
    {"K.ics",
     [](const std::string& file) -> std::vector<std::string> {
       return {"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--ical", file};
     }},
};

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(RefusedSaves, AWriteProtectedFileStaysAsItWas) {
  for (const Writer& writer : kWriters) {
    for (const bool through_link : {false, true}) {
      SCOPED_TRACE(std::string(writer.file) + (through_link ? " through a link" : ""));
      testing::TempDir dir;
      const std::string file = through_link ? "echt" : writer.file;
      dir.Write(file, "alt");
      chmod(file.c_str(), 0444);
      if (through_link) fs::create_symlink(file, writer.file);
      const auto run = Nimbo(writer.args(writer.file));
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "Konnte " + std::string(writer.file) +
                             " nicht speichern: Die Datei ist schreibgeschützt.\n");
      EXPECT_EQ(dir.Read(file), "alt");
      EXPECT_EQ(ModeOf(file), 0444u);
    }
  }
}

// In a shared directory a stranger's link is not followed, neither by a save nor by a printout
// to LPT1.PRN; the user's own link there is, as is every link elsewhere.
TEST(RefusedSaves, AStrangersLinkInASharedDirectoryIsNotFollowed) {
  for (const Writer& writer : kWriters) {
    for (const bool strangers : {true, false}) {
      SCOPED_TRACE(std::string(writer.file) + (strangers ? " of a stranger" : " of the user"));
      testing::TempDir dir;
      dir.Write("opfer", "alt");
      testing::MakeDirectory("tmp", 01777);
      const std::string link = "tmp/" + std::string(writer.file);
      if (!testing::PlantLink("../opfer", link, strangers ? testing::kStranger : geteuid())) {
        GTEST_SKIP() << "only root can plant a link that belongs to another user";
      }
      const auto run = Nimbo(writer.args(link));
      EXPECT_EQ(run.exit_code, strangers ? 2 : 0);
      EXPECT_EQ(run.err,
                strangers ? "Konnte " + link + " nicht speichern: Zugriff verweigert.\n" : "");
      EXPECT_EQ(dir.Read("opfer") == "alt", strangers);
      EXPECT_EQ(dir.Names("tmp"), std::vector<std::string>{writer.file});
    }
  }
  testing::TempDir dir;
  dir.Write("opfer", "alt");
  testing::MakeDirectory("tmp", 01777);
  ASSERT_TRUE(testing::PlantLink("../opfer", "tmp/LPT1.PRN", testing::kStranger));
  fs::current_path("tmp");
  const auto run = Nimbo({"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--drucken"});
  fs::current_path(dir.path());
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.err, "Zugriff verweigert.\n");
  EXPECT_EQ(dir.Read("opfer"), "alt");
}

}  // namespace
}  // namespace nimbo::shell
