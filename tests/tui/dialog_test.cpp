#include "tui/dialog.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "tests/support/screen.h"
#include "tui/dialog_frame.h"
#include "tui/footer_line.h"
#include "tui/line_editor.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kTab, platform::kShiftTab, platform::kReturn, platform::kEsc, platform::kSpace,
    platform::kDown, platform::kPgUp, platform::kAltK, platform::kAltZ;

struct Values {
  bool toggle = false;
  std::uint16_t word = 95;
  std::int16_t integer = 3;
  std::uint8_t byte = 5;
  std::string text = "alt";
};

class DialogTest : public ::testing::Test {
 protected:
  // A dialog with every kind of item; the OK button last, or after an item with hot letter K.
  bool Run(const std::vector<KeyWord>& keys, bool k_item = false, int choice_row = 6) {
    for (const KeyWord key : keys) screen_.Keys({key});
    window_ = TScreenWindow::PrepareWindow(5, 5, 45, 18, "Dialog", 4);
    window_->Open(false);
    seasons_ = TBulLister::Init(6);
    for (const char* name :
         {"Sommer", "Herbst", "Winter", "Frühling", "Wüstenwetter", "Seewetter"}) {
      EXPECT_TRUE(seasons_->AddItem(platform::Utf8ToCp437Lossy(name)));
    }
    seasons_->SetMark(2);
    dialog_ = TDialog::Init();
    dialog_->AddItem(TToggleItem::Init(2, 1, "~S~chalter", 30, &v_.toggle));
    dialog_->AddItem(TWordItem::Init(2, 2, "~Z~ahl", 30, &v_.word, 0, 100));
    dialog_->AddItem(TIntItem::Init(2, 3, "~W~ert", 30, &v_.integer, -8, 8));
    dialog_->AddItem(TByteItem::Init(2, 4, "~B~yte", 30, &v_.byte, 0, 255));
    dialog_->AddItem(TTextItem::Init(2, 5, "~T~ext", 30, &v_.text, 10, kTextField));
    dialog_->AddItem(TChoiceItem::Init(2, choice_row, "~J~ahreszeit", 30, seasons_.get()));
    if (k_item) dialog_->AddItem(TToggleItem::Init(2, 7, "~K~lein", 30, &klein_));
    dialog_->AddItem(TOKButton::Init(15, 9));
    const bool ok = dialog_->Run(false, *window_);
    if (ok) dialog_->PutValues();
    return ok;
  }

  HeadlessScreen screen_;
  Values v_;
  bool klein_ = false;
  TScreenWindow* window_ = nullptr;
  base::RegisteredPtr<TBulLister> seasons_;
  base::RegisteredPtr<TDialog> dialog_;
};

TEST_F(DialogTest, ItemsChangeTheirValuesAndOkStoresThem) {
  EXPECT_TRUE(Run({kSpace, kTab, Char('*'), kTab, Char('-'), Char('-'), kTab, kPgUp, kTab,
                   Char('n'), Char('e'), Char('u'), kReturn, kDown, kSpace, kReturn, kAltK}));
  EXPECT_TRUE(v_.toggle);
  EXPECT_EQ(v_.word, 100);  // 95 + 10 stops at the maximum
  EXPECT_EQ(v_.integer, 1);
  EXPECT_EQ(v_.byte, 255);
  EXPECT_EQ(v_.text, "altneu");
  EXPECT_EQ(seasons_->GetMarked(), 3);  // the choice moved from Herbst to Winter
  EXPECT_EQ(HeadlessScreen::Row(7, 7, 36), "Zahl" + std::string(23, '.') + "100");
}

TEST_F(DialogTest, EscLeavesEveryVariableAlone) {
  EXPECT_FALSE(Run({kSpace, kEsc}));  // Space, then Esc shows the old value
  EXPECT_FALSE(v_.toggle);
  EXPECT_EQ(HeadlessScreen::Row(6, 34, 36), "aus");
  EXPECT_FALSE(Run({kTab, kTab, kTab, kTab, kTab, kDown, kSpace, kEsc}));  // Esc in the pick list
  EXPECT_EQ(seasons_->GetMarked(), 2);
}

TEST_F(DialogTest, HotKeysAndPlainLettersMove) {
  struct Case {
    std::vector<KeyWord> keys;
    bool k_item;
    bool ok;
    bool klein;
    std::uint16_t word;
  };
  const Case cases[] = {
      {{Char('z'), Char('/'), Char('/'), kAltK}, false, true, false, 75},  // a letter jumps
      {{Char('q'), kAltK}, false, true, false, 95},                        // no item: ignored
      {{kAltK, kSpace, kTab, kReturn}, true, true, true, 95},  // Alt-K moves to the K item first
      {{kAltZ, kReturn, kReturn, kReturn, kReturn, kReturn, kReturn}, false, true, false, 95},
      {{kShiftTab, kReturn}, false, true, false, 95},  // Shift-Tab from the first to the button
  };
  for (const Case& c : cases) {
    v_ = Values{};
    klein_ = false;
    EXPECT_EQ(Run(c.keys, c.k_item), c.ok);
    EXPECT_EQ(klein_, c.klein);
    EXPECT_EQ(v_.word, c.word);
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
  }
}

TEST_F(DialogTest, NumbersAreLimitedAndTextsKeptWhenEmptied) {
  v_.word = 500;  // outside 0..100
  v_.byte = 5;
  EXPECT_TRUE(Run({kTab, kTab, kTab, Char('/'), kTab, platform::kCtrlC, kReturn, kAltK}));
  EXPECT_EQ(v_.word, 100);
  EXPECT_EQ(v_.byte, 0);
  EXPECT_EQ(v_.text, "alt");  // Ctrl-C emptied it, and an empty text keeps the old one
}

TEST_F(DialogTest, APickListNearTheBottomOpensHigher) {
  EXPECT_FALSE(Run({kTab, kTab, kTab, kTab, kTab, kEsc}, false, 12));
  // The list of six was drawn with its bottom frame on row 24, not below.
  bool bottom_on_24 = false;
  for (const platform::Cells& cells : screen_.backend().Frames()) {
    if (cells[23 * 80 + 10].ch == '\xC4' || cells[23 * 80 + 10].ch == '\xC0') bottom_on_24 = true;
  }
  EXPECT_TRUE(bottom_on_24);
}

// A pick list whose window finds no room reads no key: the dialog gives up, with its objects
// still there, instead of opening the list again and again.
TEST_F(DialogTest, APickListWithoutRoomGivesTheDialogUp) {
  const std::size_t budget = platform::HeapInUse() + static_cast<std::size_t>(platform::MemAvail());
  screen_.Script({[&] {
    platform::SetHeapBudget(platform::HeapInUse() + 100);
    screen_.Keys({platform::kAltJ});  // Alt-J: the pick list
  }});
  EXPECT_FALSE(Run({}));
  platform::SetHeapBudget(budget);
  EXPECT_TRUE(base::IsRegistered(dialog_));
  EXPECT_TRUE(base::IsRegistered(seasons_));
  EXPECT_EQ(screen_.messages().Raw(),
            std::vector<std::string>{"Nicht genug Speicher frei! Funktion abgebrochen."});
}

// When a failed allocation has closed the frame's level, its footer copy went with it: the
// footer gets its image from the start back.
TEST(DialogFrame, AFrameWhoseLevelWentGivesTheFooterItsImageBack) {
  HeadlessScreen screen;
  const base::RegisteredPtr<TZeile> footer = TZeile::Init(25, "Fuß", kFooterColours);
  SetFooterLine(footer.get());
  const auto image = footer->StandardImage();
  const auto frame = OpenDialogFrame(10, 5, 50, 15, "Dialog", false);
  ASSERT_TRUE(frame);
  SetFooter(" im Dialog");
  base::CloseLevel();  // as a refused block of the level's objects closes it
  CloseDialogFrame(*frame);
  EXPECT_EQ(footer->StandardImage(), image);
  EXPECT_EQ(base::SpeicherRegister()->Level(), 1);
  EXPECT_TRUE(base::IsRegistered(footer));
}

TEST(DialogItems, ChoicesWithoutMarkAndLabels) {
  HeadlessScreen screen;
  TBulLister* list = TBulLister::Init(2);
  EXPECT_TRUE(list->AddItem("eins"));
  auto choice = TChoiceItem::Init(1, 1, "~W~ahl", 12, list);
  EXPECT_EQ(choice->GetText(), "");
  TScreenWindow* window = TScreenWindow::PrepareWindow(1, 1, 20, 5, "", 4);
  window->Open(false);
  choice->Draw(*window);
  EXPECT_EQ(HeadlessScreen::Row(2, 2, 13), "Wahl.....(0)");
  EXPECT_EQ(HeadlessScreen::AttrAt(2, 2), 0x1C);  // the hot letter in light red on blue
  bool on = true;
  auto cut = TToggleItem::Init(1, 2, "Ein sehr langer Name", 10, &on);
  EXPECT_EQ(cut->Label(), "Ein sehr \x1A");
  EXPECT_EQ(AltCode('k'), 37);
  EXPECT_EQ(AltCode('Q'), 16);
  EXPECT_EQ(AltCode('M'), 50);
  EXPECT_EQ(AltCode('\xE1'), 130);
  EXPECT_EQ(AltCode('1'), 0);
}

}  // namespace
}  // namespace nimbo::tui
