/*
 * Checks the list window and its variants: plain lists, tick lists, directory lists and the
 * sideways scrolling viewer. A test fills a lister, places it in a frame, queues keys and then
 * lets Choose or View consume them, so the keys must be queued before the call and include one
 * that ends it. Results are read from three sides: the returned line, the lister's own position,
 * and the cells on the screen. The frame takes one row and column on each side, which the expected
 * coordinates build on.
 */
#include "tui/lister.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kUp, platform::kDown, platform::kPgUp, platform::kPgDn, platform::kHome,
    platform::kEnd, platform::kReturn, platform::kEsc;

// Fills the lister to exactly the size it was created with; the texts count from 1, like the line
// numbers Choose returns.
TLLister* Numbered(int lines) {
  TLLister* lister = TLLister::Init(static_cast<std::uint16_t>(lines), Alignment::kLeft, false);
  for (int i = 1; i <= lines; ++i) EXPECT_TRUE(lister->InitElement("Zeile " + std::to_string(i)));
  return lister;
}

TEST(Lister, ScrollKeysMoveBarAndPage) {
  struct Case {
    std::vector<KeyWord> keys;
    int start;
    int chosen;
    int top;
  };
  const Case cases[] = {
      {{}, 1, 1, 1},
      {{kDown, kDown, kDown}, 1, 4, 1},
      {std::vector<KeyWord>(12, kDown), 1, 13, 4},
      {{kPgDn}, 1, 11, 11},
      {{kPgDn, kPgUp}, 1, 1, 1},
      {{kEnd}, 1, 100, 91},
      {{kEnd, kUp}, 1, 99, 91},
      {{kEnd, kPgDn, kPgDn}, 1, 100, 91},  // PgDn on the last page moves nothing
      {{kEnd, kHome}, 1, 1, 1},
      {{kUp}, 1, 1, 1},
      {{}, 0, 1, 1},
      {{}, 105, 100, 91},
      {{}, 50, 50, 50},
  };
  for (const Case& c : cases) {
    HeadlessScreen screen;
    TLLister* lister = Numbered(100);
    lister->Place(10, 5, 40, 16, "Test", false, false);
    for (const KeyWord key : c.keys) screen.Keys({key});
    // Added to each script, so the table holds only the moves and the empty scripts end as well.
    screen.Keys({kReturn});
    TKeyRec rec;
    EXPECT_EQ(lister->Choose(c.start, rec, 1), c.chosen) << c.chosen;
    EXPECT_EQ(lister->Top(), c.top) << c.chosen;
    // The record asked for no ending key, yet Return ends the choice.
    EXPECT_TRUE(IsNormalKey(rec, ascii::kReturn));
    EXPECT_TRUE(rec.normal_ends.test(ascii::kReturn));  // handed back with Return added
    // The bar stays highlighted after Return.
    const int bar_row = 5 + (c.chosen - c.top + 1);
    EXPECT_EQ(HeadlessScreen::AttrAt(11, bar_row), 0x70) << c.chosen;
  }
}

TEST(Lister, ScrollBarThumbAndArrows) {
  HeadlessScreen screen;
  TLLister* lister = Numbered(100);
  lister->Place(10, 5, 40, 16, "Test", false, false);
  EXPECT_EQ(lister->Thumb(), 1);  // 10 × 8 / 100 is 0.8
  screen.Keys({kEnd, kEsc});
  TKeyRec rec;
  // Esc is asked for here; Choose then reports 0, which is no line number.
  SetNormalEnds(rec, Keys({ascii::kEsc}));
  EXPECT_EQ(lister->Choose(1, rec, 1), 0);
  // The bar stands in the right frame column: arrows on rows 6 and 15, and between them a track of
  // eight rows, 7 to 14, the 8 of the thumb's formula.
  EXPECT_EQ(HeadlessScreen::Row(6, 40, 40), "↑");
  EXPECT_EQ(HeadlessScreen::Row(15, 40, 40), "│");  // the last line is visible
  EXPECT_EQ(HeadlessScreen::Row(14, 40, 40), "█");  // the thumb at the end of the track
  EXPECT_EQ(HeadlessScreen::Row(7, 40, 40), "▒");
  EXPECT_EQ(HeadlessScreen::Row(16, 12, 20), "100/100─>");
}

TEST(Lister, FittingShrinksTheFrameAndTitlesBecomeFrame) {
  HeadlessScreen screen;
  TLLister* lister = Numbered(3);
  // The title is converted to the screen's code page first, so that ü is one byte and the title
  // counts as 7 columns. Eleven inner columns make a frame of 13; of the 31 given, nine go on each
  // side, from 10 to 19 and from 40 to 31.
  lister->Place(10, 5, 40, 16, "Menü   "_cp, true, true);
  EXPECT_EQ(lister->Rows(), 3);
  EXPECT_EQ(lister->Y1(), 8);      // 7 rows less: 3 from the top,
  EXPECT_EQ(lister->Y2(), 12);     // the odd one from the bottom
  EXPECT_EQ(lister->Width(), 11);  // the title and 4 more, wider than every line
  EXPECT_EQ(lister->X1(), 19);
  EXPECT_EQ(lister->X2(), 31);
  // The argument selects the frame: 4 gives double lines, while the choices made with 1 show
  // single ones.
  ASSERT_TRUE(lister->Show(4));
  EXPECT_EQ(HeadlessScreen::Row(8, 19, 31), "╔══Menü═════╗");  // trailing blanks became frame
  EXPECT_EQ(HeadlessScreen::Row(9, 20, 30), "Zeile 1    ");
  EXPECT_EQ(lister->Thumb(), 0);
  EXPECT_NE(HeadlessScreen::Row(9, 31, 31), "↑");  // no scroll bar when everything fits
}

TEST(Lister, LettersSearchTheLines) {
  HeadlessScreen screen;
  TLLister* lister = TLLister::Init(5, Alignment::kLeft, false);
  for (const char* line : {" Zeitraum eingeben", " Laden eines Wetters", " Wetter zeigen",
                           " Kalender-Tool", " Optionen"}) {
    EXPECT_TRUE(lister->InitElement(line));
  }
  lister->Place(20, 2, 60, 10, "Hauptmenü"_cp, false, false);
  // The search ignores case and the leading blank and compares from the start of a line: "we"
  // finds the third line, not the second, which has Wetters further on.
  screen.Keys({Char('w'), Char('E'), kReturn});
  TKeyRec rec;
  EXPECT_EQ(lister->Choose(1, rec, 4), 3);
  screen.Keys({Char('q'), Char('z'), kEsc});
  // The record is used again, so its ending keys are set anew before the choice that Esc is to
  // end.
  SetNormalEnds(rec, Keys({ascii::kEsc}));
  EXPECT_EQ(lister->Choose(1, rec, 4), 0);
  // Before Esc the bottom line showed the failed search, the later letter ignored.
  const platform::Cells& waiting = screen.backend().Frames().back();
  std::string bottom;
  // Row 10, columns 22 to 28. The bytes are gathered first and converted together, since the cells
  // hold code page characters.
  for (int x = 22; x <= 28; ++x) bottom += waiting[static_cast<std::size_t>(9 * 80 + x - 1)].ch;
  EXPECT_EQ(platform::Cp437GlyphsToUtf8(bottom), "1/5═!QZ");
}

TEST(Lister, ATickListIsASetOfRadioButtons) {
  HeadlessScreen screen;
  TBulLister* list = TBulLister::Init(3);  // fewer marks than lines at first: the set grows
  for (const std::string& text : {"Eins"_cp, "Zwei"_cp, "Drei"_cp, "Vier"_cp, "Fünf"_cp}) {
    EXPECT_TRUE(list->AddItem(text));
  }
  list->SetMark(3);
  EXPECT_EQ(list->GetMarked(), 3);
  list->Place(10, 5, 40, 12, "Wahl", false, false);
  screen.Keys({kDown, kDown, kDown, kDown, Char(' '), kReturn});
  TKeyRec rec;
  EXPECT_EQ(list->Choose(1, rec, 1), 5);
  EXPECT_EQ(list->GetMarked(), 5);
  EXPECT_FALSE(list->IsMarked(3));
  EXPECT_EQ(HeadlessScreen::Row(10, 11, 20), " (■) Fünf ");
  EXPECT_EQ(HeadlessScreen::Row(8, 11, 20), " ( ) Drei ");
  // Case does not matter: the entry reads Zwei.
  list->SetMarkByText("zwei");
  EXPECT_EQ(list->GetMarked(), 2);
  list->SetMark(0);  // nothing
  EXPECT_EQ(list->GetMarked(), 2);
  EXPECT_EQ(list->TypName(), "TBulList");
}

TEST(Lister, NumberedChoicesAreMarkedByTheirNumbers) {
  HeadlessScreen screen;
  TBulLister* list = TBulLister::Init(3);
  EXPECT_TRUE(list->Add(base::NrTextElement::Init(7, "     sieben")));
  EXPECT_TRUE(list->Add(base::NrTextElement::Init(4, "     vier")));
  list->SetMark(4);
  EXPECT_TRUE(list->IsMarked(2));
  EXPECT_EQ(list->GetMarked(), 4);
  list->SetMark(1);  // no element numbered 1: the first line
  EXPECT_EQ(list->GetMarked(), 7);
}

TEST(Lister, ADirectoryListKeepsItsFileNames) {
  HeadlessScreen screen;
  testing::TempDir dir;
  std::filesystem::create_directory("sub");
  dir.Write("sub/a.agw", "12345");
  dir.Write("sub/mit blank und langem namen.agw", "");
  TDirLister* files = TDirLister::Init(4);
  // The pattern is in capitals and the files are not, so matching must ignore case.
  EXPECT_TRUE(files->FillDir("sub/*.AGW", nullptr, true));
  // Sorted first, so the positions below do not depend on the order in which the directory is
  // read.
  files->SortByText();
  EXPECT_EQ(files->GetElement(1), "a.agw                    5");
  EXPECT_EQ(files->FullPath(2), "sub/mit blank und langem namen.agw");
  // A search without a match also removes the entries of the search before it.
  EXPECT_FALSE(files->FillDir("*.AGK", nullptr, true));
  EXPECT_EQ(files->Count(), 0);
}

TEST(Lister, AnEmptyListerDrawsAnEmptyWindow) {
  HeadlessScreen screen;
  TLLister* lister = TLLister::Init(1, Alignment::kLeft, false);
  lister->Place(10, 5, 30, 10, "Leer", true, true);
  screen.Keys({kDown, kReturn});
  TKeyRec rec;
  // The result is 1 although there is no line, so a caller cannot take it as proof that one
  // exists; Count tells.
  EXPECT_EQ(lister->Choose(1, rec, 1), 1);
}

TEST(Lister, SidewaysScrollingStopsAtTheLastColumn) {
  HeadlessScreen screen;
  TLLister* lister = MakeASCLister(2);
  EXPECT_TRUE(lister->InitElement(std::string(100, 'x')));
  lister->Place(10, 5, 30, 10, "Breit", true, false);
  screen.Keys({platform::kCtrlRight, platform::kEsc});  // Ctrl-Right, then Esc
  TKeyRec rec;
  SetNormalEnds(rec, Keys({ascii::kEsc}));
  lister->View(rec, 1);
  // The frame leaves 19 columns, so Ctrl-Right stops where the last 19 of the 100 characters show,
  // from 82 on.
  EXPECT_EQ(lister->Column(), 100 - 19 + 1);
  // More steps than needed to pass 255 from any starting column; single steps go on beyond the end
  // of the text, up to that limit.
  for (int i = 0; i < 300; ++i) screen.Keys({platform::kRight});
  screen.Keys({kEsc});
  lister->View(rec, 1);
  EXPECT_EQ(lister->Column(), 255);
}

}  // namespace
}  // namespace nimbo::tui
