// build.sh's choice of the Debian packages to install and of how, made on a machine of stubs: its
// commands and files stand below a probe root, and the dry run prints what would be run.
#include <sys/utsname.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::install {
namespace {

using Paths = std::vector<std::string>;

// The libFuzzer runtimes of two layouts: the old one names the machine in the file, the newer
// one in the directory. "ARCH" is this machine's.
const char* const kRuntime14 =
    "usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-ARCH.a";
const char* const kRuntime16 =
    "usr/lib/llvm-16/lib/clang/16/lib/ARCH-pc-linux-gnu/libclang_rt.fuzzer.a";

// A machine with everything that "./build.sh test" needs.
const Paths kComplete = {
    "usr/bin/cmake",
    "usr/bin/ninja",
    "usr/bin/g++",
    "usr/bin/tmux",
    "usr/bin/man",
    "usr/bin/dpkg-shlibdeps",
    "usr/bin/python3",
    "usr/bin/clang++-14",
    kRuntime14,
    "usr/bin/clang-format-14",
    "usr/include/ncursesw/curses.h",
    "usr/include/gtest/gtest.h",
    "usr/include/benchmark/benchmark.h",
};

struct Machine {
  Paths without = {};  // of the complete machine
  Paths with = {};     // besides it
  std::string uid = "0";
  Paths archive = {"clang-14", "libclang-rt-14-dev", "clang-format-14"};  // what apt-cache knows
};

std::string Arch() {
  utsname name{};
  uname(&name);
  return name.machine;
}

// Stubs for the commands (python3 imports everything), empty files for the rest, an id that
// gives the user and an apt-cache that knows the archive.
void Build(const std::filesystem::path& root, const Machine& machine) {
  Paths paths;
  for (const std::string& path : kComplete) {
    if (std::find(machine.without.begin(), machine.without.end(), path) == machine.without.end()) {
      paths.push_back(path);
    }
  }
  paths.insert(paths.end(), machine.with.begin(), machine.with.end());
  std::string known;
  for (const std::string& package : machine.archive) known += " " + package;
  const std::vector<std::pair<std::string, std::string>> scripts = {
      {"usr/bin/id", "echo " + machine.uid + "\n"},
      {"usr/bin/apt-cache",
       "known='" + known +
           "'\n"
           "case $1 in\n"
           "  show) for p in $known; do [ \"$p\" = \"$2\" ] && exit 0; done; exit 100 ;;\n"
           "  search) for p in $known; do echo \"$p - package\"; done ;;\n"
           "esac\n"},
  };
  for (std::string path : paths) {
    if (const auto at = path.find("ARCH"); at != std::string::npos) path.replace(at, 4, Arch());
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path) << (path.rfind("usr/bin/", 0) == 0 ? "#!/bin/sh\n" : "");
  }
  for (const auto& [path, body] : scripts) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path) << "#!/bin/sh\n" << body;
  }
  for (const auto& entry : std::filesystem::directory_iterator(root / "usr/bin")) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all);
  }
}

// build.sh on that machine, as a dry run unless the words say otherwise.
testing::ProcessResult BuildScript(const Machine& machine, const std::string& mode,
                                   const std::vector<std::string>& env = {}) {
  const testing::TempDir root;
  Build(root.path(), machine);
  std::vector<std::string> all = {"NIMBO_PROBE_ROOT=" + root.path().string(),
                                  "NIMBO_INSTALL_DRY_RUN=1", "NIMBO_NO_INSTALL="};
  all.insert(all.end(), env.begin(), env.end());
  return testing::RunProcess("/bin/sh", {NIMBO_SOURCE_DIR "/build.sh", mode}, all);
}

const Paths kNoTestLibraries = {"usr/include/gtest/gtest.h", "usr/include/benchmark/benchmark.h"};

TEST(BuildScript, InstallsWhatIsMissingAsRootThroughSudoOrNamesTheCommand) {
  const std::string named =
      "build.sh: missing Debian packages: libgtest-dev (unit tests), libbenchmark-dev "
      "(benchmarks)\n";
  const std::string installing =
      "build.sh: installing the missing Debian packages: libgtest-dev (unit tests), "
      "libbenchmark-dev (benchmarks)\n";
  const std::string fuzz = "build.sh: fuzz tree: clang++-14\n";
  const struct {
    std::string mode;
    Machine machine;
    std::vector<std::string> env;
    int exit_code;
    std::string err;
  } kCases[] = {
      {"test", {}, {}, 0, fuzz},
      {"test",
       {kNoTestLibraries},
       {},
       0,
       installing + "build.sh: apt-get update\nbuild.sh: apt-get install -y libgtest-dev " +
           "libbenchmark-dev\n" + fuzz},
      {"test",
       {kNoTestLibraries, {"usr/bin/sudo"}, "1000"},
       {},
       0,
       installing + "build.sh: sudo apt-get update\nbuild.sh: sudo apt-get install -y " +
           "libgtest-dev libbenchmark-dev\n" + fuzz},
      {"test",
       {kNoTestLibraries, {}, "1000"},
       {},
       1,
       named + "build.sh: install them as root: su -c 'apt-get update && apt-get install -y " +
           "libgtest-dev libbenchmark-dev'\n"},
      {"test",
       {kNoTestLibraries},
       {"NIMBO_NO_INSTALL=1"},
       1,
       named + "build.sh: install them with: apt-get update && apt-get install -y libgtest-dev " +
           "libbenchmark-dev\n"},
      {"test",
       {kNoTestLibraries, {"usr/bin/sudo"}, "1000"},
       {"NIMBO_NO_INSTALL=1"},
       1,
       named + "build.sh: install them with: sudo apt-get update && sudo apt-get install -y " +
           "libgtest-dev libbenchmark-dev\n"},
      // Starting the program needs neither, the benchmarks both.
      {"run", {kNoTestLibraries}, {}, 0, ""},
      {"bench",
       {kNoTestLibraries},
       {},
       0,
       installing + "build.sh: apt-get update\nbuild.sh: apt-get install -y libgtest-dev " +
           "libbenchmark-dev\n"},
      {"run",
       {{"usr/bin/ninja", "usr/include/ncursesw/curses.h"}},
       {},
       0,
       "build.sh: installing the missing Debian packages: ninja-build (build), libncurses-dev "
       "(terminal library)\nbuild.sh: apt-get update\nbuild.sh: apt-get install -y ninja-build "
       "libncurses-dev\n"},
      // Only one test needs the iCal reader: it is installed, or left out when nothing may be.
      {"test",
       {{"usr/bin/python3"}},
       {},
       0,
       "build.sh: installing the missing Debian packages: python3-icalendar (iCal reader test)\n"
       "build.sh: apt-get update\nbuild.sh: apt-get install -y python3-icalendar\n" +
           fuzz},
      {"test",
       {{"usr/bin/python3"}},
       {"NIMBO_NO_INSTALL=1"},
       0,
       "build.sh: missing Debian packages: python3-icalendar (iCal reader test)\n"
       "build.sh: the tests that need them are skipped\n" +
           fuzz},
  };
  for (const auto& c : kCases) {
    const testing::ProcessResult run = BuildScript(c.machine, c.mode, c.env);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(BuildScript, TheFuzzTreeTakesTheNewestClangWithItsRuntimeOrInstallsOne) {
  const std::string no_clang = "usr/bin/clang++-14";
  const struct {
    Machine machine;
    std::string err;
  } kCases[] = {
      {{{}, {"usr/bin/clang++-16", kRuntime16}}, "build.sh: fuzz tree: clang++-16\n"},
      {{{}, {"usr/bin/clang++-16", "usr/bin/clang++-13"}}, "build.sh: fuzz tree: clang++-14\n"},
      {{{no_clang, kRuntime14},
        {},
        "0",
        {"clang-13", "clang-14", "libclang-rt-14-dev", "clang-19"}},
       "build.sh: installing the missing Debian packages: clang-14 (fuzz tree), libclang-rt-14-dev "
       "(libFuzzer runtime)\nbuild.sh: apt-get update\nbuild.sh: apt-get install -y clang-14 "
       "libclang-rt-14-dev\n"},
      // An archive without clang-14 gives its newest; an older one keeps the runtime with the
      // compiler.
      {{{no_clang, kRuntime14},
        {},
        "0",
        {"clang-13", "clang-19", "libclang-rt-19-dev", "clang-17"}},
       "build.sh: installing the missing Debian packages: clang-19 (fuzz tree), libclang-rt-19-dev "
       "(libFuzzer runtime)\nbuild.sh: apt-get update\nbuild.sh: apt-get install -y clang-19 "
       "libclang-rt-19-dev\n"},
      {{{no_clang, kRuntime14}, {}, "0", {"clang-15"}},
       "build.sh: installing the missing Debian packages: clang-15 (fuzz tree)\n"
       "build.sh: apt-get update\nbuild.sh: apt-get install -y clang-15\n"},
      // Without package lists the archive is asked again after the update.
      {{{no_clang, kRuntime14}, {}, "0", {}},
       "build.sh: apt-get update\nbuild.sh: installing the missing Debian packages: clang-14 "
       "(fuzz tree), libclang-rt-14-dev (libFuzzer runtime)\nbuild.sh: apt-get install -y "
       "clang-14 libclang-rt-14-dev\n"},
  };
  for (const auto& c : kCases) {
    const testing::ProcessResult run = BuildScript(c.machine, "test");
    EXPECT_EQ(run.exit_code, 0) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// The format check's clang-format is pinned: installed where the archive has it, asked for again
// after the update where there are no package lists, and left out (the check skipped) where the
// archive has none or nothing may be installed.
TEST(BuildScript, InstallsThePinnedClangFormatWhereTheArchiveHasIt) {
  const Paths no_format = {"usr/bin/clang-format-14"};
  const std::string fuzz = "build.sh: fuzz tree: clang++-14\n";
  const struct {
    Machine machine;
    std::vector<std::string> env;
    std::string err;
  } kCases[] = {
      {{no_format},
       {},
       "build.sh: installing the missing Debian packages: clang-format-14 (format check)\n"
       "build.sh: apt-get update\nbuild.sh: apt-get install -y clang-format-14\n" +
           fuzz},
      {{no_format, {"usr/bin/clang-format-19"}, "0", {"clang-14", "clang-format-19"}}, {}, fuzz},
      {{no_format, {}, "0", {}},
       {},
       "build.sh: apt-get update\nbuild.sh: installing the missing Debian packages: "
       "clang-format-14 (format check)\nbuild.sh: apt-get install -y clang-format-14\n" +
           fuzz},
      {{no_format},
       {"NIMBO_NO_INSTALL=1"},
       "build.sh: missing Debian packages: clang-format-14 (format check)\n"
       "build.sh: the tests that need them are skipped\n" +
           fuzz},
  };
  for (const auto& c : kCases) {
    const testing::ProcessResult run = BuildScript(c.machine, "test", c.env);
    EXPECT_EQ(run.exit_code, 0) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
}

// The words of the README's package line: "apt-get install" and what follows it up to its quote.
std::vector<std::string> ReadmePackages() {
  std::istringstream readme(testing::ReadFile(NIMBO_SOURCE_DIR "/README.md"));
  for (std::string line; std::getline(readme, line);) {
    const std::size_t at = line.find("`sudo apt-get install ");
    if (at == std::string::npos) continue;
    const std::size_t from = at + std::string("`sudo apt-get install ").size();
    std::istringstream words(line.substr(from, line.find('`', from) - from));
    std::vector<std::string> packages;
    for (std::string word; words >> word;) packages.push_back(word);
    return packages;
  }
  return {};
}

// The packages build.sh names on a machine that has none of them.
std::set<std::string> NamedOnAnEmptyMachine(const std::string& mode) {
  const testing::ProcessResult run =
      BuildScript({kComplete, {}, "0"}, mode, {"NIMBO_NO_INSTALL=1"});
  const std::string marker = "apt-get install -y ";
  const std::size_t at = run.err.find(marker);
  if (at == std::string::npos) return {};
  std::istringstream words(run.err.substr(at + marker.size()));
  std::set<std::string> packages;
  for (std::string word; words >> word;) packages.insert(word);
  return packages;
}

TEST(BuildScript, NamesThePackagesOfTheReadme) {
  const std::vector<std::string> readme = ReadmePackages();
  ASSERT_GE(readme.size(), 4u);
  EXPECT_EQ(NamedOnAnEmptyMachine("test"), std::set<std::string>(readme.begin(), readme.end()));
  // "run needs only the first four".
  EXPECT_EQ(NamedOnAnEmptyMachine("run"),
            std::set<std::string>(readme.begin(), readme.begin() + 4));
}

}  // namespace
}  // namespace nimbo::install
