/*
 * Checks the one-row message lines on a headless screen of 80 by 25: their texts and colours, the
 * output window they leave free, and the keys they read. The lines paint into the global cells of
 * platform::TheVideo(), so each test sets up its HeadlessScreen before it builds a line. What is
 * on view only during a wait is read from the frames that the backend keeps.
 */
#include "tui/echo_line.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "tests/support/screen.h"
#include "tui/footer_line.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using testing::Char;
using testing::HeadlessScreen;

TEST(EchoLine, EchoShowsWhiteOnRedForTwoSecondsThenTheStandardImage) {
  HeadlessScreen screen;
  // Set before the line is built, so that the last check can tell whether Echo leaves its own
  // colour behind.
  SetTextAttr(0x1E);
  TEchoZeile* line = TEchoZeile::Init(25, "Standard", kFooterColours);
  ASSERT_NE(line, nullptr);
  line->Restore();
  const platform::Cells standard = platform::TheVideo().cells;
  const std::int64_t before = screen.backend().Milliseconds();
  line->Echo("Fehler!");
  EXPECT_EQ(screen.backend().Milliseconds() - before, 2000);
  const auto& frames = screen.backend().Frames();
  ASSERT_FALSE(frames.empty());
  const platform::Cells& echo = frames.back();  // what the screen showed during the wait
  // Seven letters centred in 80 columns leave (80 - 7) / 2 = 36 cells before them, so F is cell 36
  // of the last row, counted from 0.
  EXPECT_EQ(echo[24 * 80 + 36].ch, 'F');
  EXPECT_EQ(echo[24 * 80 + 36].attr, 0x4F);
  EXPECT_EQ(echo[24 * 80].attr, 0x4F);
  EXPECT_EQ(platform::TheVideo().cells, standard);  // restored after the wait
  EXPECT_EQ(HeadlessScreen::AttrAt(40, 25), 0xE0);
  EXPECT_EQ(TextAttr(), 0x1E);
}

TEST(EchoLine, RowsAndOutputWindows) {
  HeadlessScreen screen;
  EXPECT_EQ(TEchoZeile::Init(26, "x", kFooterColours), nullptr);
  EXPECT_EQ(TEchoZeile::Init(0, "x", kFooterColours), nullptr);
  TEchoZeile::Init(25, "x", kFooterColours);
  EXPECT_EQ(platform::TheVideo().window.y1, 1);
  EXPECT_EQ(platform::TheVideo().window.y2, 24);
  TEchoZeile::Init(1, "x", kFooterColours);
  EXPECT_EQ(platform::TheVideo().window.y1, 2);
  EXPECT_EQ(platform::TheVideo().window.y2, 25);
  // A line on row 12 takes nothing off the window: all 25 rows are free, also row 1, which the
  // line before had taken.
  TEchoZeile::Init(12, "x", kFooterColours);
  EXPECT_EQ(platform::TheVideo().window.y1, 1);
  EXPECT_EQ(platform::TheVideo().window.y2, 25);
}

TEST(EchoLine, TextsCentredOrLeftAndTheRowGivenBack) {
  HeadlessScreen screen;
  SetTextAttr(0x07);
  // On the screen before Init, since this is the picture that Done has to put back.
  WriteXY(1, 25, "unten");
  TEchoZeile* line = TEchoZeile::Init(25, "  Mitte  ", kFooterColours);
  line->Restore();
  EXPECT_EQ(HeadlessScreen::Row(25, 38, 42), "Mitte");
  line->SetText(" links");
  line->Restore();
  EXPECT_EQ(HeadlessScreen::Row(25, 1, 7), " links ");
  line->InfoLeft("Info");
  EXPECT_EQ(HeadlessScreen::Row(25, 1, 5), "Info ");
  EXPECT_FALSE(line->Ask("Wirklich?"));  // asks nothing
  EXPECT_EQ(HeadlessScreen::Row(25, 1, 7), " links ");
  line->Done();
  EXPECT_EQ(HeadlessScreen::Row(25, 1, 6), "unten ");
}

TEST(FooterLine, AsksWaitsAndShowsTheInsertMode) {
  HeadlessScreen screen;
  TZeile* line = TZeile::Init(25, "Fuß", kFooterColours);
  line->Restore();
  // y and Y are read but answer nothing; j ends the question with yes.
  screen.Keys({Char('y'), Char('Y'), Char('j')});
  EXPECT_TRUE(line->Ask("Speichern [J/N]?"));
  EXPECT_EQ(screen.backend().KeysLeft(), 0u);
  screen.Keys({Char('n')});
  EXPECT_FALSE(line->Ask(""));
  screen.Keys({platform::kF1});
  line->WaitKey("");  // F1 is any key here
  EXPECT_EQ(screen.backend().KeysLeft(), 0u);
  line->ShowInsMode();
  EXPECT_EQ(HeadlessScreen::Row(25, 77, 79), "OVR");
  platform::SetInsertMode(true);
  line->ShowInsMode();
  EXPECT_EQ(HeadlessScreen::Row(25, 77, 79), "Ins");
  EXPECT_EQ(HeadlessScreen::AttrAt(77, 25), 0xE0);
  platform::SetInsertMode(false);
}

}  // namespace
}  // namespace nimbo::tui
