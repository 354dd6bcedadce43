/*
 * Checks the handling of file names and masks: completing, changing extensions, matching, and
 * finding files on disk. The tests that depend on a directory work in a TempDir with relative
 * names.
 */
#include "base/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace nimbo::base {
namespace {

TEST(FileNames, CompleteMaskUpperCasesNameAndExtensionOnly) {
  struct Case {
    const char* path;
    const char* mask;
  };
  // A missing extension becomes ".*", but "name." has an empty one and keeps it. Directories keep
  // their case and only get "/" for "\\". The bytes 84 and 8E are "ä" and "Ä" in code page 437.
  const Case cases[] = {
      {"daten\\", "daten/*.*"},
      {"wetter", "WETTER.*"},
      {"wetter.agw", "WETTER.AGW"},
      {"Daten/kal.agk", "Daten/KAL.AGK"},
      {"", "*.*"},
      {".agw", "*.AGW"},
      {"w\x84rme.agw", "W\x8ERME.AGW"},
      {"a.b.c", "A.B.C"},
      {"name.", "NAME."},
  };
  for (const Case& c : cases) EXPECT_EQ(CompleteMask(c.path), c.mask) << c.path;
  EXPECT_EQ(DirOf("Daten\\Sub/kal.agk"), "Daten/Sub/");
  EXPECT_EQ(DirOf("kal.agk"), "");
}

TEST(FileNames, ChangeExtKeepsTheDirectoryAndTheNameUpToItsFirstDot) {
  EXPECT_EQ(ChangeExt("KAL.AGK", "BAK"), "KAL.BAK");
  EXPECT_EQ(ChangeExt("./alt.v2/KAL.AGK", "BAK"), "./alt.v2/KAL.BAK");
  // Everything from the name's first dot is replaced, so ".B" goes too; the dot in "alt.v2" above
  // belongs to the directory and does not count.
  EXPECT_EQ(ChangeExt("A.B.AGK", "BAK"), "A.BAK");
  EXPECT_EQ(ChangeExt("KAL", "AGW"), "KAL.AGW");
}

TEST(FileNames, MaskMatchComparesDirectoryNameAndExtension) {
  testing::TempDir dir;
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // "*.*" also takes a name without any extension. "sub/../TEST.AGW" matches because it leads back
  // to the mask's own directory, although no "sub" was created.
  const Case cases[] = {
      {"TEST.AGW", "*.AGW", true},        {"test.agw", "*.AGW", true},
      {"TEST.AGW", "*.*", true},          {"ALT.AGK", "*.AGW", false},
      {"TEST", "*.AGW", false},           {"TEST", "*.*", true},
      {"TEST.AGW", "TEST.AGW", true},     {"TEST.AGW", "sub/*.AGW", false},
      {"sub/../TEST.AGW", "*.AGW", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaskMatch(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
  const std::string here = platform::CurrentDirectory();
  // A full path and a bare mask meet when both mean the current directory.
  EXPECT_TRUE(MaskMatch(here + "x.agw", "*.AGW"));
}

TEST(FileNames, ExistsAndCountSeePlainFilesInAnyCase) {
  testing::TempDir dir;
  // Four entries, of which two count: the name with a leading dot and the directory are passed
  // over.
  dir.Write("a.agw", "");
  dir.Write("B.AGW", "");
  dir.Write(".c.agw", "");
  std::filesystem::create_directory("D.AGW");
  EXPECT_TRUE(FileExists("A.AGW"));
  EXPECT_TRUE(FileExists("*.AGW"));
  EXPECT_FALSE(FileExists("D.AGW"));
  EXPECT_FALSE(FileExists(".c.agw"));
  // Not completed to "A.*", which would have found a.agw; FileCount below does complete its mask.
  EXPECT_FALSE(FileExists("A"));
  EXPECT_EQ(FileCount("*.agw"), 2);
  EXPECT_EQ(FileCount("b"), 1);  // "b" is completed to "B.*"
  EXPECT_EQ(FileCount("none/*.*"), 0);
}

}  // namespace
}  // namespace nimbo::base
