/*
 * Drives the cursor, the colour object, the footer and the exit handler on a headless screen and
 * reads the results back from the video state. Colour and footer sit on a register level above the
 * cursor's, so the exit handler can release them while the cursor lives on.
 */
#include "tui/screen_service.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "tests/support/screen.h"
#include "tui/color.h"
#include "tui/cursor.h"
#include "tui/echo_line.h"
#include "tui/footer_line.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using testing::HeadlessScreen;

TEST(Cursor, HideAndShowNest) {
  HeadlessScreen screen;
  ASSERT_TRUE(StartCursor());
  TCursor& cursor = *TheCursor();
  platform::TheVideo().cursor_shape = 0x0607;
  cursor.Show();  // a surplus Show before any Hide changes nothing
  EXPECT_EQ(platform::TheVideo().cursor_shape, 0x0607);
  cursor.Hide();
  cursor.Hide();
  cursor.Show();
  // Two Hides are open and one Show has answered them, so the shape stays invisible.
  EXPECT_FALSE(platform::CursorShapeVisible(platform::TheVideo().cursor_shape));
  cursor.Show();
  EXPECT_EQ(platform::TheVideo().cursor_shape, 0x0607);
  cursor.Show();
  EXPECT_EQ(platform::TheVideo().cursor_shape, 0x0607);
  cursor.Hide();
  cursor.Done();  // shows it again
  EXPECT_EQ(platform::TheVideo().cursor_shape, 0x0607);
  EXPECT_EQ(TheCursor(), nullptr);
}

TEST(Color, BlinkModesAndTheDefault) {
  HeadlessScreen screen;
  TColor* color = TColor::Init(14, 1, false);
  EXPECT_EQ(TextAttr(), 0x1E);
  EXPECT_FALSE(platform::TheVideo().blink);
  color->SetColor(15, 12);
  EXPECT_EQ(TextAttr(), 0xCF);  // 16 background colours
  int fg = 0, bg = 0;
  color->GetColor(fg, bg);
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 12);
  color->Reset();
  EXPECT_EQ(TextAttr(), 0x1E);
  color->Done();
  EXPECT_TRUE(platform::TheVideo().blink);
  // With blinking on, the top bit is no longer background: 9 & 7 leaves 1, and 0x10 joined with
  // 0x8E gives 0x9E.
  TColor* blinking = TColor::Init(0x8E, 9, true);
  EXPECT_EQ(TextAttr(), 0x9E);  // background 9 loses its bright bit, fg keeps its blink bit
  blinking->Done();
}

TEST(ScreenService, StartsTheFooterAndEndsWithTheClosingLine) {
  HeadlessScreen screen;
  // Set before the colour object starts, so that finding 0x07 again after the exit handler proves
  // it was put back.
  SetTextAttr(0x07);
  ASSERT_TRUE(StartCursor());
  ASSERT_TRUE(StartColourAndFooter());
  EXPECT_EQ(base::SpeicherRegister()->Level(), 2);
  EXPECT_EQ(HeadlessScreen::Row(25, 26, 55), "Standard-Fußzeile, nur Ausgabe");
  ASSERT_TRUE(StartLineEditor());
  EXPECT_EQ(FooterLine()->TypName(), "TZeile");
  base::MessageProc("Hinweis");
  EXPECT_EQ(HeadlessScreen::AttrAt(1, 25), 0xE0);  // the message came and went on the footer
  // Row 25 begins at index 24 × 80; seven letters centred in 80 columns have 36 blanks before
  // them.
  EXPECT_EQ(screen.backend().Frames().back()[24 * 80 + 36].ch, 'H');
  base::SetClosingLine("NIMBO 1.35 - DSA-Wetterprognose");
  ArmClosingDisplay(true);
  ::testing::internal::CaptureStdout();
  // Called directly, ahead of RunExitSteps, so that the state between the two can be checked.
  ScreenExitHandler();
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The 31 characters leave 49 blanks, the odd one on the right: 24 + 31 + 25 = 80.
  EXPECT_EQ(out,
            std::string(24, ' ') + "NIMBO 1.35 - DSA-Wetterprognose" + std::string(25, ' ') + "\n");
  EXPECT_EQ(FooterLine(), nullptr);
  EXPECT_EQ(TheColor(), nullptr);
  EXPECT_NE(TheCursor(), nullptr);  // it lives on the level below, released by the register
  EXPECT_EQ(TextAttr(), 0x07);
  EXPECT_EQ(HeadlessScreen::Row(25), std::string(80, ' '));
  ArmClosingDisplay(false);
  ::testing::internal::CaptureStdout();
  base::MessageProc("nach dem Ende");  // no footer any more: the console
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "nach dem Ende\n");
  platform::RunExitSteps();
}

}  // namespace
}  // namespace nimbo::tui
