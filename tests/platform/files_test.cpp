/*
 * Checks file lookup, directory search, line reading and writing, and error codes on real files.
 * Each test that touches the disk makes a TempDir first and then uses relative names, so that
 * object must live until the test ends. Readers and writers return DOS codes, while LastReadError
 * keeps the finer reason of the latest read for the message. Exclusive access is a process-wide
 * switch, which the test that sets it also clears.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos_error.h"
#include "tests/support/temp_dir.h"

namespace nimbo::platform {
namespace {

TEST(Files, WildcardsCompareNameAndExtensionInAnyCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // Name and extension are compared apart, and a.b.agw counts as having the extension agw. README
  // has none, which *.* accepts and *.AGW refuses. The last row is in code page 437, where \x84
  // and \x8E are the small and the capital a umlaut.
  const Case cases[] = {
      {"TEST.AGW", "*.AGW", true},
      {"test.agw", "*.AGW", true},
      {"test.agk", "*.AGW", false},
      {"README", "*.*", true},
      {"README", "*.AGW", false},
      {"README", "README", true},
      {"README.md", "README", false},
      {"a.b.agw", "*.agw", true},
      {"WETTER1.AGW", "WETTER?.*", true},
      {"WETTER12.AGW", "WETTER?.*", false},
      {"Kalender.AGK", "K*R.AGK", true},
      {"kal.agk", "KAL.AGK", true},
      {"w\x84rme.agw", "W\x8ERME.AGW", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WildcardMatch(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(Files, ExpandsPathsAgainstTheWorkingDirectory) {
  testing::TempDir dir;
  const std::string cwd = CurrentDirectory();
  ASSERT_EQ(cwd.back(), '/');
  EXPECT_EQ(ExpandPath("x.agw"), cwd + "x.agw");
  EXPECT_EQ(ExpandPath("sub\\..\\x.agw"), cwd + "x.agw");
  // Dot parts go, .. takes its parent away, and a closing slash stays; at the root .. has nothing
  // left to take.
  EXPECT_EQ(ExpandPath("/a/./b/../c/"), "/a/c/");
  EXPECT_EQ(ExpandPath("/../.."), "/");
}

TEST(Files, FindsAnExistingFileWhateverItsLetterCase) {
  testing::TempDir dir;
  dir.Write("nimbo.ini", "x");
  EXPECT_EQ(FindExisting("NIMBO.INI"), "nimbo.ini");
  EXPECT_EQ(ResolvePath("NIMBO.INI"), "nimbo.ini");
  EXPECT_EQ(ResolvePath("NEU.INI"), "NEU.INI");
  // Both spellings now exist side by side, which needs a file system that tells letter case apart.
  dir.Write("NIMBO.INI", "y");  // the exact spelling wins
  EXPECT_EQ(FindExisting("NIMBO.INI"), "NIMBO.INI");
  std::filesystem::create_directory("Sub");
  dir.Write("Sub/Kal.agk", "z");
  EXPECT_EQ(FindExisting("Sub\\KAL.AGK"), "Sub/Kal.agk");
  EXPECT_FALSE(FindExisting("sub/KAL.AGK"));  // directories keep their case
  EXPECT_EQ(FileSize("Sub/../Sub/KAL.AGK").value_or(-1), 1);
}

TEST(Files, DirectorySearchListsPlainVisibleFilesOnly) {
  testing::TempDir dir;
  dir.Write("A.AGW", "1234");
  dir.Write("b.agw", "");
  dir.Write(".hidden.agw", "");
  dir.Write("c.agk", "");
  std::filesystem::create_directory("d.agw");
  std::vector<std::string> names;
  for (const DirEntry& e : SearchDirectory("*.AGW")) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.AGW", "b.agw"}));
  // The mask is in small letters and the file in capitals: the search ignores case.
  const auto sized = SearchDirectory("a.agw");
  ASSERT_EQ(sized.size(), 1u);
  EXPECT_EQ(sized[0].size, 4);
  EXPECT_TRUE(SearchDirectory("missing/*.*").empty());
}

std::vector<std::string> ReadAll(const char* name) {
  LineReader reader;
  EXPECT_EQ(reader.Open(name), 0);
  std::vector<std::string> lines;
  std::string line;
  while (!reader.AtEnd()) {
    // The limit of 5 bytes is the one TextLines gets below, so both must cut alike: abcdefgh gives
    // abcde, and the rest of that line is dropped rather than returned as a line of its own.
    EXPECT_EQ(reader.ReadLine(line, 5), 0);
    lines.push_back(line);
  }
  return lines;
}

TEST(Files, ReadsLinesOfEitherEndCutAtTheLimit) {
  testing::TempDir dir;
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nlast", {"a", "last"}},
      {"\n\n", {"", ""}},
      {"abcd\r\n", {"abcd"}},
      {"abcde\r\n", {"abcde"}},  // the CR beyond the limit is no part of the line
      {"abcdefgh\r\nnext", {"abcde", "next"}},
      {"a\rb\n", {"a\rb"}},  // a lone CR is text
      {std::string("n\0l\n", 4), {std::string("n\0l", 3)}},
  };
  for (const Case& c : cases) {
    dir.Write("t.txt", c.bytes);
    EXPECT_EQ(ReadAll("T.TXT"), c.lines) << c.bytes;
    EXPECT_EQ(TextLines(c.bytes, 5), c.lines) << c.bytes;
  }
}

TEST(Files, WritesLinesWithCrLfOverTheOldFile) {
  testing::TempDir dir;
  dir.Write("out.txt", "old content that is longer");
  LineWriter writer;
  ASSERT_EQ(writer.Create("OUT.TXT"), 0);
  EXPECT_EQ(writer.WriteLine("eins"), 0);
  EXPECT_EQ(writer.WriteLine(""), 0);
  EXPECT_EQ(writer.Close(), 0);
  EXPECT_EQ(dir.Read("out.txt"), "eins\r\n\r\n");
  // The first Close already let go of the file, so a second one reports that instead of passing
  // silently.
  EXPECT_EQ(writer.Close(), kFileNotOpen);
}

// Each failed open gives its DOS code, and the reason it keeps gives the sentence of the message.
TEST(Files, OpenFailuresGiveDosCodesAndTheirReasons) {
  testing::TempDir dir;
  std::filesystem::create_directory("sub");
  mkfifo("fifo", 0600);
  dir.Write("GOOD.TXT", "abcdef");
  const struct {
    const char* path;
    int code;
    const char* reason;
  } kCases[] = {
      {"NONE.TXT", kFileNotFound, "Die Datei gibt es nicht."},
      {"nodir/NONE.TXT", kPathNotFound, "Die Datei gibt es nicht."},
      {"GOOD.TXT/NONE.TXT", kPathNotFound, "Das Verzeichnis gibt es nicht."},
      {"sub", kAccessDenied, "Unter dem Namen steht ein Verzeichnis."},
      {"fifo", kAccessDenied, "Das ist keine gew\x94hnliche Datei."},  // would wait for a writer
  };
  LineReader reader;
  // Each path is tried through both ways of reading, since each must leave the reason behind. The
  // code alone would not tell the cases apart: sub and fifo both give kAccessDenied.
  for (const auto& c : kCases) {
    EXPECT_EQ(reader.Open(c.path), c.code) << c.path;
    EXPECT_EQ(ReadErrorText(LastReadError()), c.reason) << c.path;
    EXPECT_EQ(ReadFileHead(c.path, 3), std::nullopt) << c.path;
    EXPECT_EQ(ReadErrorText(LastReadError()), c.reason) << c.path;
  }
  EXPECT_EQ(ReadFileHead("good.txt", 3), "abc");
  EXPECT_EQ(ReadFileHead("GOOD.TXT", 100), "abcdef");
  // A read that succeeds clears the reason of the failures before it.
  EXPECT_EQ(LastReadError(), 0);
  LineWriter writer;
  EXPECT_EQ(writer.Create("nodir/X.TXT"), kPathNotFound);
  EXPECT_EQ(writer.Create("fifo"), kAccessDenied);
}

TEST(Files, ExclusiveAccessLocksOutASecondOpen) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", "x\n");
  SetExclusiveAccess(true);
  LineReader first;
  LineReader second;
  EXPECT_EQ(first.Open("NIMBO.INI"), 0);
  EXPECT_EQ(second.Open("NIMBO.INI"), kAccessDenied);
  EXPECT_EQ(ReadErrorText(LastReadError()), "Die Datei ist von einem anderen Programm gesperrt.");
  // The lock lasts as long as the first reader is open; the second gets in only after this.
  first.Close();
  EXPECT_EQ(second.Open("NIMBO.INI"), 0);
  SetExclusiveAccess(false);
}

}  // namespace
}  // namespace nimbo::platform
