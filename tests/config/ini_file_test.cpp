#include "config/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/cp437.h"
#include "tests/support/save_faults.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/footer_line.h"

namespace nimbo::config {
namespace {

using testing::Char;
using testing::HeadlessScreen;

struct Variables {
  std::int16_t integer = 0;
  std::uint16_t word = 0;
  std::uint8_t byte = 0;
  bool boolean = false;
  std::string text;
  std::uint8_t choice = 0;
};

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tui::StartLineEditor());
    choices_ = tui::TBulLister::Init(3);
    for (const char* title :
         {"ASCII-Zeichensatz", "Roman-8 (HP Laserjet) ", "ISO-21-Zeichensatz"}) {
      EXPECT_TRUE(choices_->AddItem(title));
    }
  }
  void TearDown() override { platform::ClearSaveFaults(); }

  // An INI object with one entry of every kind, the defaults differing from what the lines give.
  template <class Ini = TIniFile>
  Ini* MakeIni() {
    Ini* ini = Ini::Init("TEST.INI");
    ini->Add(std::make_unique<TIniText>("[Zahlen]"));
    ini->Add(std::make_unique<TIniInteger>("Int", &v_.integer, 7));
    ini->Add(std::make_unique<TIniWord>("Wort", &v_.word, 7));
    ini->Add(std::make_unique<TIniByte>("Seitenlänge"_cp, &v_.byte, 7));
    ini->Add(std::make_unique<TIniText>("[Rest]"));
    ini->Add(std::make_unique<TIniBoolean>("Schalter", &v_.boolean, true));
    ini->Add(std::make_unique<TIniString>("Text", &v_.text, 10, "vorher"));
    ini->Add(std::make_unique<TIniChoice>("Wahl", &v_.choice, choices_, 2));
    return ini;
  }

  // The value of key after reading a file of these lines.
  std::string ValueAfter(const std::string& lines, const std::string& key) {
    dir_.Write("TEST.INI", lines);
    TIniReader* ini = MakeIni<TIniReader>();
    ini->LoadReadOnly();
    const std::string value = ini->Find(key)->GetText();
    ini->Done();
    EXPECT_EQ(dir_.Read("TEST.INI"), lines);
    return value;
  }

  HeadlessScreen screen_;
  testing::TempDir dir_;
  Variables v_;
  tui::TBulLister* choices_ = nullptr;
};

TEST_F(IniFileTest, LinesGiveTheirVariablesTheirValues) {
  const struct {
    std::string lines;
    std::string key;
    std::string value;
  } kCases[] = {
      {"Int=-12\r\n", "INT", "-12"},
      {"Int=abc\r\n", "INT", "0"},
      {"Int=70000\r\n", "INT", "4464"},  // the low 16 bits
      {"Wort=-1\r\n", "WORT", "65535"},
      {"seitenlänge=260\n", "SEITENLÄNGE", "4"},  // umlauts match in any case
      {"Int =5\r\n", "INT", "7"},                 // a blank before "=" is another key
      {"Int=  5  \r\n", "INT", "5"},
      {"Int=\t5\r\n", "INT", "0"},  // only blanks are trimmed
      {"Int=1\r\nInt=2\r\n", "INT", "2"},
      {"[Rest]\r\nInt=3\r\n", "INT", "3"},  // sections play no part
      {"Schalter=aus\r\n", "SCHALTER", "aus"},
      {"Schalter=nein\r\n", "SCHALTER", "aus"},
      {"Schalter=\r\n", "SCHALTER", "aus"},
      {"Schalter=0\r\n", "SCHALTER", "aus"},
      {"Schalter=wahr\r\n", "SCHALTER", "EIN"},
      {"SCHALTER=Ja\r\n", "SCHALTER", "EIN"},
      {"Text=a=b\r\n", "TEXT", "a=b"},
      {"Text=0123456789abc\r\n", "TEXT", "0123456789"},
      {"Text=01234567  abc\r\n", "TEXT", "01234567"},  // as the file will hold it
      {"Wahl=3\r\n", "WAHL", "ISO-21-Zeichensatz"},
      {"Wahl=  iso-21-ZEICHENSATZ \r\n", "WAHL", "ISO-21-Zeichensatz"},
      {"Wahl=9\r\n", "WAHL", "Roman-8 (HP Laserjet)"},
      {"Wahl=Laserjet\r\n", "WAHL", "Roman-8 (HP Laserjet)"},
      {"=5\r\nInt\r\n; Kommentar\r\nUnbekannt=1\r\n", "INT", "7"},
      {"Int=" + std::string(300, '9') + "\r\nInt=8\r\n", "INT", "8"},  // a long line is one line
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ValueAfter(platform::Utf8ToCp437Lossy(c.lines), platform::Utf8ToCp437Lossy(c.key)),
              c.value)
        << c.lines;
  }
  EXPECT_TRUE(screen_.messages().Raw().empty());
}

// Every line counts, also past the 65535th: the last one gives its value.
TEST_F(IniFileTest, ALongFileIsReadToItsLastLine) {
  std::string lines;
  for (int i = 1; i < 65536; ++i) lines += ";\r\n";
  EXPECT_EQ(ValueAfter(lines + "Int=5\r\n", "INT"), "5");
  EXPECT_TRUE(screen_.messages().Raw().empty());
}

TEST_F(IniFileTest, SaveWritesTheRegisteredEntriesInTheirOrder) {
  dir_.Write("TEST.INI", "; mein Kommentar\r\nUnbekannt=1\r\nwahl=1\r\nText=  neu  \r\n");
  TIniFile* ini = MakeIni();
  ini->Load();
  ini->Done();
  EXPECT_EQ(dir_.Read("TEST.INI"),
            platform::Utf8ToCp437Lossy("\r\n[Zahlen]\r\nInt=7\r\nWort=7\r\nSeitenlänge=7\r\n"
                                       "\r\n[Rest]\r\nSchalter=EIN\r\nText=neu\r\n"
                                       "Wahl=ASCII-Zeichensatz\r\n"));
}

// A file that an editor saved in UTF-8 reads as the same file in code page 437 does, and is
// written back in the encoding it came in; a file of ASCII alone is code page 437.
TEST_F(IniFileTest, AUtf8FileIsReadAndWrittenInUtf8) {
  const std::string lines = "; Einstellungen für den Drucker\r\nseitenlänge=12\r\nText=Grün\r\n";
  const auto layout = [](const std::string& byte, const std::string& text) {
    return "\r\n[Zahlen]\r\nInt=7\r\nWort=7\r\nSeitenlänge=" + byte +
           "\r\n\r\n[Rest]\r\nSchalter=EIN\r\nText=" + text + "\r\nWahl=Roman-8 (HP Laserjet)\r\n";
  };
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string file;
    int byte;
    const char* text;
    std::string written;
  } kCases[] = {
      {"code page 437", platform::Utf8ToCp437Lossy(lines), 12, "Grün",
       platform::Utf8ToCp437Lossy(layout("12", "Grün"))},
      {"UTF-8", lines, 12, "Grün", layout("12", "Grün")},
      {"UTF-8 with its mark", mark + lines, 12, "Grün", mark + layout("12", "Grün")},
      {"ASCII", "Text=Gruen\r\n", 7, "Gruen", platform::Utf8ToCp437Lossy(layout("7", "Gruen"))},
  };
  for (const auto& c : kCases) {
    dir_.Write("TEST.INI", c.file);
    TIniFile* ini = MakeIni();
    ini->Load();
    EXPECT_EQ(v_.byte, c.byte) << c.name;
    EXPECT_EQ(v_.text, platform::Utf8ToCp437Lossy(c.text)) << c.name;
    ini->Done();
    EXPECT_EQ(dir_.Read("TEST.INI"), c.written) << c.name;
  }
  EXPECT_TRUE(screen_.messages().Raw().empty());
}

// A value with a character that code page 437 lacks is not taken, and the file is left as the
// user wrote it; such a character in a line that the program drops anyway changes nothing.
TEST_F(IniFileTest, AValueThatCannotBeHeldKeepsTheFileAsItIs) {
  const std::string held = "; Drucker – Laser ✓\r\nSeitenlänge=12\r\n";
  dir_.Write("TEST.INI", held);
  TIniFile* ini = MakeIni();
  ini->Load();
  EXPECT_EQ(v_.byte, 12);
  ini->Done();
  EXPECT_EQ(dir_.Read("TEST.INI").substr(0, 12), "\r\n[Zahlen]\r\n");
  EXPECT_TRUE(screen_.messages().Raw().empty());

  const std::string unheld = "Seitenlänge=12\r\nText=1.1.1996 €\r\nText=später\r\nInt=5\r\n";
  dir_.Write("TEST.INI", unheld);
  ini = MakeIni();
  ini->Load();
  EXPECT_EQ(v_.byte, 12);
  EXPECT_EQ(v_.text, platform::Utf8ToCp437Lossy("später"));
  EXPECT_EQ(v_.integer, 5);
  EXPECT_FALSE(ini->Renew());
  ini->Done();
  EXPECT_EQ(dir_.Read("TEST.INI"), unheld);
  EXPECT_EQ(screen_.messages().Utf8(),
            (std::vector<std::string>{
                "INI-Datei, Zeile 2: Zeichen nicht darstellbar. Datei wird nicht erneuert.",
                "INI-Datei wird nicht erneuert."}));
}

TEST_F(IniFileTest, AMissingFileIsWrittenOnlyAfterYes) {
  for (const bool yes : {true, false}) {
    screen_.Keys({Char(yes ? 'j' : 'n')});
    screen_.messages().Clear();
    TIniFile* ini = MakeIni();
    ini->Load();
    EXPECT_EQ(ini->Renew(), yes);
    ini->Done();
    EXPECT_EQ(std::filesystem::exists(dir_.path() / "TEST.INI"), yes);
    std::vector<std::string> expected{"Datei TEST.INI nicht gefunden."};
    if (!yes) expected.push_back("INI-Datei wird nicht erneuert.");
    EXPECT_EQ(screen_.messages().Utf8(), expected);
    std::filesystem::remove(dir_.path() / "TEST.INI");
  }
}

// An unreadable file (here a directory in its place) is the user's: defaults must not replace it.
TEST_F(IniFileTest, AReadFailureLeavesTheFileAlone) {
  std::filesystem::create_directory(dir_.path() / "TEST.INI");
  TIniFile* ini = MakeIni();
  ini->Load();
  EXPECT_FALSE(ini->Renew());
  ini->Done();
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "TEST.INI"));
  EXPECT_EQ(screen_.messages().Utf8(),
            (std::vector<std::string>{"Fehler beim Lesen der Datei TEST.INI!",
                                      "Fehler beim Lesen der INI-Datei. Fehlercode 5",
                                      "INI-Datei wird nicht erneuert."}));
}

TEST_F(IniFileTest, AFailedWriteAsksAgainAndKeepsTheOldFile) {
  const std::string old = "Int=1\r\n";
  for (const testing::SaveFaultCase& c : testing::kSaveFaults) {
    for (const bool retry : {true, false}) {
      SCOPED_TRACE(c.name);
      dir_.Write("TEST.INI", old);
      TIniFile* ini = MakeIni();
      ini->Load();
      platform::InjectSaveFault(c.step, c.error);
      // The question comes after the failed save; on a retry the fault is gone by then.
      std::vector<std::string> questions;
      screen_.backend().SetOnExhausted([this, retry, &questions] {
        questions.push_back(HeadlessScreen::Row(25));
        if (retry) platform::ClearSaveFaults();
        screen_.Keys({Char(retry ? 'J' : 'N')});
      });
      screen_.messages().Clear();
      ini->Done();
      screen_.backend().SetOnExhausted(nullptr);
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_NE(questions[0].find("Fehler beim Schreiben. Wiederholen [J/N]?"), std::string::npos);
      platform::ClearSaveFaults();
      EXPECT_EQ(dir_.Read("TEST.INI").substr(0, 8), retry ? "\r\n[Zahle" : old);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                              std::filesystem::directory_iterator()),
                1);  // no temporary file left
    }
  }
}

// A file without write bits is read-only: a retry is refused as well, and the file stays.
TEST_F(IniFileTest, AWriteProtectedFileIsLeftAsItWas) {
  const std::string old = "Int=1\r\n";
  dir_.Write("TEST.INI", old);
  const std::string path = (dir_.path() / "TEST.INI").string();
  ::chmod(path.c_str(), 0444);
  TIniFile* ini = MakeIni();
  ini->Load();
  std::vector<std::string> questions;
  screen_.backend().SetOnExhausted([this, &questions] {
    questions.push_back(HeadlessScreen::Row(25));
    screen_.Keys({Char(questions.size() == 1 ? 'J' : 'N')});
  });
  ini->Done();
  screen_.backend().SetOnExhausted(nullptr);
  ASSERT_EQ(questions.size(), 2u);
  for (const std::string& question : questions) {
    EXPECT_NE(question.find("Fehler beim Schreiben. Wiederholen [J/N]?"), std::string::npos);
  }
  EXPECT_EQ(dir_.Read("TEST.INI"), old);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"TEST.INI"});
  struct stat info {};
  ::stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// An object that was never loaded has not decided about the file: its end leaves it alone, also
// when there is none.
TEST_F(IniFileTest, AnObjectNeverLoadedWritesNothing) {
  for (const bool there : {true, false}) {
    if (there) dir_.Write("TEST.INI", "Int=1\r\n");
    MakeIni()->Done();
    EXPECT_EQ(dir_.Names(),
              there ? std::vector<std::string>{"TEST.INI"} : std::vector<std::string>{});
    EXPECT_EQ(dir_.Read("TEST.INI"), there ? "Int=1\r\n" : "");
    std::filesystem::remove(dir_.path() / "TEST.INI");
  }
}

// Where nobody can answer: a quiet end writes once and asks nothing after a failure, a kept file
// is not written at all; neither says a word.
TEST_F(IniFileTest, QuietEndsAskNothing) {
  const std::string old = "Int=1\r\n";
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "quiet");
    dir_.Write("TEST.INI", old);
    TIniFile* ini = MakeIni();
    ini->Load();
    ASSERT_TRUE(ini->Renew());
    if (keep) {
      ini->KeepFile();
    } else {
      ini->EndQuietly();
      platform::InjectSaveFault(platform::SaveStep::kCreate, EIO);
    }
    screen_.messages().Clear();
    screen_.backend().SetOnExhausted([this] {
      ADD_FAILURE() << "asked: " << HeadlessScreen::Row(25);
      screen_.Keys({Char('N')});
    });
    ini->Done();
    screen_.backend().SetOnExhausted(nullptr);
    platform::ClearSaveFaults();
    EXPECT_EQ(dir_.Read("TEST.INI"), old);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"TEST.INI"});
    EXPECT_TRUE(screen_.messages().Raw().empty());
  }
}

// Writes that take a few bytes at a time still give the whole file.
TEST_F(IniFileTest, ShortWritesStillWriteTheWholeFile) {
  const auto save = [this] {
    dir_.Write("TEST.INI", "Int=1\r\n");
    TIniFile* ini = MakeIni();
    ini->Load();
    ini->Done();
    return dir_.Read("TEST.INI");
  };
  const std::string whole = save();
  platform::InjectShortWrites(7);
  EXPECT_EQ(save(), whole);
  platform::ClearSaveFaults();
}

TEST_F(IniFileTest, TheFileKeepsItsNameAndItsPermissions) {
  dir_.Write("test.ini", "Int=1\r\n");
  ::chmod((dir_.path() / "test.ini").c_str(), 0640);
  TIniFile* ini = MakeIni();
  ini->Load();
  EXPECT_EQ(v_.integer, 1);
  ini->Done();
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "TEST.INI"));
  EXPECT_EQ(dir_.Read("test.ini").substr(0, 9), "\r\n[Zahlen");
  struct stat info {};
  ::stat((dir_.path() / "test.ini").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace nimbo::config
