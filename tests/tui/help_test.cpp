#include "tui/help.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/lists.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/footer_line.h"
#include "tui/screen_service.h"

namespace nimbo::tui {
namespace {

using testing::Char;
using testing::HeadlessScreen;

using platform::kEsc, platform::kF1;

const char* const kFixture =
    "Vorspann\r\n"
    "&seite 1\r\n"
    "Erste Seite\r\n"
    "  eingerückt\r\n"
    "&SEITE 2\r\n"
    "&SEITE 3 mit Wort\r\n"
    "falsch\r\n"
    "&SEITE 04\r\n"
    "falsch\r\n"
    "&SEITE 3\r\n"
    "Dritte Seite\r\n"
    "&ENDE\r\n"
    "&SEITE 5\r\n"
    "nach dem Ende\r\n";

// Loads a page of the fixture; nothing when it is missing.
std::vector<std::string> Page(int page) {
  THilfeLister* lister = base::TList::MakeListOf<THilfeLister>(30, 50);
  std::vector<std::string> lines;
  if (lister->LadeSeite("NIMBO.HLP", page)) {
    for (int i = 1; i <= lister->Count(); ++i) lines.push_back(lister->GetElement(i));
  } else {
    lines.push_back("<fehlt>");
  }
  lister->Done();
  return lines;
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("NIMBO.HLP", kFixture);
    StartHelp();
    footer_ = TZeile::Init(25, "Fuß", kFooterColours);
    SetFooterLine(footer_);
  }
  void TearDown() override { platform::RunExitSteps(); }

  testing::TempDir dir_;
  HeadlessScreen screen_;
  TZeile* footer_ = nullptr;
};

TEST_F(HelpTest, PagesAreFoundByTheirMarkers) {
  EXPECT_EQ(Page(1), (std::vector<std::string>{"Erste Seite", "  eingerückt"}));  // bytes as stored
  EXPECT_EQ(Page(2), std::vector<std::string>{});                                 // an empty page
  EXPECT_EQ(Page(3), std::vector<std::string>{"Dritte Seite"});  // not "3 mit Wort"
  EXPECT_EQ(Page(4), std::vector<std::string>{"<fehlt>"});       // not "04"
  EXPECT_EQ(Page(5), std::vector<std::string>{"<fehlt>"});       // behind &ENDE
}

TEST_F(HelpTest, F1ShowsTheContextsPageAndAMissingPageSwitchesHelpOff) {
  SetHelpContext(10, 3, 70, 23, 3);
  screen_.Keys({kF1, kEsc});  // F1 inside the help does nothing
  ShowHelp();
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
  EXPECT_TRUE(screen_.Showed("Dritte Seite"));
  EXPECT_TRUE(HelpAvailable());
  EXPECT_EQ(ShowHelp, HilfeZeigen);
  EXPECT_EQ(base::SpeicherRegister()->Level(), 1);
  SetHelpContext(0, 0, 0, 0, 19);
  ShowHelp();
  EXPECT_FALSE(HelpAvailable());
  EXPECT_EQ(screen_.messages().Raw().back(), "Die Hilfedatei kann nicht gelesen werden.");
  SetHelpContext(0, 0, 0, 0, 1);
  ShowHelp();  // nothing any more, no key read
  EXPECT_EQ(HelpContext().left, 10);
}

// F1 at a question in the footer shows the page, and the question is there again after it.
TEST_F(HelpTest, AQuestionInTheFooterComesBackAfterTheHelp) {
  SetHelpContext(10, 3, 70, 23, 3);
  HelpHook = ShowHelp;
  std::string before, during, after;
  screen_.Script({[&] {
                    before = HeadlessScreen::Row(25);
                    screen_.Keys({kF1});
                  },
                  [&] {
                    during = HeadlessScreen::Row(25) + HeadlessScreen::Row(13);
                    screen_.Keys({kEsc});
                  },
                  [&] {
                    after = HeadlessScreen::Row(25);
                    screen_.Keys({Char('j')});
                  }});
  EXPECT_TRUE(footer_->Ask("Neu anlegen [J/N] ?"));
  HelpHook = base::NoAction;
  EXPECT_EQ(screen_.StepsTaken(), 3u);
  EXPECT_NE(before.find("Neu anlegen [J/N] ?"), std::string::npos) << before;
  EXPECT_NE(during.find("Esc = Fenster schließen"), std::string::npos) << during;
  EXPECT_NE(during.find("Dritte Seite"), std::string::npos) << during;
  EXPECT_EQ(after, before);
}

// The text ends a column before the scroll bar, also on its widest line; a line longer than
// 100 characters is there whole as the window scrolls sideways.
TEST_F(HelpTest, TheTextStaysClearOfTheScrollBarAndLongLinesScrollWhole) {
  const std::string widest = " Jahreszeiten, Wüste und Hohe See, mit Würfeln"_cp;
  const std::string longest = " " + std::string(99, '.') + "Hinter hundert Zeichen steht das hier.";
  std::string file = "&SEITE 7\r\n" + widest + "\r\n";
  for (int i = 0; i < 24; ++i) file += " kurz\r\n";
  file += "&SEITE 8\r\n" + longest + "\r\n";
  for (int i = 0; i < 24; ++i) file += " kurz\r\n";
  dir_.Write("NIMBO.HLP", file + "&ENDE\r\n");
  using platform::kRight, platform::kCtrlRight;
  const struct {
    int page;
    int right;         // Right keys, -1 for Ctrl-Right
    std::string text;  // what the window's first line shows
    bool at_bar;       // the text reaches the last column before the scroll bar
  } kCases[] = {
      {7, 0, "mit Würfeln", true},
      {8, -1, "steht das hier.", true},
      {8, 100, "←inter hundert Zeichen steht das hier.   ", false},
  };
  for (const auto& c : kCases) {
    SetHelpContext(10, 3, 70, 23, c.page);
    if (c.right < 0) screen_.Keys({kCtrlRight});
    for (int i = 0; i < c.right; ++i) screen_.Keys({kRight});
    std::string row;
    screen_.Script({[&] {
      row = HeadlessScreen::Row(4);
      screen_.Keys({kEsc});
    }});
    ShowHelp();
    const std::size_t at = row.find(c.text);
    ASSERT_NE(at, std::string::npos) << c.text << "\n" << row;
    // Beside the first line the bar's column shows the frame.
    if (c.at_bar) {
      EXPECT_EQ(row.substr(at + c.text.size(), 4), " ║") << c.text << "\n" << row;
    }
  }
}

TEST_F(HelpTest, KeyHelpAndAsciiTableStandAwayFromTheEditor) {
  struct Case {
    bool key_help;
    int where;
    int top;
    int left;
  };
  const Case cases[] = {
      {true, 5, 14, 19}, {true, 20, 3, 17}, {false, 10, 3, 65}, {false, 30, 3, 2}};
  for (const Case& c : cases) {
    screen_.Keys({kEsc});
    if (c.key_help) {
      KeyHelpHook(c.where);
    } else {
      AsciiHook(c.where);
    }
    // The frame's top left corner, where the fitted window lies inside the given one.
    bool corner = false;
    for (const platform::Cells& cells : screen_.backend().Frames()) {
      for (int y = c.top; y <= c.top + 3 && !corner; ++y) {
        for (int x = c.left; x <= c.left + 6 && !corner; ++x) {
          corner = cells[static_cast<std::size_t>((y - 1) * 80 + x - 1)].ch == '\xC9';
        }
      }
    }
    EXPECT_TRUE(corner) << c.key_help << " " << c.where;
    EXPECT_EQ(base::SpeicherRegister()->Count(), 1);  // only the footer; the list is gone
  }
}

// Whatever allocation memory refuses, the help windows leave the level of the dialog or view
// that called them, its objects and the footer as they were.
TEST_F(HelpTest, HelpWithoutRoomLeavesItsCallerAlone) {
  const std::size_t budget = platform::HeapInUse() + static_cast<std::size_t>(platform::MemAvail());
  SetHelpContext(10, 3, 70, 23, 3);
  const std::function<void()> windows[] = {[] { ShowHelp(); }, [] { KeyHelpHook(5); },
                                           [] { AsciiHook(10); }};
  for (const auto& show : windows) {
    for (std::size_t room = 0; room <= 6000; room += 40) {
      ASSERT_TRUE(base::OpenLevel());
      const base::RegisteredPtr<TScreenSave> caller = TScreenSave::Init(1, 1, 2, 2);
      ASSERT_NE(caller.get(), nullptr);
      const auto image = footer_->StandardImage();
      if (screen_.backend().KeysLeft() == 0) screen_.Keys({kEsc});
      platform::SetHeapBudget(platform::HeapInUse() + room);
      show();
      platform::SetHeapBudget(budget);
      EXPECT_EQ(base::SpeicherRegister()->Level(), 2) << room;
      EXPECT_TRUE(base::IsRegistered(caller)) << room;
      EXPECT_EQ(footer_->StandardImage(), image) << room;
      base::CloseLevel();
      // A page that memory cannot hold switches help off; the next round wants it again.
      if (!HelpAvailable()) StartHelp();
    }
  }
}

TEST(HelpFile, TheShippedFileHasEveryPage) {
  HeadlessScreen screen;
  std::ifstream in(std::string(NIMBO_SOURCE_DIR) + "/data/NIMBO.HLP", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  EXPECT_EQ(text.find('\xC3'), std::string::npos);  // code page 437, not UTF-8
  EXPECT_NE(text.find("\x81"), std::string::npos);  // ü
  const std::vector<std::string> lines = platform::TextLines(text, 255);
  int page = 0;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 46u) << line;
    if (line.rfind("&SEITE ", 0) == 0) {
      EXPECT_EQ(line, "&SEITE " + std::to_string(++page));
    }
  }
  EXPECT_EQ(page, 18);
  EXPECT_EQ(lines.back(), "&ENDE");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (int p = 1; p <= 18; ++p) {
    THilfeLister* lister = base::TList::MakeListOf<THilfeLister>(30, 50);
    EXPECT_TRUE(lister->LadeSeite(std::string(NIMBO_SOURCE_DIR) + "/data/NIMBO.HLP", p)) << p;
    EXPECT_GT(lister->Count(), 3) << p;
    lister->Done();
  }
}

TEST(HelpFile, AnInstalledProgramFindsItsHelpFromAnyDirectory) {
  testing::TempDir dir;
  const std::string prefix = dir.path().string() + "/prefix";
  ASSERT_EQ(std::system(("cmake --install " + std::string(NIMBO_BUILD_DIR) + " --prefix " + prefix +
                         " > /dev/null")
                            .c_str()),
            0);
  std::filesystem::create_directory("leer");
  std::filesystem::current_path("leer");
  const std::string found = platform::FindDataFile("NIMBO.HLP", prefix + "/bin/nimbo", "");
  EXPECT_EQ(found, prefix + "/bin/../share/nimbo/NIMBO.HLP");
  HeadlessScreen screen;
  for (int p = 1; p <= 18; ++p) {
    THilfeLister* lister = base::TList::MakeListOf<THilfeLister>(30, 50);
    EXPECT_TRUE(lister->LadeSeite(found, p)) << p;
    lister->Done();
  }
  EXPECT_EQ(platform::FindDataFile("NIMBO.HLP", "", ""), "NIMBO.HLP");
  std::filesystem::current_path(dir.path());
}

}  // namespace
}  // namespace nimbo::tui
