// The Debian package that CPack makes of the build: its name, its files, its control fields, and
// where lintian is installed, that it finds no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::install {
namespace {

// Strips only the end: the newline of a command's output would spoil the file name and the
// comparisons made from it, while blanks inside and at the start stay.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string Field(const std::string& deb, const std::string& name) {
  return Trimmed(testing::RunProcess("/usr/bin/dpkg-deb", {"-f", deb, name}).out);
}

// The files of the package, without its directories.
std::set<std::string> Files(const std::string& deb) {
  std::istringstream listing(testing::RunProcess("/usr/bin/dpkg-deb", {"-c", deb}).out);
  std::set<std::string> files;
  for (std::string line; std::getline(listing, line);) {
    // The listing has the form of tar's long one, where a mode that starts with d marks a
    // directory.
    if (line.empty() || line[0] == 'd') continue;
    // The path is what follows the last blank: "-rw-r--r-- root/root ... ./usr/bin/nimbo" gives
    // "./usr/bin/nimbo".
    files.insert(line.substr(line.rfind(' ') + 1));
  }
  return files;
}

TEST(DebianPackage, HoldsTheProgramItsFilesAndItsFields) {
  const testing::TempDir dir;
  const auto cpack = testing::RunProcess(
      NIMBO_CPACK,
      {"-G", "DEB", "--config", NIMBO_BUILD_DIR "/CPackConfig.cmake", "-B", dir.path().string()});
  ASSERT_EQ(cpack.exit_code, 0) << cpack.out << cpack.err;
  const std::string arch =
      Trimmed(testing::RunProcess("/usr/bin/dpkg", {"--print-architecture"}).out);
  // The name carries version and architecture, for example nimbo_1.35-1_amd64.deb, so a new
  // version has to change here and in the Version check below.
  const std::string deb = (dir.path() / ("nimbo_1.35-1_" + arch + ".deb")).string();
  ASSERT_TRUE(std::filesystem::exists(deb)) << cpack.out;

  // The whole set is compared: an additional file fails the test just as a missing one does, so
  // each newly installed file needs its entry here.
  EXPECT_EQ(Files(deb), (std::set<std::string>{
                            "./usr/bin/nimbo",
                            "./usr/share/bash-completion/completions/nimbo",
                            "./usr/share/doc/nimbo/changelog.Debian.gz",
                            "./usr/share/doc/nimbo/copyright",
                            "./usr/share/man/de/man1/nimbo.1",
                            "./usr/share/man/man1/nimbo.1",
                            "./usr/share/nimbo/NIMBO.HLP",
                        }));
  // Files drops the modes, so the raw listing is searched. The leading dash keeps directories,
  // which show "drwxr-xr-x", from matching.
  EXPECT_NE(testing::RunProcess("/usr/bin/dpkg-deb", {"-c", deb}).out.find("-rwxr-xr-x root/root"),
            std::string::npos);
  EXPECT_EQ(Field(deb, "Package"), "nimbo");
  EXPECT_EQ(Field(deb, "Version"), "1.35-1");
  EXPECT_EQ(Field(deb, "Architecture"), arch);
  EXPECT_EQ(Field(deb, "Section"), "games");
  EXPECT_NE(Field(deb, "Maintainer").find('@'), std::string::npos);
  const std::string description = Field(deb, "Description");
  // rfind from position 0 matches only at the start. The newline and blank at the end demand that
  // the summary fills the first line and that a longer description follows.
  EXPECT_EQ(description.rfind("weather and calendar of Aventurien for game masters of DSA\n ", 0),
            0u)
      << description;
  // The libraries the binary loads, found by dpkg-shlibdeps: the C library, and ncursesw where
  // the build did not link it into the program (the sanitizer builds).
  const std::string depends = Field(deb, "Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  const std::string root = (dir.path() / "root").string();
  ASSERT_EQ(testing::RunProcess("/usr/bin/dpkg-deb", {"-x", deb, root}).exit_code, 0);
  const std::string needed =
      testing::RunProcess("/usr/bin/readelf", {"-d", root + "/usr/bin/nimbo"}).out;
  // Compares two truth values: both present or both absent passes, while a dependency without the
  // loaded library, or the reverse, fails.
  EXPECT_EQ(depends.find("libncursesw6") != std::string::npos,
            needed.find("libncursesw.so") != std::string::npos)
      << depends << "\n"
      << needed;

  if (!std::filesystem::exists("/usr/bin/lintian")) return;
  const auto lintian = testing::RunProcess("/usr/bin/lintian", {deb});
  std::istringstream tags(lintian.out);
  // Only lines that start with "E: " fail the test; lintian's warnings, "W: ", pass, and its exit
  // code is not checked.
  for (std::string tag; std::getline(tags, tag);) EXPECT_NE(tag.rfind("E: ", 0), 0u) << tag;
}

}  // namespace
}  // namespace nimbo::install
