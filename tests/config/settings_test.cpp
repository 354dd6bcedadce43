/*
 * Takes the settings file through whole round trips in a temporary directory: a text is written as
 * NIMBO.INI, loaded into the global settings and the calendar's date objects, and written out
 * again by Done(), after which the bytes on disk are compared. Settings, dates and clock are
 * shared by the process, so the fixture brings them to a known state before each test. Expected
 * texts are made from one default layout by replacing single lines.
 */
#include <gtest/gtest.h>

#include "calendar/date_object.h"
#include "calendar/ui/choice_lists.h"
#include "config/ini_file.h"
#include "config/settings_registration.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "tests/config/default_ini.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/footer_line.h"

namespace nimbo::config {
namespace {

using testing::Char;

class SettingsFileTest : public ::testing::Test {
 protected:
  // The clock is fixed first, so that whatever the later steps take from the current time is the
  // same on every run.
  void SetUp() override {
    platform::FixClock(platform::ParseMoment("22.12.2026 15:00:00"));
    ASSERT_TRUE(tui::StartLineEditor());
    ASSERT_TRUE(calendar::RecreateDates(false));
    ASSERT_TRUE(calendar::BaueAuswahllisten());
    ResetSettings();
  }
  void TearDown() override { platform::FixClock(std::nullopt); }

  // Registration comes before Load(), which needs to know the keys by then. The caller has to
  // finish with Done(), because that call writes the file the tests read.
  TIniFile* LoadIni() {
    TIniFile* ini = TIniFile::Init(kIniName);
    RegisterSettings(*ini);
    ini->Load();
    return ini;
  }

  testing::HeadlessScreen screen_;
  testing::TempDir dir_;
};

TEST_F(SettingsFileTest, ANewFileHasTheLayoutWithEveryDefault) {
  // The key is queued before loading, as this is the one test here that loads without a file in
  // the directory.
  screen_.Keys({Char('J')});
  LoadIni()->Done();
  EXPECT_EQ(dir_.Read("NIMBO.INI"), platform::Utf8ToCp437Lossy(testing::kDefaultIni));
}

// Keys in any case and section, numbers for choices, comments and strangers: written back in the
// program's layout with the values that were read, and nothing else.
TEST_F(SettingsFileTest, AMessyFileIsWrittenBackInTheLayout) {
  const std::string messy = platform::Utf8ToCp437Lossy(
      "; meine Einstellungen\r\n"
      "[Drucker]\r\n"
      "zeitraum dauer=200\r\n"
      "DRUCKER-ZEICHENSATZ=3\r\n"
      "Datums-Umrechnung=  nach aventurischem boten \r\n"
      "Jahresrechnung nach=9\r\n"
      "Beginn=01.01.1996 und mehr\r\n"
      "seitenlänge=300\r\n"
      "Einflußbereich=99\r\n"
      "Jahreszeit=7\r\n"
      "Startdatum=-1\r\n"
      "Fuzzy-Uhr=nein\r\n"
      "Unbekannt=1\r\n"
      "Temperatur =8\r\n"
      "Wind Zuschlag=-8\r\n");
  dir_.Write("NIMBO.INI", messy);
  TIniFile* ini = LoadIni();
  EXPECT_EQ(TheSettings().zeitraum_dauer, 200);
  // The day is an unsigned 16-bit number, so -1 reads as 65536 - 1 = 65535; the file still gets -1
  // back.
  EXPECT_EQ(calendar::StartDatum()->HoleTag(), 65535);
  EXPECT_EQ(TheSettings().zeichensatz, 3);
  EXPECT_EQ(TheSettings().umrechnung, 4);
  EXPECT_EQ(TheSettings().jahresrechnung, 1);  // no choice 9: kept
  ini->Done();
  std::string expected = platform::Utf8ToCp437Lossy(testing::kDefaultIni);
  // Both texts are converted because expected is already in code page 437. A text that is not
  // found makes find return npos and replace throw, so a changed default layout cannot slip
  // through unnoticed.
  const auto replace = [&expected](const std::string& from, const std::string& to) {
    const std::string f = platform::Utf8ToCp437Lossy(from);
    expected.replace(expected.find(f), f.size(), platform::Utf8ToCp437Lossy(to));
  };
  replace("Zeitraum Dauer=90", "Zeitraum Dauer=200");
  replace("Jahreszeit=1", "Jahreszeit=7");
  // The \r ends the value; without it the pattern would also fit the start of a longer number such
  // as 10.
  replace("Startdatum=1\r", "Startdatum=-1\r");
  replace("Wind Zuschlag=-1", "Wind Zuschlag=-8");
  replace("Einflußbereich=40", "Einflußbereich=99");
  replace("Fuzzy-Uhr=EIN", "Fuzzy-Uhr=aus");
  replace("=Auf Sonnenwende justiert", "=Nach Aventurischem Boten");
  // 300 comes back as 44, which is 300 modulo 256.
  replace("Seitenlänge=64", "Seitenlänge=44");
  replace("=Roman-8 (HP Laserjet)", "=ISO-21-Zeichensatz");
  replace("Beginn=1.1.1996", "Beginn=01.01.1996");
  EXPECT_EQ(dir_.Read("NIMBO.INI"), expected);
}

// Everything that NIMBO.INI sets.
struct Loaded {
  Settings settings;
  std::uint16_t startdatum, enddatum;
  friend bool operator==(const Loaded&, const Loaded&) = default;
};

// The settings are copied, so the result outlives the next ResetSettings().
Loaded Current() {
  return {TheSettings(), calendar::StartDatum()->HoleTag(), calendar::EndDatum()->HoleTag()};
}

// The same file in code page 437 and in UTF-8 (as an editor saves it, with or without its mark)
// gives the same settings, to the program and to the batch commands, and is written back in the
// encoding it came in.
TEST_F(SettingsFileTest, Utf8AndCodePage437GiveTheSameSettings) {
  std::string utf8 = testing::kDefaultIni;
  // The first five keys hold a letter that the two encodings write differently, so a file taken
  // for the wrong encoding would miss them. The values differ from the defaults, so a key that was
  // not read shows.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"Einrückung von links=7", "Einrückung von links=0"},
        {"Seitenlänge=64", "Seitenlänge=50"},
        {"Großer Zeilenabstand=EIN", "Großer Zeilenabstand=aus"},
        {"Prüfung=EIN", "Prüfung=aus"},
        {"Einflußbereich=40", "Einflußbereich=20"},
        {"Jahresrechnung nach=Hal (nH)", "Jahresrechnung nach=Bosparans Fall (nBF)"}}) {
    utf8.replace(utf8.find(from), from.size(), to);
  }
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string file;
  } kFiles[] = {{"code page 437", platform::Utf8ToCp437Lossy(utf8)},
                {"UTF-8", utf8},
                {"UTF-8 with its mark", mark + utf8}};
  std::vector<Loaded> loaded;
  for (const auto& f : kFiles) {
    dir_.Write("NIMBO.INI", f.file);
    ResetSettings();
    ASSERT_TRUE(ReadSettingsReadOnly()) << f.name;
    const Loaded batch = Current();
    // Reset again, or the second reading could pass on values left by the first.
    ResetSettings();
    TIniFile* ini = LoadIni();
    loaded.push_back(Current());
    EXPECT_EQ(batch, loaded.back()) << f.name;
    ini->Done();
    // The text compared includes the mark, so the third file must come back with its three leading
    // bytes.
    EXPECT_EQ(dir_.Read("NIMBO.INI"), f.file) << f.name;
  }
  EXPECT_EQ(loaded[1], loaded[0]);
  EXPECT_EQ(loaded[2], loaded[0]);
  // Three equal results could also be three equal failures, so the values themselves are checked
  // once.
  EXPECT_EQ(loaded[0].settings.einrueckung, 0);
  EXPECT_EQ(loaded[0].settings.seitenlaenge, 50);
  EXPECT_FALSE(loaded[0].settings.grosser_zeilenabstand);
  EXPECT_FALSE(loaded[0].settings.strenge_pruefung);
  EXPECT_EQ(loaded[0].settings.jzue_einflussbereich, 20);
  EXPECT_EQ(loaded[0].settings.jahresrechnung, 2);
}

// The period's dates are made anew during the run; the file takes the ones of the moment.
TEST_F(SettingsFileTest, TheDatesAreTheCurrentObjects) {
  dir_.Write("NIMBO.INI", "Startdatum=100\r\nEndDatum=120\r\n");
  TIniFile* ini = LoadIni();
  // The objects are replaced after loading, yet the start keeps day 100. The 130 is set on the new
  // end date, so Done() must look the object up again instead of writing the 120 it loaded.
  ASSERT_TRUE(calendar::RecreateDates(true));
  EXPECT_EQ(calendar::StartDatum()->HoleTag(), 100);
  calendar::EndDatum()->SetzeTag(130);
  ini->Done();
  const std::string file = dir_.Read("NIMBO.INI");
  EXPECT_NE(file.find("Startdatum=100\r\nEndDatum=130\r\n"), std::string::npos);
}

}  // namespace
}  // namespace nimbo::config
