/*
 * Drives the two file dialogs, SelectFile and AskFileName, with queued keys on a headless screen
 * and real files in a temporary directory. Keys queued beforehand are read first; when the dialog
 * waits with none left, a callback records the screen and queues the next group, so a test can
 * look at the dialog in mid-run. Rows in a recorded picture count from 0, while
 * HeadlessScreen::Row counts from 1. The help hook, the line builders and the working directory
 * outlive a dialog, so a test that changes one puts it back.
 */
#include "tui/file_select.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "base/messages.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/color.h"
#include "tui/echo_line.h"
#include "tui/footer_line.h"
#include "tui/keyboard.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kTab, platform::kReturn, platform::kEsc, platform::kCtrlC, platform::kBackspace,
    platform::kHome, platform::kEnd, platform::kDown, platform::kF1;

using Screen = std::vector<std::string>;

// dir_ is the working directory as well, so names typed without a path, Cwd() and the files
// written through dir_ meet in one place.
class FileSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Foreground 14 on background 1 gives the attribute 1 * 16 + 14 = 0x1E, which the test of
    // AskFileName expects to find again after the dialog.
    ASSERT_NE(TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(StartLineEditor());
    SetFooter(" Vorher");
  }

  // The name line emptied and the text typed from its start.
  void Retype(std::string_view text) {
    screen_.Keys({kCtrlC, kHome});
    screen_.Type(text);
  }

  // Each time the dialog waits with no key left, the screen is kept and the next keys of
  // `later` follow; a wait beyond them is a failure.
  template <class Dialog>
  std::string Run(Dialog dialog, std::vector<std::vector<KeyWord>> later = {}) {
    screens_.clear();
    screen_.backend().SetOnExhausted([this, later] {
      Screen rows;
      for (int y = 1; y <= 25; ++y) rows.push_back(HeadlessScreen::Row(y));
      screens_.push_back(rows);
      // The picture is stored before the count is compared: the first wait makes the size 1 and
      // takes later[0], and with two groups a third wait is one too many.
      if (screens_.size() > later.size()) {
        ADD_FAILURE() << "the dialog still waits:\n" << rows[4] << "\n" << rows[7];
        // Two Esc let a dialog that wants more keys end, so that the test fails with a message
        // instead of hanging.
        screen_.Keys({kEsc, kEsc});
        return;
      }
      for (const KeyWord key : later[screens_.size() - 1]) screen_.Keys({key});
    });
    const std::string result = dialog();
    screen_.backend().SetOnExhausted(nullptr);
    // A key still queued means that the dialog ended earlier than the test planned, and it would
    // also slip into the next run.
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
    return result;
  }
  std::string Select(std::vector<std::vector<KeyWord>> later = {}, std::string_view name = "") {
    return Run([name] { return SelectFile(name, "AGW"); }, std::move(later));
  }

  static std::string Cwd() { return platform::CurrentDirectory(); }
  // The name line as the editor shows a text: cut to 40 columns, filled with "_".
  static std::string NameField(const std::string& text) {
    return platform::Cp437GlyphsToUtf8(base::PadRight(text, 40, '_'));
  }

  HeadlessScreen screen_;
  testing::TempDir dir_;
  std::vector<Screen> screens_;
};

TEST_F(FileSelectTest, TheFirstPatternIsTheCompletedSuggestion) {
  struct Case {
    const char *name, *extension;
    std::string pattern;
  };
  // Only the file name is put in capitals and given the extension: alt.agk becomes ALT.AGW, while
  // the directory daten/ keeps its letters. Without a name a star takes its place.
  const Case cases[] = {
      {"", "AGW", Cwd() + "*.AGW"},
      {"wetter", "AGW", Cwd() + "WETTER.AGW"},
      {"alt.agk", "AGW", Cwd() + "ALT.AGW"},
      {"daten/", "AGK", Cwd() + "daten/*.AGK"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstPattern(c.name, c.extension), c.pattern) << c.name;
}

TEST_F(FileSelectTest, TypedNamesComeBackWithTheExtension) {
  std::filesystem::create_directory("sub");
  struct Case {
    const char* typed;
    std::string result;
  };
  const Case cases[] = {
      {"test", Cwd() + "TEST.AGW"},
      {"alt.agk", Cwd() + "ALT.AGW"},
      {"sub/wetter.txt", Cwd() + "sub/WETTER.AGW"},
  };
  for (const Case& c : cases) {
    Retype(c.typed);
    screen_.Keys({kReturn});
    EXPECT_EQ(Select(), c.result) << c.typed;
    EXPECT_TRUE(screens_.empty()) << c.typed;
  }
}

TEST_F(FileSelectTest, TheDialogShowsTheFilesAndGivesTheFooterBack) {
  dir_.Write("b.agw", "12");
  dir_.Write("a.agw", "12345");
  dir_.Write("x.agk", "");
  EXPECT_EQ(Select({{kEsc}}), "");
  ASSERT_EQ(screens_.size(), 1u);
  const Screen& rows = screens_[0];
  EXPECT_NE(rows[2].find("Auswahl der Datei"), std::string::npos) << rows[2];
  EXPECT_NE(rows[20].find("╚═Esc═"), std::string::npos) << rows[20];
  EXPECT_EQ(rows[24].rfind(" F1=Hilfe │ Tab=Fenster wechseln   Return=OK", 0), 0u) << rows[24];
  EXPECT_NE(rows[4].find("Dateiname: " + NameField("*.AGW")), std::string::npos) << rows[4];
  EXPECT_NE(rows[6].find("─" + Cwd() + "*.AGW─"), std::string::npos) << rows[6];
  // b.agw was written first, yet a.agw is listed first; the column behind the name is the size in
  // bytes, 5 and 2 here.
  EXPECT_NE(rows[7].find("│a.agw                    5"), std::string::npos) << rows[7];
  EXPECT_NE(rows[8].find("│b.agw                    2"), std::string::npos) << rows[8];
  EXPECT_EQ(rows[9].find(".ag"), std::string::npos) << rows[9];
  EXPECT_EQ(HeadlessScreen::Row(25).rfind(" F1=Hilfe │ Vorher", 0), 0u) << HeadlessScreen::Row(25);
  EXPECT_EQ(HeadlessScreen::Row(3).find("Auswahl"), std::string::npos);
}

TEST_F(FileSelectTest, AStarOpensTheListAndTheChosenFileComesBackWhole) {
  dir_.Write("a.agw", "");
  dir_.Write("mit blank und langem namen.agw", "");
  Retype("*");
  screen_.Keys({kReturn});
  // The picture is taken with the bar on the first of two names, hence 1/2; Down then moves to the
  // second, whose blanks must not cut the result short.
  EXPECT_EQ(Select({{kDown, kReturn}}), Cwd() + "MIT BLANK UND LANGEM NAMEN.AGW");
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_NE(screens_[0][18].find("1/2"), std::string::npos) << screens_[0][18];
}

// A working directory deeper than the name line is wide, and than the 80 characters of a DOS
// path: the line shows the names without it, and the file comes back with its whole path.
TEST_F(FileSelectTest, ALongWorkingDirectoryStaysOutOfTheNameLine) {
  // This part has 69 characters; with the slash that joins them, a temporary directory of 11 or
  // more brings the path past 80, which the assertion below makes sure of.
  const std::string below = "kampagnen/aventurien/das jahr des feuers/die reise nach norden/wetter";
  const std::filesystem::path deep = dir_.path() / below;
  ASSERT_GT(deep.string().size(), 80u);
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  dir_.Write(below + "/tag.agw", "");
  screen_.Keys({kReturn});
  EXPECT_EQ(Select({{kReturn}}), deep.string() + "/TAG.AGW");
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_NE(screens_[0][4].find(NameField("*.AGW")), std::string::npos) << screens_[0][4];
  // A suggestion with a plain name needs a single Return, and the file need not exist: only
  // tag.agw was written.
  EXPECT_EQ(Select({{kReturn}}, deep.string() + "/alt.agw"), deep.string() + "/ALT.AGW");
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_NE(screens_[0][4].find(NameField("ALT.AGW")), std::string::npos) << screens_[0][4];
  Retype("neu");
  screen_.Keys({kReturn});
  EXPECT_EQ(Select(), deep.string() + "/NEU.AGW");
  std::filesystem::current_path(dir_.path());
}

// A name longer than the name line, here or in another directory, is shown cut and comes back
// whole from either dialog when it is taken as it stands, and whole with what is typed after it.
TEST_F(FileSelectTest, ANameLongerThanTheNameLineComesBackWhole) {
  std::filesystem::create_directories("work");
  std::filesystem::create_directories("a_long_directory_name");
  std::filesystem::current_path(dir_.path() / "work");
  const std::string other = dir_.path().string() + "/a_long_directory_name/";
  struct Case {
    std::string name;
    std::vector<KeyWord> keys;
    std::string result;
  };
  // The first name has 45 characters for 40 columns. In the last case End goes behind the whole
  // name, four Backspaces take off .AGW, and the 2 makes W2 of W before the extension is added
  // again.
  const Case cases[] = {
      {"weather_of_the_campaign_in_the_north_2026.AGW",
       {kReturn},
       Cwd() + "WEATHER_OF_THE_CAMPAIGN_IN_THE_NORTH_2026.AGW"},
      {"../a_long_directory_name/w.agw", {kReturn}, other + "W.AGW"},
      {other + "w.agw",
       {kEnd, kBackspace, kBackspace, kBackspace, kBackspace, Char('2'), kReturn},
       other + "W2.AGW"},
  };
  for (const Case& c : cases) {
    for (const bool small : {false, true}) {
      const std::string result = Run(
          [&] { return small ? AskFileName(c.name, "AGW") : SelectFile(c.name, "AGW"); }, {c.keys});
      EXPECT_EQ(result, c.result) << c.name << (small ? " asked in a line" : "");
      ASSERT_EQ(screens_.size(), 1u) << c.name;
      const std::string& line = screens_[0][small ? 7 : 4];
      EXPECT_NE(line.find(NameField(ShownName(FirstPattern(c.name, "AGW")))), std::string::npos)
          << line;
    }
  }
  std::filesystem::current_path(dir_.path());
}

TEST_F(FileSelectTest, TabTakesTheLineUnderTheBarIntoTheNameLine) {
  dir_.Write("a.agw", "");
  dir_.Write("b.agw", "");
  // Tab goes to the list, Down to its second line, and the second Tab back to the name line, which
  // takes over b.agw as the list writes it; the result is in capitals again.
  screen_.Keys({kTab, kDown, kTab});
  EXPECT_EQ(Select({{kReturn}}), Cwd() + "B.AGW");
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_NE(screens_[0][4].find(NameField("b.agw")), std::string::npos) << screens_[0][4];
}

// A directory typed alone reads it as the directory with a star does; a file of the name that
// the dialog gives is still taken as that file.
TEST_F(FileSelectTest, ADirectoryReadsThatDirectory) {
  dir_.Write("a.agw", "");
  std::filesystem::create_directory("sub");
  dir_.Write("sub/s.agw", "123");
  std::filesystem::create_directory("tag");
  dir_.Write("tag.agw", "");
  const std::string here = dir_.path().filename().string();
  const std::string typed_names[] = {"sub/*", "sub", "sub/", "../" + here + "/sub", Cwd() + "sub"};
  for (const std::string& typed : typed_names) {
    Retype(typed);
    // This Return reads the directory into the list; the one fed later picks s.agw from it.
    screen_.Keys({kReturn});
    EXPECT_EQ(Select({{kReturn}}), Cwd() + "sub/S.AGW") << typed;
    ASSERT_EQ(screens_.size(), 1u) << typed;
    EXPECT_NE(screens_[0][6].find("─" + Cwd() + "sub/*.AGW─"), std::string::npos)
        << typed << ": " << screens_[0][6];
    EXPECT_NE(screens_[0][7].find("│s.agw                    3"), std::string::npos)
        << typed << ": " << screens_[0][7];
    EXPECT_EQ(screens_[0][8].find("a.agw"), std::string::npos) << typed << ": " << screens_[0][8];
  }
  // tag is both a directory and, once completed, the file tag.agw. Select gets no further keys, so
  // a list opened here would fail the test.
  Retype("tag");
  screen_.Keys({kReturn});
  EXPECT_EQ(Select(), Cwd() + "TAG.AGW");
}

TEST_F(FileSelectTest, EscCancelsFromTheNameLineAndFromTheList) {
  dir_.Write("a.agw", "");
  // Esc in the name line, in the list opened by Return, and in the list entered by Tab with the
  // bar moved.
  const std::vector<KeyWord> cases[] = {{kEsc}, {kReturn, kEsc}, {kTab, kDown, kEsc}};
  for (const std::vector<KeyWord>& keys : cases) {
    for (const KeyWord key : keys) screen_.Keys({key});
    EXPECT_EQ(Select(), "") << keys.size() << " keys";
  }
}

TEST_F(FileSelectTest, WithoutFilesTheListSaysSoAndChoosingThatGoesOn) {
  dir_.Write("x.agk", "");
  screen_.Keys({kReturn});
  // The line saying that nothing was found can be chosen like a file, but it only lands in the
  // name line: the second picture shows it there, and Esc is still needed to leave.
  EXPECT_EQ(Select({{kReturn}, {kEsc}}), "");
  ASSERT_EQ(screens_.size(), 2u);
  EXPECT_NE(screens_[0][7].find("│-- keine Dateien gefunden --  "), std::string::npos)
      << screens_[0][7];
  EXPECT_NE(screens_[1][4].find(NameField("-- keine Dateien gefunden --")), std::string::npos)
      << screens_[1][4];
}

std::string directory_seen;

std::string WeatherInfo(const std::string& directory, const platform::DirEntry& entry) {
  directory_seen = directory;
  return base::PadRight(entry.name, 12, ' ') + " Info " + std::to_string(entry.size);
}

TEST_F(FileSelectTest, ARegisteredBuilderMakesTheLinesOfItsExtension) {
  dir_.Write("a.agw", "1234");
  const platform::DirEntry entry{"a.agw", 4, false};
  EXPECT_EQ(FileLineBuilderFor("AGW")("", entry), StandardFileLine(entry));
  // The extension is matched without regard to case: set as agw, found as AgW. AGK keeps the
  // standard line.
  SetFileLineBuilder("agw", WeatherInfo);
  EXPECT_EQ(FileLineBuilderFor("AgW"), WeatherInfo);
  EXPECT_EQ(FileLineBuilderFor("AGK")("", entry), StandardFileLine(entry));
  screen_.Keys({kReturn});
  EXPECT_EQ(Select({{kReturn}}), Cwd() + "A.AGW");  // the information column is no part of it
  // Taken back before the assertion below, which leaves the test at once when it fails and would
  // keep WeatherInfo registered.
  SetFileLineBuilder("AGW", nullptr);
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_NE(screens_[0][7].find("│a.agw        Info 4 "), std::string::npos) << screens_[0][7];
  EXPECT_EQ(directory_seen, Cwd());
  EXPECT_EQ(FileLineBuilderFor("AGW")("", entry), StandardFileLine(entry));
}

int help_calls = 0;

TEST_F(FileSelectTest, F1ShowsHelpOnlyWhileTheDialogRuns) {
  help_calls = 0;
  ShowHelp = [] { ++help_calls; };
  screen_.Keys({kF1, kReturn, kF1, kEsc});
  EXPECT_EQ(Select(), "");
  EXPECT_EQ(help_calls, 2);  // in the name line and in the list
  // F1 has a meaning only for the run of the dialog; afterwards the hook is back at the action
  // that does nothing.
  EXPECT_EQ(HelpHook, base::NoAction);
  ShowHelp = base::NoAction;
}

TEST_F(FileSelectTest, ReadingStopsWhenMemoryRunsShort) {
  for (int i = 0; i < 30; ++i) dir_.Write("f" + std::to_string(i) + ".agw", "");
  TDirLister* lister = TDirLister::Init(31);
  ReadDirectory(*lister, "*.AGW", "AGW");
  EXPECT_EQ(lister->Count(), 30);
  EXPECT_EQ(lister->Title(), Cwd() + "*.AGW");
  lister->Clear();  // the budget is counted without the lines of the first reading
  // 1600 bytes above what is in use now: enough for some of the 30 lines, but not for all.
  platform::SetHeapBudget(platform::HeapInUse() + 1600);
  ReadDirectory(*lister, "*.AGW", "AGW");
  platform::SetHeapBudget(64u << 20);
  EXPECT_GT(lister->Count(), 1);
  EXPECT_LT(lister->Count(), 30);
  EXPECT_EQ(lister->GetElement(1), "-- keine Dateien gefunden --");
  EXPECT_EQ(lister->X1(), 7);
  EXPECT_EQ(lister->Y2(), 19);
}

TEST_F(FileSelectTest, AskFileNameAsksInARedWindow) {
  struct Case {
    std::vector<KeyWord> keys;
    std::string result;
  };
  // The suggestion is completed to ALT.AGW, a typed extension such as .x is replaced, and an
  // emptied line with Return counts as cancelled, like Esc.
  const Case cases[] = {
      {{kReturn}, Cwd() + "ALT.AGW"},
      {{kCtrlC, kHome, Char('n'), Char('e'), Char('u'), Char('.'), Char('x'), kReturn},
       Cwd() + "NEU.AGW"},
      {{kCtrlC, kReturn}, ""},
      {{kEsc}, ""},
  };
  const std::uint8_t before = HeadlessScreen::AttrAt(11, 8);
  for (const Case& c : cases) {
    std::uint8_t inside = 0;
    // Run does not fit here, since the colour inside the window has to be read during the wait.
    // The keys are fed again at every wait, so the check for a single picture also catches a
    // second one.
    screen_.backend().SetOnExhausted([&] {
      inside = HeadlessScreen::AttrAt(11, 8);
      screens_.push_back({HeadlessScreen::Row(7), HeadlessScreen::Row(8)});
      for (const KeyWord key : c.keys) screen_.Keys({key});
    });
    screens_.clear();
    EXPECT_EQ(AskFileName("alt.agw", "AGW"), c.result);
    screen_.backend().SetOnExhausted(nullptr);
    ASSERT_EQ(screens_.size(), 1u);
    EXPECT_NE(screens_[0][0].find("Der Speicher ist knapp!"), std::string::npos) << screens_[0][0];
    EXPECT_NE(screens_[0][1].find("║ Speichern unter: ALT.AGW___"), std::string::npos)
        << screens_[0][1];
    EXPECT_EQ(inside, 0x4F);  // white on red
    EXPECT_EQ(HeadlessScreen::AttrAt(11, 8), before);
    EXPECT_EQ(TextAttr(), 0x1E);
  }
}

}  // namespace
}  // namespace nimbo::tui
