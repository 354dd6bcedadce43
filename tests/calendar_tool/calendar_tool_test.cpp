#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "base/lists.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/strings.h"
#include "calendar/calendar_file.h"
#include "calendar/ui/choice_lists.h"
#include "calendar_tool/calendar_storage.h"
#include "calendar_tool/calendar_view.h"
#include "calendar_tool/new_calendar.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/params.h"
#include "platform/printer_port.h"
#include "settings/settings.h"
#include "tests/support/save_faults.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/color.h"
#include "tui/footer_line.h"
#include "tui/help.h"
#include "tui/keyboard.h"

namespace nimbo::calendar {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kEsc, platform::kReturn, platform::kUp, platform::kDel, platform::kAltS,
    platform::kAltE, platform::kAltD, platform::kCtrlC;

class CalendarToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FixClock(platform::ParseMoment("22.12.2026 15:00:00"));
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    config::ResetSettings();
    ZeigeHeute();
    StartCalendarTool();
  }
  void TearDown() override { platform::FixClock(std::nullopt); }

  void Range(const char* beginn, const char* ende, bool two = true, bool saving = false) {
    config::Settings& s = config::TheSettings();
    s.beginn = beginn;
    s.ende = ende;
    s.zweispaltig = two;
    s.speichersparend = saving;
  }
  // The dialog confirmed at once: Up from its first item is OK.
  void Confirm() { screen_.Keys({kUp, kReturn}); }
  // Saves the shown calendar under name from the view and leaves it.
  void SaveAndLeave(const std::string& name) {
    screen_.Keys({kAltS, kCtrlC});
    screen_.Type(name);
    screen_.Keys({kReturn, kEsc});
  }
  // A calendar from 1.1.1996 to the last day, one line deleted, saved over K.AGK, and left still
  // changed: the title that the view shows after the save.
  std::string SaveChangedOverK(const char* last, void (*after_save)() = nullptr) {
    Range("1.1.1996", last);
    Confirm();
    screen_.Keys({kDel, kAltS, kCtrlC});
    screen_.Type("K");
    screen_.Keys({kReturn, Char('j')});  // overwrite
    std::string title;
    screen_.Script({[&] {
      title = HeadlessScreen::Row(3);
      if (after_save != nullptr) after_save();
      screen_.Keys({kEsc, Char('j')});  // still changed: the question comes
    }});
    NeuerKalender();
    return title;
  }
  std::vector<std::string> Lines(const std::string& file) {
    const auto contents = ReadCalendarBytes(dir_.Read(file));
    return contents ? contents->lines : std::vector<std::string>{"<kein Kalender>"};
  }

  HeadlessScreen screen_;
  testing::TempDir dir_;
};

TEST_F(CalendarToolTest, ARangeMustBeginBeforeItsEndAndNotBefore1600) {
  for (const auto& [beginn, ende] : {std::pair{"1.1.1996", "1.1.1996"}, {"1.1.1599", "2.1.1600"}}) {
    Range(beginn, ende);
    Confirm();
    std::string hint;
    screen_.Script({[&] {  // the dialog once more
      hint = HeadlessScreen::Row(14, 15, 62);
      screen_.Keys({kEsc});
    }});
    NeuerKalender();
    EXPECT_EQ(screen_.StepsTaken(), 1u) << beginn;
    EXPECT_NE(hint.find("Als Datum ist frühestens der 1.1.1600 möglich."), std::string::npos);
    EXPECT_EQ(config::TheSettings().beginn, beginn);
  }
}

// Computed, saved from the view, the file is what the batch command writes; the memory-saving
// elements give the same lines, in both layouts across July 1996.
TEST_F(CalendarToolTest, TheViewSavesTheLinesInEitherWay) {
  for (const bool two : {true, false}) {
    for (const bool saving : {false, true}) {
      Range("30.6.1996", "2.7.1996", two, saving);
      Confirm();
      const std::string name = std::string(two ? "Z" : "E") + (saving ? "S" : "N");
      SaveAndLeave(name);
      NeuerKalender();
      EXPECT_EQ(Lines(name + ".AGK").size(), two ? 3u : 4u) << name;
    }
    EXPECT_EQ(Lines(std::string(two ? "Z" : "E") + "S.AGK"),
              Lines(std::string(two ? "Z" : "E") + "N.AGK"));
  }
}

TEST_F(CalendarToolTest, FortyFourYearsAtMost) {
  Range("1.1.1600", "1.1.1700", true, true);
  Confirm();
  screen_.Keys({kEsc});
  NeuerKalender();
  EXPECT_EQ(config::TheSettings().ende, "1.1.1643");
  EXPECT_TRUE(screen_.Showed("Bis   1.1.1643   "));
}

TEST_F(CalendarToolTest, LittleMemoryCutsTheCalendar) {
  Range("1.1.1990", "31.12.1999");
  Confirm();
  screen_.Script({[&] {
    platform::SetHeapBudget(64u << 20);
    screen_.Keys({kEsc});
  }});
  platform::SetHeapBudget(platform::HeapInUse() + 60000);
  NeuerKalender();
  platform::SetHeapBudget(64u << 20);
  EXPECT_TRUE(screen_.Showed("Der Speicher wird knapp - Der Kalender mußte gekürzt werden!"));
  const std::string ende = config::TheSettings().ende;
  EXPECT_NE(ende, "31.12.1999");
  EXPECT_EQ(ende.substr(ende.size() - 4, 2), "19");
}

// The footer tells the range and the keys; a changed calendar asks before it closes, unless it
// was saved since; an edit to the empty text keeps the line.
TEST_F(CalendarToolTest, TheViewAsksBeforeALossAndKeepsWhatIsNotEdited) {
  Range("31.12.1995", "1.1.1996");
  Confirm();
  std::string footer, question;
  screen_.Keys({kDel, kEsc});
  screen_.Script(
      {[&] {
         footer = HeadlessScreen::Row(25);
         question = HeadlessScreen::Row(11, 11, 70);
         screen_.Keys({Char('n'), kAltE, kCtrlC, kReturn});  // the line edited to nothing
       },
       [&] {
         SaveAndLeave("K");  // saved: Esc closes without a question
       }});
  NeuerKalender();
  EXPECT_NE(footer.find(" 31.12.1995 bis 1.1.1996 │ Alt-D=Druck   Alt-S=Save   Alt-E=Edit"),
            std::string::npos)
      << footer;
  EXPECT_NE(question.find("Der Kalender wurde geändert. Trotzdem schließen [J/N] ?"),
            std::string::npos)
      << question;
  const std::vector<std::string> lines = Lines("K.AGK");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 11), "   1.1.1996");
  EXPECT_EQ(screen_.StepsTaken(), 2u);
}

TEST_F(CalendarToolTest, LittleMemoryKeepsTheEditorAway) {
  Range("31.12.1995", "1.1.1996");
  Confirm();
  std::string footer;
  screen_.Script({[&] {
                    platform::SetHeapBudget(platform::HeapInUse() + 4000);
                    screen_.Keys({kAltE});
                  },
                  [&] {
                    footer = HeadlessScreen::Row(25);
                    platform::SetHeapBudget(64u << 20);
                    screen_.Keys({kEsc});
                  }});
  NeuerKalender();
  EXPECT_TRUE(screen_.Showed("Zu wenig Speicher, um die Änderung zu vermerken!"));
  EXPECT_NE(footer.find("Alt-S=Save   (Alt-E)"), std::string::npos) << footer;
}

// F1 while a line is edited shows the editor's page; the edit is there as it was after it.
TEST_F(CalendarToolTest, F1WhileEditingShowsTheEditorsPage) {
  dir_.Write("NIMBO.HLP",
             "&SEITE 12\r\n Die Anzeige\r\n&SEITE 16\r\n Der Zeileneditor\r\n&ENDE\r\n");
  tui::StartHelp();
  Range("31.12.1995", "1.1.1996");
  Confirm();
  screen_.Keys({kAltE, Char('x')});
  std::vector<std::string> before, after;
  const auto rows = [] {
    std::vector<std::string> all;
    for (int y = 1; y <= 25; ++y) all.push_back(HeadlessScreen::Row(y));
    return all;
  };
  std::string help;
  screen_.Script({[&] {
                    before = rows();
                    screen_.Keys({platform::kF1});
                  },
                  [&] {
                    for (const std::string& row : rows()) help += row + "\n";
                    screen_.Keys({kEsc});
                  },
                  [&] {
                    after = rows();
                    screen_.Keys({kReturn});
                    SaveAndLeave("K");
                  }});
  NeuerKalender();
  tui::ShowHelp = base::NoAction;
  EXPECT_EQ(screen_.StepsTaken(), 3u);
  EXPECT_NE(help.find("Der Zeileneditor"), std::string::npos) << help;
  EXPECT_EQ(after, before);
  EXPECT_EQ(tui::HelpHook, base::NoAction);
  EXPECT_EQ(Lines("K.AGK")[0].back(), 'x');
}

// Loading by typing the file's name into the file selection.
void Load(HeadlessScreen& screen, const std::string& name) {
  screen.Keys({kCtrlC});
  screen.Type(name);
  screen.Keys({kReturn});
}

TEST_F(CalendarToolTest, ASavedCalendarLoadsAsItWas) {
  Range("31.12.1995", "1.1.1996", true);
  Confirm();
  SaveAndLeave("K");
  NeuerKalender();
  EXPECT_TRUE(screen_.Showed("Gespeichert: K.AGK"));
  const std::string saved = dir_.Read("K.AGK");
  Range("1.1.2000", "2.2.2000", false);
  Load(screen_, "K");
  std::string title;
  screen_.Script({[&] {
    title = HeadlessScreen::Row(3);
    SaveAndLeave("L");  // the same file again, from the loaded view
  }});
  KalenderLaden();
  EXPECT_NE(title.find("Kalender-Tool: K.AGK"), std::string::npos) << title;
  EXPECT_EQ(config::TheSettings().beginn, "31.12.1995");
  EXPECT_EQ(config::TheSettings().ende, "1.1.1996");
  EXPECT_EQ(dir_.Read("L.AGK"), saved);
}

// A calendar file named longer than the name line, here or in another directory: Alt-S offers
// the loaded file, and after the question writes over it and nothing else.
TEST_F(CalendarToolTest, AltSSavesTheLoadedFileWhateverTheLengthOfItsName) {
  std::filesystem::create_directories(dir_.path() / "work");
  std::filesystem::create_directories(dir_.path() / "a_long_directory_name");
  std::filesystem::current_path(dir_.path() / "work");
  const std::string words = "calendar_of_the_campaign_in_the_north_2026_";
  for (const std::string folder : {"work", "a_long_directory_name"}) {
    const std::string other = folder == "work" ? "" : "../" + folder + "/";
    for (const std::size_t length : {1, 35, 36, 37, 120, 251}) {
      std::string name;
      while (name.size() < length) name += words;
      name = name.substr(0, length) + ".AGK";
      dir_.Write(folder + "/" + name, "2\r\nja\r\n1.1.1996\r\n2.1.1996\r\nZeile\r\n");
      Load(screen_, other + "*");
      screen_.Keys({kReturn, kAltS, kReturn});  // its file from the list, Alt-S and the offer
      std::string question;
      screen_.Script({[&] {
        question = HeadlessScreen::Row(11, 11, 60);
        screen_.Keys({Char('j'), kEsc});
      }});
      KalenderLaden();
      EXPECT_NE(question.find("Die Datei existiert schon. Überschreiben"), std::string::npos)
          << length << " in " << folder << ": " << question;
      EXPECT_EQ(dir_.Names(folder), std::vector<std::string>{name}) << length << " in " << folder;
      EXPECT_EQ(dir_.Read(folder + "/" + name).substr(0, 22), "3\r\nNimbo Kalender\r\nEIN")
          << length << " in " << folder;
      std::filesystem::remove(dir_.path() / folder / name);
    }
  }
  std::filesystem::current_path(dir_.path());
}

// A line longer than the window is edited whole: Return without a change leaves it and the
// calendar as they were, and what is typed at its end is added to the whole line.
TEST_F(CalendarToolTest, AltEKeepsALongLineWhole) {
  const std::string line = "   1.1.1996  " + std::string(100, 'x') + " Ende";
  dir_.Write("LANG.AGK", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n1.1.1996\r\n" + line + "\r\n");
  const struct {
    std::vector<KeyWord> keys;
    std::string after;
    bool changed;
  } kCases[] = {
      {{kAltE, kReturn}, line, false},
      {{kAltE, platform::kEnd, Char('!'), kReturn}, line + "!", true},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(base::OpenLevel());
    TKalenderLister* view = TKalenderLister::Init(64, true);
    ASSERT_NE(view, nullptr);
    Load(screen_, "LANG");
    KalenderDateiLesen(*view);
    ASSERT_EQ(view->Count(), 1);
    for (const KeyWord key : c.keys) screen_.Keys({key});
    screen_.Keys({kEsc});
    screen_.Script({[&] { screen_.Keys({Char('j')}); }});  // "... Trotzdem schließen": yes
    KalenderZeigen(*view);
    EXPECT_EQ(screen_.StepsTaken(), c.changed ? 1u : 0u) << c.after;
    EXPECT_EQ(view->GetElement(1), c.after);
    EXPECT_EQ(view->Geaendert(), c.changed) << c.after;
    base::CloseLevel();
  }
}

// The texts of the footer line's messages that a text part of, in the order shown.
std::vector<std::string> FooterTexts(const platform::HeadlessBackend& backend,
                                     std::string_view part) {
  std::vector<std::string> texts;
  for (const platform::Cells& cells : backend.Frames()) {
    std::string row;
    for (std::size_t i = 24 * 80; i < 25 * 80; ++i) row += cells[i].ch;
    if (row.find(part) != std::string::npos && (texts.empty() || texts.back() != row)) {
      texts.push_back(row);
    }
  }
  return texts;
}

// A file without write bits is read-only: J to the question does not replace it, and the
// calendar stays changed.
TEST_F(CalendarToolTest, AWriteProtectedFileIsNotReplaced) {
  dir_.Write("K.AGK", "alt");
  ::chmod((dir_.path() / "K.AGK").c_str(), 0444);
  const std::string title = SaveChangedOverK("31.1.1996");
  EXPECT_EQ(screen_.StepsTaken(), 1u);
  EXPECT_EQ(dir_.Read("K.AGK"), "alt");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"K.AGK"});
  EXPECT_EQ(title.find("K.AGK"), std::string::npos) << title;
  EXPECT_TRUE(screen_.Showed("Fehler: Konnte den Kalender nicht speichern!"));
}

class CalendarSaveFault : public CalendarToolTest,
                          public ::testing::WithParamInterface<testing::SaveFaultCase> {};

// A save that fails keeps the old file, the changed mark and the title. A calendar of ten years
// fails among its lines when a write fails: that line is named once, and the save stops.
TEST_P(CalendarSaveFault, LosesNothing) {
  dir_.Write("K.AGK", "alt");
  platform::InjectSaveFault(GetParam().step, GetParam().error);
  const std::string title = SaveChangedOverK("31.12.2005", platform::ClearSaveFaults);
  platform::ClearSaveFaults();
  EXPECT_EQ(screen_.StepsTaken(), 1u);
  EXPECT_EQ(dir_.Read("K.AGK"), "alt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
  EXPECT_EQ(title.find("K.AGK"), std::string::npos) << title;
  EXPECT_TRUE(screen_.Showed("Fehler: Konnte den Kalender nicht speichern!"));
  EXPECT_FALSE(screen_.Showed("Gespeichert:"));
  EXPECT_EQ(FooterTexts(screen_.backend(), "konnte nicht gespeichert werden.").size(),
            GetParam().step == platform::SaveStep::kWrite ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryFault, CalendarSaveFault, ::testing::ValuesIn(testing::kSaveFaults),
                         [](const auto& info) { return testing::SaveFaultTestName(info.param); });

// Writes that take a few bytes at a time still give the whole file.
TEST_F(CalendarToolTest, ShortWritesStillSaveTheWholeCalendar) {
  Range("1.1.1996", "31.1.1996");
  Confirm();
  SaveAndLeave("K");
  NeuerKalender();
  const std::string whole = dir_.Read("K.AGK");
  platform::InjectShortWrites(7);
  Confirm();
  SaveAndLeave("S");
  NeuerKalender();
  platform::ClearSaveFaults();
  EXPECT_EQ(dir_.Read("S.AGK"), whole);
  EXPECT_EQ(Lines("S.AGK").size(), 31u);
}

TEST_F(CalendarToolTest, WhatIsNoCalendarChangesNothing) {
  const std::string body = "   1.1.1996  Zeile\r\n";
  const std::string kFiles[] = {
      "4\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n" + body,
      "0\r\n1.1.1996\r\n2.1.1996\r\n" + body,
      "drei\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n" + body,
      "3\r\nnimbo kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n" + body,
      "3\r\nNimbo Kalender\r\nEIN\r\n\r\n2.1.1996\r\n" + body,
      "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n",
      "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n2.1.1996\r\n",  // no lines: no view
  };
  Range("1.1.2000", "2.2.2000");
  for (const std::string& file : kFiles) {
    dir_.Write("X.AGK", file);
    Load(screen_, "X");
    KalenderLaden();
    EXPECT_EQ(config::TheSettings().beginn, "1.1.2000") << file;
    EXPECT_EQ(config::TheSettings().ende, "2.2.2000") << file;
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u) << file;
  }
  EXPECT_TRUE(screen_.Showed("Die Datei ist kein Nimbo-Kalender!"));
}

TEST_F(CalendarToolTest, OlderFormatsAndAPaddedSignatureLoad) {
  const struct {
    std::string file;
    bool two;
  } kCases[] = {{"1\r\n1.1.1996\r\n2.1.1996\r\nEr 23PRA 26nH Hel     9T27G\r\n", false},
                {"2\r\nja\r\n1.1.1996\r\n2.1.1996\r\nZeile\r\n", true},
                {"3\r\nNimbo Kalender \r\naus\r\n1.1.1996\r\n2.1.1996\r\nZeile\r\n", false}};
  for (const auto& c : kCases) {
    dir_.Write("X.AGK", c.file);
    Load(screen_, "X");
    const std::string copy = "Y" + std::to_string(&c - kCases);
    screen_.Script({[&] { SaveAndLeave(copy); }});
    KalenderLaden();
    EXPECT_EQ(config::TheSettings().beginn, "1.1.1996");
    const auto saved = ReadCalendarBytes(dir_.Read(copy + ".AGK"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->header.zwei_spalten, c.two) << c.file;
  }
}

// A file too long for the memory left is shown in part only when the user wants it.
TEST_F(CalendarToolTest, ALoadCutShortAsksWhetherToShowThePart) {
  std::string file = "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n28.12.1996\r\n";
  for (int m = 1; m <= 12; ++m) {
    for (int d = 1; d <= 28; ++d) {
      file += base::PadLeft(std::to_string(d) + "." + std::to_string(m) + ".1996", 11, ' ') +
              "  Zeile\r\n";
    }
  }
  dir_.Write("LANG.AGK", file);
  for (const bool yes : {false, true}) {
    Range("1.1.2000", "2.2.2000");
    Load(screen_, "LANG");
    screen_.Keys({Char(yes ? 'j' : 'n')});
    std::string title;
    screen_.Script({[&] {
      title = HeadlessScreen::Row(3);
      platform::SetHeapBudget(64u << 20);
      screen_.Keys({kEsc});
    }});
    platform::SetHeapBudget(platform::HeapInUse() + 30000);
    KalenderLaden();
    platform::SetHeapBudget(64u << 20);
    EXPECT_EQ(screen_.StepsTaken(), yes ? 1u : 0u);
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
    const std::string ende = config::TheSettings().ende;
    if (yes) {
      EXPECT_NE(title.find("Kalender-Tool: LANG.AGK (gekürzt)"), std::string::npos) << title;
      EXPECT_EQ(config::TheSettings().beginn, "1.1.1996");
      EXPECT_NE(ende, "28.12.1996");
      EXPECT_EQ(ende.substr(ende.size() - 4), "1996");
    } else {
      EXPECT_EQ(config::TheSettings().beginn, "1.1.2000");
      EXPECT_EQ(ende, "2.2.2000");
    }
  }
}

// A file of more lines than the view holds is read line for line, past the 65535th: the view
// asks, and holds the file's first lines as the file has them.
TEST_F(CalendarToolTest, AFileLongerThanTheViewAsksAndShowsItsBeginning) {
  std::string file = "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n28.12.1996\r\n";
  for (int i = 1; i <= 70000; ++i) file += base::PadLeft(std::to_string(i), 11, ' ') + "\r\n";
  dir_.Write("LANG.AGK", file);
  Load(screen_, "LANG");
  screen_.Keys({Char('j')});
  screen_.Script({[&] { SaveAndLeave("TEIL"); }});
  KalenderLaden();
  EXPECT_EQ(screen_.StepsTaken(), 1u);
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
  const std::vector<std::string> all = ReadCalendarBytes(file)->lines;
  const std::vector<std::string> part = Lines("TEIL.AGK");
  // As many as the list grows to, well beyond what a count of 16 bits left of the file.
  ASSERT_GT(part.size(), 16000u);
  ASSERT_LE(part.size(), base::THeapList::kMaxCapacity);
  EXPECT_TRUE(std::equal(part.begin(), part.end(), all.begin()));
  EXPECT_EQ(config::TheSettings().ende, base::Trim(part.back()));
}

// The calendar's keys stay in its view: a loaded calendar left with Esc, a file without lines
// and a computed calendar give the menu its own footer back.
TEST_F(CalendarToolTest, TheMenuGetsItsFooterBack) {
  dir_.Write("K.AGK", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n31.3.1996\r\n   1.1.1996\r\n");
  dir_.Write("LEER.AGK", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n31.3.1996\r\n");
  const struct {
    const char* name;
    void (*action)();
    std::vector<KeyWord> keys;
  } kCases[] = {
      {"loaded", KalenderLaden, {kCtrlC, Char('K'), kReturn, kEsc}},
      {"empty", KalenderLaden, {kCtrlC, Char('L'), Char('E'), Char('E'), Char('R'), kReturn}},
      {"computed", NeuerKalender, {kUp, kReturn, kEsc}},
  };
  for (const auto& c : kCases) {
    Range("1.1.1996", "2.1.1996");
    tui::SetFooter(" 90 Tage im Sommer │ Fertig berechnet"_cp);
    for (const KeyWord key : c.keys) screen_.Keys({key});
    c.action();
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u) << c.name;
    EXPECT_EQ(base::TrimRight(HeadlessScreen::Row(25)),
              " F1=Hilfe │ 90 Tage im Sommer │ Fertig berechnet")
        << c.name;
  }
}

TEST_F(CalendarToolTest, TheFileListTellsACalendarsRange) {
  dir_.Write("TEST.AGK", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n31.12.1996\r\n");
  dir_.Write("BAD.AGK", "3\r\nNimbo Kalender\r\nEIN\r\n");
  EXPECT_EQ(KalenderDateiInfo("", {"TEST.AGK", 12345, false}),
            "TEST.AGK      " + std::string("  1.1.1996") + " bis " + "31.12.1996" + " (Zwei)" +
                "   12345" + " Byte");
  EXPECT_EQ(KalenderDateiInfo("", {"BAD.AGK", 3, false}), "BAD.AGK       ???");
  EXPECT_EQ(KalenderDateiInfo("", {"FEHLT.AGK", 0, false}), "FEHLT.AGK     ???");
}

// Deleting keeps the calendar as a backup and never replaces one, naming the backup in the way;
// No at either question stops.
TEST_F(CalendarToolTest, DeletingRenamesAndNeverReplaces) {
  const auto remove = [this](std::initializer_list<KeyWord> answers) {
    Load(screen_, "TEST");
    screen_.Keys(answers);
    screen_.messages().Clear();
    KalenderLoeschen();
  };
  dir_.Write("TEST.AGK", "neu");
  remove({Char('n')});
  remove({Char('j'), Char('n')});
  EXPECT_EQ(dir_.Read("TEST.AGK"), "neu");
  remove({Char('j'), Char('j')});
  EXPECT_EQ(screen_.messages().Utf8(), std::vector<std::string>{"Der Kalender wurde gelöscht."});
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "TEST.AGK"));
  EXPECT_EQ(dir_.Read("TEST.BAK"), "neu");
  for (const char* backup : {"TEST.BAK", "test.bak"}) {
    std::filesystem::remove(dir_.path() / "TEST.BAK");
    dir_.Write(backup, "alt");
    dir_.Write("TEST.AGK", "neu");
    remove({Char('j'), Char('j')});
    EXPECT_EQ(screen_.messages().Utf8(),
              std::vector<std::string>{"Fehler: Konnte den Kalender nicht löschen! Es gibt schon " +
                                       std::string(backup) + "."});
    EXPECT_EQ(dir_.Read("TEST.AGK"), "neu");
    EXPECT_EQ(dir_.Read(backup), "alt");
    std::filesystem::remove(dir_.path() / backup);
  }
}

TEST_F(CalendarToolTest, ATestRunPrintsNothing) {
  setenv("NIMBO_LPT1", (dir_.path() / "DRUCK").c_str(), 1);
  platform::OpenPrinterPort();
  platform::SetParams(std::vector<std::string>{"TESTLAUF"});
  Range("31.12.1995", "1.1.1996");
  Confirm();
  screen_.Keys({kAltD, platform::kAltK, Char('j'), kEsc});
  NeuerKalender();
  platform::SetParams(std::vector<std::string>{});
  unsetenv("NIMBO_LPT1");
  platform::OpenPrinterPort();
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "DRUCK"));
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
}

}  // namespace
}  // namespace nimbo::calendar
