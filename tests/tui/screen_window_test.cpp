/*
 * Opens windows on a headless screen and compares its cells with copies taken beforehand. A window
 * is prepared, then opened, and Done puts back what it covered. Coordinates inside a window count
 * from its frame corner, which is 0, 0. Messages are read back too, because cut titles, refused
 * positions and empty saves show themselves there.
 */
#include "tui/screen_window.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/video.h"
#include "tests/support/screen.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using testing::HeadlessScreen;
using Texts = std::vector<std::string>;

// Fills the screen with a pattern, so that a restore can be seen cell for cell.
void Pattern() {
  platform::Cells& cells = platform::TheVideo().cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // 26 and 251 share no factor, so letter and attribute together repeat only after 6526 cells:
    // on an 80 × 25 screen no two cells are alike, and a restore at the wrong offset shows.
    cells[i] = {static_cast<char>('a' + i % 26), static_cast<std::uint8_t>(i % 251)};
  }
}

TEST(ScreenWindow, NestedWindowsGiveTheScreenBackCellForCell) {
  HeadlessScreen screen;
  Pattern();
  const platform::Cells before = platform::TheVideo().cells;
  SetTextAttr(0x1E);
  TScreenWindow* outer = TScreenWindow::PrepareWindow(5, 3, 60, 20, "Außen"_cp, 4);
  ASSERT_NE(outer, nullptr);
  outer->Open(true);
  const platform::Cells with_outer = platform::TheVideo().cells;
  // Overlaps the outer window in columns 50 to 60 and rows 15 to 20, so its saved cells hold part
  // of that window. It must be closed first, or its Done would bring that part back.
  TScreenWindow* inner = TScreenWindow::PrepareWindow(50, 15, 80, 25, "Rand", 1);
  ASSERT_NE(inner, nullptr);
  inner->Open(false);
  EXPECT_EQ(HeadlessScreen::Row(15, 50, 80), "┌────────────Rand─────────────┐");
  inner->Done();
  EXPECT_EQ(platform::TheVideo().cells, with_outer);
  outer->Done();
  EXPECT_EQ(platform::TheVideo().cells, before);
  EXPECT_EQ(base::SpeicherRegister()->Count(), 0);
}

TEST(ScreenWindow, TitlesAreCutToTheWidth) {
  HeadlessScreen plain;
  TScreenWindow* exact = TScreenWindow::PrepareWindow(1, 1, 6, 3, "abcd", 4);
  EXPECT_EQ(exact->Title(), "abcd");
  // Six columns less two for the frame leave four for the title, so three letters remain and 0x1A
  // takes the last place.
  TScreenWindow* longer = TScreenWindow::PrepareWindow(1, 1, 6, 3, "abcde", 4);
  EXPECT_EQ(longer->Title(), "abc\x1A");
  EXPECT_TRUE(plain.messages().Raw().empty());
  HeadlessScreen verbose({"/VERBOSE"});
  TScreenWindow::PrepareWindow(1, 1, 6, 3, "abcde", 4);
  EXPECT_EQ(verbose.messages().Raw(),
            Texts{"TScreenWindow.PrepareWindow (): Fenstertitel zu lang. Code SW-1"});
}

TEST(ScreenWindow, TextIsCutAtTheRightFrameAndRefusedBeyondIt) {
  HeadlessScreen screen;
  TScreenWindow* w = TScreenWindow::PrepareWindow(10, 5, 21, 10, "", 4);  // 10 × 4 inside
  w->Open(false);
  w->TextXY(0, 0, "ab");
  EXPECT_EQ(HeadlessScreen::Row(5, 10, 11), "ab");
  w->TextXY(9, 1, "xyz");  // ends exactly on the frame column 11: written whole
  EXPECT_EQ(HeadlessScreen::Row(6, 19, 21), "xyz");
  // Nine characters from column 5 would end on 13, past the frame column 11, so only the six up to
  // column 10 are written.
  w->TextXY(5, 2, "123456789");  // cut to end on the last inner column
  EXPECT_EQ(HeadlessScreen::Row(7, 15, 21), "123456║");
  w->TextXY(12, 1, "x");
  w->TextXY(1, 6, "x");
  EXPECT_EQ(screen.messages().Utf8(), (Texts{"TScreenWindow.TextXY (): Koordinaten zu groß.",
                                             "TScreenWindow.TextXY (): Koordinaten zu groß."}));
  screen.messages().Clear();
  SetTextAttr(0x1E);
  // Comes after the messages were cleared: the check further down finds Colorback's message alone,
  // so shortening is silent.
  w->Normal(9, 1, 5);  // shortened to columns 9 and 10
  EXPECT_EQ(HeadlessScreen::AttrAt(19, 6), 0x1E);
  EXPECT_EQ(HeadlessScreen::AttrAt(20, 6), 0x1E);
  EXPECT_NE(HeadlessScreen::AttrAt(21, 6), 0x1E);
  w->Colorback(1, 6, 2, 4);  // below the window: still recoloured, with the message
  EXPECT_EQ(HeadlessScreen::AttrAt(11, 11) >> 4, 4);
  EXPECT_EQ(screen.messages().Utf8(), Texts{"TScreenWindow.Colorback (): Koordinaten zu groß."});
  w->BottomLine("Esc");
  EXPECT_EQ(HeadlessScreen::Row(10, 10, 21), "╚═Esc══════╝");
}

TEST(ScreenWindow, AWindowAtTheEdgeSavesOnlyWhatIsOnTheScreen) {
  HeadlessScreen screen;
  Pattern();
  const platform::Cells before = platform::TheVideo().cells;
  TScreenWindow* w = TScreenWindow::PrepareWindow(70, 20, 80, 25, "Ecke", 4);
  ASSERT_NE(w, nullptr);
  w->Open(false);
  EXPECT_EQ(HeadlessScreen::Row(25, 70, 80), "╚═════════╝");
  w->Done();
  EXPECT_EQ(platform::TheVideo().cells, before);
}

TEST(ScreenWindow, WithoutSavedCellsShowReportsUnderVerbose) {
  HeadlessScreen screen({"verbose"});
  // Lies wholly off the 80 × 25 screen: Init still gives an object, but one without cells, and its
  // Done ends in Show's report.
  TScreenSave* nothing = TScreenSave::Init(90, 30, 95, 35);
  ASSERT_NE(nothing, nullptr);
  EXPECT_FALSE(nothing->Saved());
  nothing->Done();
  EXPECT_EQ(screen.messages().Raw(), Texts{"TScreenSave.Show (): Nicht initialisiert. Code SC-2"});
}

TEST(ScreenWindow, ABufferBeyondTheBudgetClosesTheLevel) {
  HeadlessScreen screen;
  ASSERT_TRUE(base::OpenLevel());
  // The full screen needs at least 4000 bytes at two per cell, far more than the 400 granted here.
  platform::SetHeapBudget(platform::HeapInUse() + 400);
  EXPECT_EQ(TScreenWindow::PrepareWindow(1, 1, 80, 25, "", 4), nullptr);
  EXPECT_EQ(base::SpeicherRegister()->Level(), 1);
  EXPECT_EQ(base::SpeicherRegister()->Count(), 0);
  platform::SetHeapBudget(64u << 20);
}

}  // namespace
}  // namespace nimbo::tui
