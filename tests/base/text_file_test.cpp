/*
 * Exercises the text file object through its states: closed, open for reading and open for
 * writing, with misuse refused in each. A counted read knows its last line in advance, while an
 * uncounted one learns of the end only when NextLine fails. The tests also cover line length, line
 * ends, encodings and the two wordings of error messages. Files lie in a temporary directory, and
 * services are restarted around each test.
 */
#include "base/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/messages.h"
#include "tests/support/temp_dir.h"

namespace nimbo::base {
namespace {

using Texts = std::vector<std::string>;

class TextFileTest : public ::testing::Test {
 protected:
  // Starting without switches before and after keeps the verbose wording of one test out of the
  // next.
  void SetUp() override { testing::StartServicesWith({}); }
  void TearDown() override { testing::StartServicesWith({}); }

  // Every line of a counted read, as NextLine gives them.
  Texts ReadCounted(const std::string& bytes) {
    dir_.Write("T.TXT", bytes);
    // Opened in lower case though written in upper case, so each counted read also checks that the
    // name is found regardless of case.
    TTextFile* file = TTextFile::Init("t.txt");
    EXPECT_TRUE(file->ReadOpen(true));
    Texts lines;
    while (!file->AtEnd()) lines.push_back(file->NextLine());
    file->Done();
    return lines;
  }

  // Declared first and so destroyed last, which keeps the directory in place while the register
  // scope ends.
  testing::TempDir dir_;
  testing::RegisterScope scope_;
  testing::MessageCapture messages_;
};

TEST_F(TextFileTest, CountedReadsStopAtTheLastLine) {
  EXPECT_EQ(ReadCounted(""), Texts{});
  EXPECT_EQ(ReadCounted("a\r\nb\r\n"), (Texts{"a", "b"}));
  EXPECT_EQ(ReadCounted("a\nlast"), (Texts{"a", "last"}));
  // A real line may equal the text NextLine returns on failure. Only AtEnd and the messages tell
  // them apart.
  EXPECT_EQ(ReadCounted("Lesefehler\n"), Texts{"Lesefehler"});
  // A line keeps its first 255 characters; the other 45 are dropped and do not turn up as a line
  // of their own.
  EXPECT_EQ(ReadCounted(std::string(300, 'x') + "\nnext"), (Texts{std::string(255, 'x'), "next"}));
  std::string many;
  // 70004 lines here and one more below make 70005, above the 65535 that 16 bits can hold.
  for (int i = 1; i < 70005; ++i) many += "z\r\n";
  const Texts read = ReadCounted(many + "last\r\n");  // more lines than 16 bits count
  EXPECT_EQ(read.size(), 70005u);
  EXPECT_EQ(read.back(), "last");
  EXPECT_TRUE(messages_.Raw().empty());
}

TEST_F(TextFileTest, ReadingPastTheEndReportsIt) {
  dir_.Write("EMPTY.TXT", "");
  TTextFile* file = TTextFile::Init("empty.txt");
  ASSERT_TRUE(file->ReadOpen(true));
  EXPECT_TRUE(file->AtEnd());
  EXPECT_EQ(file->NextLine(), "Lesefehler");
  EXPECT_TRUE(file->TextClose());
  ASSERT_TRUE(file->ReadOpen(false));
  EXPECT_FALSE(file->AtEnd());  // without counting only NextLine tells the end
  EXPECT_EQ(file->NextLine(), "Lesefehler");
  EXPECT_EQ(messages_.Raw(),
            (Texts{"Ende der Datei empty.txt erreicht.", "Ende der Datei empty.txt erreicht."}));
}

TEST_F(TextFileTest, WritesCrLfLinesAndReadsThemBack) {
  TTextFile* file = TTextFile::Init("neu.txt");
  ASSERT_TRUE(file->WriteOpen());
  EXPECT_TRUE(file->SchreibLine("[Wetter]"));
  EXPECT_TRUE(file->SchreibLine("Tage=30"));
  EXPECT_EQ(file->LineCount(), 2);
  EXPECT_TRUE(file->TextClose());
  EXPECT_EQ(dir_.Read("NEU.TXT"), "[Wetter]\r\nTage=30\r\n");  // new files are upper case
  EXPECT_EQ(ReadCounted("[Wetter]\r\nTage=30\r\n"), (Texts{"[Wetter]", "Tage=30"}));
}

// A file that tells its encoding is read in it, a line of UTF-8 as long in characters as one of
// code page 437, and is written again in it, its mark in front of the first line only. Other
// files stay code page 437, whatever their bytes.
TEST_F(TextFileTest, AFileThatTellsItsEncodingIsReadAndWrittenInIt) {
  const std::string umlauts(300, '\x81');  // ü in code page 437
  std::string utf8_umlauts;
  for (int i = 0; i < 300; ++i) utf8_umlauts += "ü";
  const std::string file = "\xEF\xBB\xBF" + utf8_umlauts + "\r\n\xEF\xBB\xBFzwei\r\n";
  EXPECT_EQ(ReadCounted(file).size(), 2u);
  // Without detection the mark and each byte of an umlaut count as characters, so 255 bytes cover
  // the 3 of the mark and 126 umlauts.
  EXPECT_EQ(ReadCounted(file)[0], file.substr(0, 255)) << "not told: code page 437";

  dir_.Write("T.TXT", file);
  TTextFile* text = TTextFile::Init("t.txt");
  // Asked for before opening, since the file is then read in the encoding found.
  text->DetectEncoding();
  ASSERT_TRUE(text->ReadOpen(true));
  EXPECT_EQ(text->Encoding(), platform::TextEncoding::kUtf8WithMark);
  Texts lines;
  while (!text->AtEnd()) lines.push_back(text->NextLine());
  // The 255 now counts characters, not bytes. The second mark has no counterpart in code page 437
  // and becomes a question mark, so the line is not whole.
  EXPECT_EQ(lines, (Texts{umlauts.substr(0, 255), "?zwei"}));
  EXPECT_FALSE(text->LastLineWhole()) << "a mark inside the file is no character of the text";
  ASSERT_TRUE(text->TextClose());
  ASSERT_TRUE(text->WriteOpen());
  // The bytes are ü and ß in code page 437. The split keeps the e from being read as part of the
  // hex escape.
  EXPECT_TRUE(
      text->SchreibLine("Gr\x81\xE1"
                        "e"));
  EXPECT_TRUE(text->SchreibLine("\x81"));
  ASSERT_TRUE(text->TextClose());
  text->Done();
  EXPECT_EQ(dir_.Read("T.TXT"), "\xEF\xBB\xBFGrüße\r\nü\r\n");
  EXPECT_TRUE(messages_.Raw().empty());
}

TEST_F(TextFileTest, TheStatesRefuseMisuseInBothWordings) {
  dir_.Write("A.TXT", "x\n");
  struct Run {
    Texts user;
    Texts developer;
  };
  // The first pass fills the user wording of run 0, the second the developer wording of run 1; the
  // other two lists stay empty.
  Run runs[2];
  for (int verbose = 0; verbose < 2; ++verbose) {
    testing::StartServicesWith(verbose ? Texts{"-verbose"} : Texts{});
    messages_.Clear();
    TTextFile* file = TTextFile::Init("a.txt");
    EXPECT_FALSE(file->SchreibLine("x"));
    EXPECT_EQ(file->NextLine(), "Lesefehler");
    ASSERT_TRUE(file->ReadOpen(false));
    EXPECT_FALSE(file->ReadOpen(false));
    EXPECT_FALSE(file->WriteOpen());
    EXPECT_EQ(file->NextLine(), "x");
    EXPECT_TRUE(file->TextClose());
    EXPECT_TRUE(file->TextClose());  // closing a closed file succeeds
    // Refused calls are misuse, not failed input or output, so the status stays 0.
    EXPECT_EQ(file->IOStatus(), 0);
    file->Done();
    (verbose ? runs[1].developer : runs[0].user) = messages_.Raw();
  }
  EXPECT_EQ(
      runs[0].user,
      (Texts{"Datei a.txt nicht zum Schreiben bereit.", "Datei a.txt nicht zum Lesen bereit.",
             "Datei a.txt nicht zum Lesen bereit.", "Datei a.txt nicht zum Schreiben bereit."}));
  // The user wording only separates reading from writing, while the developer wording names the
  // method and gives each refusal its own code.
  EXPECT_EQ(runs[1].developer, (Texts{"TTextFile.SchreibLine (): Datei nicht bereit. Code TF-7",
                                      "TTextFile.NextLine (): Datei nicht bereit. Code TF-5",
                                      "TTextFile.ReadOpen (): Datei nicht bereit. Code TF-1",
                                      "TTextFile.WriteOpen (): Datei nicht bereit. Code TF-3"}));
}

TEST_F(TextFileTest, OpenFailuresNameTheFileAsGiven) {
  // A directory under the file's name makes opening fail with status 5 although the name exists; a
  // missing name gives 2.
  std::filesystem::create_directory("ORDNER.TXT");
  TTextFile* missing = TTextFile::Init("fehlt.txt");
  EXPECT_FALSE(missing->ReadOpen(true));
  EXPECT_EQ(missing->IOStatus(), 2);
  TTextFile* folder = TTextFile::Init("ordner.txt");
  EXPECT_FALSE(folder->ReadOpen(false));
  EXPECT_EQ(folder->IOStatus(), 5);
  EXPECT_FALSE(folder->WriteOpen());  // silent
  EXPECT_EQ(messages_.Raw(),
            (Texts{"Datei fehlt.txt nicht gefunden.", "Fehler beim Lesen der Datei ordner.txt!"}));
  // The switch also works without a dash and in capitals.
  testing::StartServicesWith({"VERBOSE"});
  messages_.Clear();
  EXPECT_FALSE(folder->ReadOpen(false));
  EXPECT_EQ(messages_.Raw(), Texts{"TTextFile.ReadOpen (): IOResult 5. Code TF-2"});
  // Once the cause is gone the same object opens.
  std::filesystem::remove("ORDNER.TXT");
  EXPECT_TRUE(folder->WriteOpen());
  EXPECT_TRUE(folder->TextClose());
  // An empty name yields no object at all.
  EXPECT_EQ(TTextFile::Init(""), nullptr);
}

}  // namespace
}  // namespace nimbo::base
