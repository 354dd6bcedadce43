/*
 * Checks the drawing routines by writing to a headless screen and reading back characters and
 * attributes, with columns and rows counted from 1. Much of it concerns the edges: what is cut,
 * what is corrected and what is reported when a position lies outside the 80 by 25 cells. The text
 * attribute and the choice of output routine are shared state, so a test sets the attribute it
 * needs and switches the routine back.
 */
#include "tui/screen_output.h"

#include <gtest/gtest.h>

#include "platform/video.h"
#include "tests/support/screen.h"

namespace nimbo::tui {
namespace {

using testing::HeadlessScreen;

TEST(ScreenOutput, DirectAndBiosWritesDifferAtTheRightEdge) {
  HeadlessScreen screen;
  SetTextAttr(0x1E);
  // Direct writes treat the screen as one run of cells, so the fourth character lands on column 1
  // of the next row.
  WriteXY(78, 1, "abcd");  // runs on into row 2
  EXPECT_EQ(HeadlessScreen::Row(1, 78, 80), "abc");
  EXPECT_EQ(HeadlessScreen::Row(2, 1, 1), "d");
  WriteXY(79, 25, "xyz");  // stops at the end of the screen
  EXPECT_EQ(HeadlessScreen::Row(25, 79, 80), "xy");
  WriteXY(81, 25, "never");
  WriteXY(0, 1, "<d");  // the first cell lies before the screen
  EXPECT_EQ(HeadlessScreen::Row(1, 1, 1), "d");
  EXPECT_EQ(HeadlessScreen::AttrAt(79, 25), 0x1E);

  // The other routine cuts instead of running on: from column 76 it writes 80 - 76 = 4 characters.
  SelectOutputRoutines(true);
  WriteXY(76, 3, "123456");  // at most 80 − x characters, never column 80
  EXPECT_EQ(HeadlessScreen::Row(3, 76, 80), "1234 ");
  WriteXY(1, 26, "off");
  // Back to direct writes, which the other tests expect.
  SelectOutputRoutines(false);
}

TEST(ScreenOutput, ClearAreaCorrectsAndNeverWritesTheLastCell) {
  HeadlessScreen screen;
  SetTextAttr(0x07);
  // 80 × 25 characters, one for each cell, so any cell ClearArea leaves out still shows its x.
  WriteXY(1, 1, std::string(2000, 'x'));
  SetTextAttr(0x4F);
  ClearArea(0, 0, 200, 200);
  EXPECT_EQ(HeadlessScreen::Row(1), std::string(80, ' '));
  EXPECT_EQ(HeadlessScreen::Row(25), std::string(79, ' ') + "x");
  EXPECT_EQ(HeadlessScreen::AttrAt(80, 25), 0x07);
  EXPECT_EQ(HeadlessScreen::AttrAt(1, 1), 0x4F);
  ClearArea(10, 10, 5, 5);  // inverted: nothing
}

TEST(ScreenOutput, BoxStylesAndTheirFaults) {
  struct Case {
    int style;
    const char* top;
    const char* side;
    const char* bottom;
  };
  // Styles 5 and 0 draw the same frame as 1.
  const Case cases[] = {
      {1, "┌──┐", "│  │", "└──┘"}, {2, "╒══╕", "│  │", "╘══╛"}, {3, "╓──╖", "║  ║", "╙──╜"},
      {4, "╔══╗", "║  ║", "╚══╝"}, {5, "┌──┐", "│  │", "└──┘"}, {0, "┌──┐", "│  │", "└──┘"},
  };
  for (const Case& c : cases) {
    HeadlessScreen screen;
    Box(1, 1, 4, 3, c.style);
    EXPECT_EQ(HeadlessScreen::Row(1, 1, 4), c.top) << c.style;
    EXPECT_EQ(HeadlessScreen::Row(2, 1, 4), c.side) << c.style;
    EXPECT_EQ(HeadlessScreen::Row(3, 1, 4), c.bottom) << c.style;
  }
  HeadlessScreen verbose({"VERBOSE"});
  // Unlike 5 and 0, style 7 draws nothing and leaves a message.
  Box(1, 1, 4, 3, 7);
  EXPECT_EQ(HeadlessScreen::Row(1, 1, 4), "    ");
  EXPECT_EQ(verbose.messages().Raw(),
            std::vector<std::string>{"Box (): Stil nicht vorhanden. Code BA-2"});
  Box(70, 20, 100, 30, 4);  // corrected to the screen's edge
  EXPECT_EQ(HeadlessScreen::Row(25, 70, 80), "╚═════════╝");
  EXPECT_EQ(HeadlessScreen::Row(20, 80, 80), "╗");
}

TEST(ScreenOutput, ShadowFitsWhereItCan) {
  struct Case {
    int x2, y2;
    const char* right_shadow;  // attributes 8 right of the rectangle on its second row
    bool bottom;
  };
  // The shadow is two columns wide and loses what lies past column 80: a right edge at 79 leaves
  // one column, at 80 none. With the lower edge on row 25 there is no row left for the bottom
  // part.
  const Case cases[] = {
      {78, 10, "88", true}, {79, 10, "8", true}, {80, 10, "", true}, {78, 25, "88", false}};
  for (const Case& c : cases) {
    HeadlessScreen screen;
    Shadow(10, 8, c.x2, c.y2);
    std::string right;
    for (int x = c.x2 + 1; x <= std::min(c.x2 + 2, 80); ++x) {
      if (HeadlessScreen::AttrAt(x, 9) == 0x08) right += '8';
    }
    EXPECT_EQ(right, c.right_shadow) << c.x2;
    EXPECT_EQ(HeadlessScreen::AttrAt(12, 8), 0x07) << "nothing on the rectangle";
    if (c.y2 < 25) {
      EXPECT_EQ(HeadlessScreen::AttrAt(12, c.y2 + 1), c.bottom ? 0x08 : 0x07) << c.x2;
      // The bottom shadow starts two columns in from the left edge, at 12, so 11 keeps its
      // attribute.
      EXPECT_EQ(HeadlessScreen::AttrAt(11, c.y2 + 1), 0x07) << c.x2;
    }
  }
}

TEST(ScreenOutput, InvertAndNormalWarnOffTheScreen) {
  HeadlessScreen screen;
  SetTextAttr(0x1E);
  InvertXY(5, 5, 3);
  EXPECT_EQ(HeadlessScreen::AttrAt(5, 5), 0xE1);
  EXPECT_EQ(HeadlessScreen::AttrAt(7, 5), 0xE1);
  NormalXY(6, 5, 1);
  EXPECT_EQ(HeadlessScreen::AttrAt(6, 5), 0x1E);
  InvertXY(81, 1, 2);
  NormalXY(1, 26, 2);
  BackRun(90, 1, 1, 3);
  InvertXY(1, 1, 0);  // nothing asked: no warning
  // Comparing the whole list also proves that the call with length 0 added nothing.
  EXPECT_EQ(screen.messages().Raw(), (std::vector<std::string>{"Warning: Assert-Fail at No 21.",
                                                               "Warning: Assert-Fail at No 22.",
                                                               "Warning: Assert-Fail at No 23."}));
  BackRun(1, 1, 2, 12);
  // The 12 becomes the background half, 0xC; the foreground 7 stays.
  EXPECT_EQ(HeadlessScreen::AttrAt(1, 1), 0xC7);
}

TEST(ScreenOutput, ExplodeShowsGrowingAreasFifteenMillisecondsApart) {
  HeadlessScreen screen;
  SetTextAttr(0x1E);
  const std::int64_t before = screen.backend().Milliseconds();
  ExplodeArea(10, 5, 50, 15);
  EXPECT_GE(screen.backend().Frames().size(), 5u);
  // Measured on the backend's own clock, so the pauses add up exactly.
  EXPECT_EQ((screen.backend().Milliseconds() - before) % 15, 0);
  EXPECT_EQ(HeadlessScreen::AttrAt(10, 5), 0x1E);
  EXPECT_EQ(HeadlessScreen::AttrAt(50, 15), 0x1E);
  EXPECT_EQ(HeadlessScreen::AttrAt(51, 15), 0x07);
  ExplodeArea(30, 10, 20, 5);  // inverted: ends at once
}

}  // namespace
}  // namespace nimbo::tui
