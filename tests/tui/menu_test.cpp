#include "tui/menu.h"

#include <gtest/gtest.h>

#include "base/messages.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "tests/support/screen.h"

namespace nimbo::tui {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kAltX, platform::kEsc, platform::kReturn, platform::kDown, platform::kF8;

std::string calls;
void First() { calls += "A"; }
void Second() { calls += "B"; }
void SubAction() { calls += "S"; }
void TransientAction() { calls += "T"; }

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void Build() {
    calls.clear();
    main_ = TMenu::Init(7, nullptr, 21, 2, 60, 18, "Hauptmenü"_cp, false);
    sub_ = TMenu::Init(4, main_, 32, 3, 68, 23, "Informationen", false);
    transient_ = TMenu::Init(2, main_, 35, 8, 65, 15, "Programmeinstellungen", true);
    EXPECT_TRUE(main_->AddAction(" Erster", First));
    EXPECT_TRUE(main_->AddAction(" ──────"_cp, base::NoAction));
    EXPECT_TRUE(main_->AddSubmenu(" Informationen", sub_));
    EXPECT_TRUE(main_->AddSubmenu(" Optionen", transient_));
    EXPECT_TRUE(main_->AddAction(" Zweiter", Second));
    EXPECT_TRUE(sub_->AddAction(" Hilfe", SubAction));
    EXPECT_TRUE(sub_->AddAction(" Noch eine", SubAction));
    EXPECT_TRUE(transient_->AddAction(" Wetter", TransientAction));
  }
  std::unique_ptr<HeadlessScreen> fresh_ = std::make_unique<HeadlessScreen>();
  HeadlessScreen& screen_ = *fresh_;
  TMenu* main_ = nullptr;
  TMenu* sub_ = nullptr;
  TMenu* transient_ = nullptr;
};

TEST_F(MenuTest, DigitsLettersAndReturnChoose) {
  struct Case {
    std::vector<KeyWord> keys;
    const char* calls;
  };
  const Case cases[] = {
      {{Char('1')}, "A"},
      {{Char('2')}, ""},         // the separator does nothing
      {{Char('7')}, ""},         // no seventh entry
      {{Char('z')}, "B"},        // the first letters of " Zweiter"
      {{kEsc, Char('1')}, "A"},  // Esc is no key of the main menu
      {{kDown, kDown, kDown, kDown, kReturn}, "B"},
      {{kDown, kF8}, ""},
      {{Char('3'), Char('2'), kAltX, kEsc}, "S"},  // Alt-X does nothing in a submenu
      {{Char('4'), Char('1')}, "T"},               // the transient menu closed after its action
  };
  for (const Case& c : cases) {
    main_->Done();  // its submenus go at the end of the screen's register
    Build();
    for (const KeyWord key : c.keys) screen_.Keys({key});
    screen_.Keys({kAltX});
    main_->Run();
    EXPECT_EQ(calls, c.calls) << c.calls;
    EXPECT_EQ(main_->Current(), 1) << c.calls;  // Alt-X leaves it on its first entry
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u) << c.calls;
  }
}

TEST_F(MenuTest, ASubmenuComesBackOnItsEntryAndForgetsItAfterEsc) {
  screen_.Keys({Char('3'), Char('2'), kReturn, kEsc, kAltX});
  main_->Run();
  EXPECT_EQ(calls, "SS");  // shown again after the action, the bar on the entry just used
  EXPECT_EQ(sub_->Current(), 1);
}

TEST_F(MenuTest, TheFooterNamesTheKeyThatLeaves) {
  screen_.Keys({Char('3'), kEsc, kAltX});
  main_->Run();
  const auto& frames = screen_.backend().Frames();
  bool esc = false;
  bool alt_x = false;
  for (const platform::Cells& cells : frames) {
    std::string all;
    for (const platform::Cell& cell : cells) all += cell.ch;
    esc = esc || all.find(
                     "\xCD"
                     "Esc"
                     "\xCD") != std::string::npos;
    alt_x = alt_x || all.find(
                         "\xCD"
                         "Alt-X"
                         "\xCD") != std::string::npos;
  }
  EXPECT_TRUE(esc);
  EXPECT_TRUE(alt_x);
}

}  // namespace
}  // namespace nimbo::tui
