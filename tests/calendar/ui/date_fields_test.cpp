#include "calendar/ui/date_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/memory_register.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/reckoning.h"
#include "platform/keys.h"
#include "tests/support/screen.h"
#include "tui/color.h"
#include "tui/footer_line.h"

namespace nimbo::calendar {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kTab, platform::kReturn, platform::kEsc, platform::kCtrlC, platform::kHome,
    platform::kAltK;

// The month-code field's value lies on screen row 6, columns 22–26; the real date's text on
// row 8, columns 31–38, and its Aventurian date from column 41.
std::string Cells(int y, int x1, int x2) {
  std::string cells;
  for (int x = x1; x <= x2; ++x) cells += HeadlessScreen::CharAt(x, y);
  return cells;
}

std::string Beside() { return HeadlessScreen::Row(8, 41, 62); }

std::string HalMorning(const std::string& date) {
  return base::PadRight(AvDatumZeile("   " + date, Datumsform{}, true), 22, ' ');
}

class DateFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    month_codes_ = TMonatsDatum::Init(1);
    novadi_ = TNovadiDatum::Init(1);
    ASSERT_NE(month_codes_, nullptr);
    ASSERT_NE(novadi_, nullptr);
    date_ = month_codes_;
  }

  // Runs the dialog of both fields on keys; when they are used up, `look` sees the waiting
  // dialog and the keys of `then` follow. On OK the values are stored.
  bool Run(const std::vector<KeyWord>& keys, const std::function<void()>& look = {},
           const std::vector<KeyWord>& then = {}) {
    for (const KeyWord key : keys) screen_.Keys({key});
    int waits = 0;
    screen_.backend().SetOnExhausted([&] {
      if (waits++ > 0 || !look) {
        ADD_FAILURE() << "the dialog still waits";
        screen_.Keys({kEsc, kEsc});
        return;
      }
      look();
      for (const KeyWord key : then) screen_.Keys({key});
    });
    // Each run has a level of its own, closed by the next one: its screen stays to be looked at.
    if (base::SpeicherRegister()->Level() > 1) base::CloseLevel();
    EXPECT_TRUE(base::OpenLevel());
    tui::TScreenWindow* window = tui::TScreenWindow::PrepareWindow(5, 5, 75, 14, "Datum", 4);
    window->Open(false);
    tui::TDialog* dialog = tui::TDialog::Init();
    dialog->AddItem(TDatumFeld::Init(2, 1, "~A~nfang: ", 20, date_, 5));
    dialog->AddItem(TGregorDatumFeld::Init(2, 3, "~B~eginn am: ", 32, &beginn_, 10));
    dialog->AddItem(tui::TOKButton::Init(20, 6));
    const bool ok = dialog->Run(false, *window);
    if (ok) dialog->PutValues();
    screen_.backend().SetOnExhausted(nullptr);
    EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
    return ok;
  }

  HeadlessScreen screen_;
  TDatum* month_codes_ = nullptr;
  TDatum* novadi_ = nullptr;
  TDatum* date_ = nullptr;  // the date of the Aventurian field, one of the two
  std::string beginn_ = "1.1.1996";
};

// The keys of each text typed anew, with the key after it.
std::vector<KeyWord> Typed(std::initializer_list<std::pair<std::string_view, KeyWord>> steps) {
  std::vector<KeyWord> keys;
  for (const auto& [text, key] : steps) {
    keys.push_back(kCtrlC);
    keys.push_back(kHome);
    for (const char c : text) keys.push_back(Char(static_cast<unsigned char>(c)));
    keys.push_back(key);
  }
  return keys;
}

TEST_F(DateFieldTest, TheDateTakesTheTypedDayOnlyWhenTheDialogIsConfirmed) {
  int day_while_open = 0;
  std::string shown;
  const auto look = [&] {
    day_while_open = date_->HoleTag();
    shown = Cells(6, 22, 26);
  };
  EXPECT_TRUE(Run(Typed({{"15RON", kTab}}), look, {kAltK}));
  EXPECT_EQ(day_while_open, 1);
  EXPECT_EQ(shown, "15RON");
  EXPECT_EQ(date_->HoleTag(), 45);
}

TEST_F(DateFieldTest, OnlyADateOrEscLeavesTheField) {
  struct Case {
    const char* name;
    std::vector<KeyWord> keys;
    bool ok;
    int day;
    std::string shown;
  };
  const Case cases[] = {
      // Still in the month-code field: the real-date field would refuse "2PRA".
      {"no date, then 2PRA", Typed({{"xyz", kTab}, {"2PRA", kAltK}}), true, 2,
       "\xFF"
       "2PRA"},
      {"no date, then Esc", Typed({{"xyz", kTab}, {"", kEsc}}), false, 1,
       "\xFF"
       "1PRA"},
  };
  for (const Case& c : cases) {
    date_->SetzeTag(1);
    EXPECT_EQ(Run(c.keys), c.ok) << c.name;
    EXPECT_EQ(date_->HoleTag(), c.day) << c.name;
    EXPECT_EQ(Cells(6, 22, 26), c.shown) << c.name;
  }
}

// The Aventurian field in either form: its keys, the texts it reads, and the refusal of a text
// that is no date, which keeps the cursor in the field until Ctrl-V gives the first value back.
// What the field shows is looked at once it is left, and the date takes it with OK.
TEST_F(DateFieldTest, TheAventurianFieldStepsReadsAndRefuses) {
  const std::string kPlainRefusal = "Bitte ein Datum wie 12PRA eingeben";
  const std::string kNovadiRefusal = "Bitte ein Datum wie 3T07G eingeben";
  struct Case {
    const char* name;
    bool novadi;
    std::uint16_t start;
    std::vector<KeyWord> keys;  // Tab follows them
    std::string shown;
    std::uint16_t day;
    std::vector<std::string> messages = {};
  };
  const KeyWord plus = Char('+'), minus = Char('-'), down = platform::kDown,
                ctrl_v = platform::kCtrlV;
  // Ctrl-Up and Ctrl-Down come as Ctrl with grey plus and minus.
  const KeyWord ctrl_up = platform::kCtrlGreyPlus, ctrl_down = platform::kCtrlGreyMinus;
  const auto typed = [](std::string_view text) {
    std::vector<KeyWord> keys{kCtrlC, kHome};
    for (const char c : text) keys.push_back(Char(static_cast<unsigned char>(c)));
    return keys;
  };
  const auto then = [](std::vector<KeyWord> keys, std::initializer_list<KeyWord> more) {
    keys.insert(keys.end(), more);
    return keys;
  };
  const Case cases[] = {
      {"+ over a month's end", false, 30, {plus}, " 1RON", 31},
      {"+ from 30RAH to the Nameless Days", false, 360, {plus}, " 1NAM", 361},
      {"+ from 5NAM to the new year", false, 365, {plus}, " 1PRA", 1},
      {"- from 1PRA back to 5NAM and on", false, 1, {minus, minus}, " 4NAM", 364},
      {"- from 1NAM to 30RAH", false, 361, {minus}, "30RAH", 360},
      {"Ctrl-Up keeps the day", false, 15, {ctrl_up}, "15RON", 45},
      {"Ctrl-Up from 12RAH to the last Nameless Day", false, 342, {ctrl_up}, " 5NAM", 365},
      {"Ctrl-Up from 3NAM to 3PRA", false, 363, {ctrl_up}, " 3PRA", 3},
      {"Ctrl-Down from 3NAM to 3RAH", false, 363, {ctrl_down}, " 3RAH", 333},
      {"Ctrl-Down from 30PRA round to 5NAM", false, 30, {ctrl_down}, " 5NAM", 365},
      {"Novadi +: the closing day to the first week", true, 142, {plus}, "1T01G", 143},
      {"Novadi -: back to a closing day", true, 216, {minus}, "1RHEL", 215},
      {"Novadi +: over the Aventurian year's end", true, 365, {plus}, "5T25G", 1},
      {"Novadi: Ctrl-Up has no month to change", true, 143, {ctrl_up}, "1T01G", 143},
      {"a Novadi text is read and shown as month code", false, 1, typed("3T07G"), "19FIR", 199},
      {"a month-code text is read and shown as Novadi", true, 143, typed("12PRA"), "7T26G", 12},
      {"35PRA is 5RON", false, 1, typed("35PRA"), " 5RON", 35},
      {"9NAM is 4PRA", false, 1, typed("9NAM"), " 4PRA", 4},
      {"1RON is no Novadi closing day", true, 143, typed("1RON"), NovadiText(31), 31},
      {"+ on a text that is no date changes nothing",
       false,
       5,
       then(typed("xyz"), {plus, kTab, ctrl_v}),
       " 5PRA",
       5,
       {kPlainRefusal}},
      {"Ctrl-V after the steps", false, 5, {plus, ctrl_up, ctrl_v}, " 5PRA", 5},
      {"refused with Down, as month code",
       false,
       5,
       then(typed("12"), {down, ctrl_v}),
       " 5PRA",
       5,
       {kPlainRefusal}},
      {"refused with Tab and Return, as Novadi",
       true,
       143,
       then(typed(""), {kTab, kReturn, ctrl_v}),
       "1T01G",
       143,
       {kNovadiRefusal, kNovadiRefusal}},
  };
  for (const Case& c : cases) {
    date_ = c.novadi ? novadi_ : month_codes_;
    date_->SetTagDirect(c.start);
    screen_.messages().Clear();
    std::string shown;
    std::uint16_t day_while_open = 0;
    EXPECT_TRUE(Run(then(c.keys, {kTab}),
                    [&] {
                      shown = Cells(6, 22, 26);
                      day_while_open = date_->HoleTag();
                    },
                    {kAltK}))
        << c.name;
    EXPECT_EQ(shown, base::HardSpaces(c.shown)) << c.name;
    EXPECT_EQ(day_while_open, c.start) << c.name;
    EXPECT_EQ(date_->HoleTag(), c.day) << c.name;
    EXPECT_EQ(screen_.messages().Utf8(), c.messages) << c.name;
  }
}

// While a field is edited its line holds the label and the edit field, and nothing of the value
// drawn before.
TEST_F(DateFieldTest, NoEditedFieldShowsARemnant) {
  std::string aventurian, real;
  EXPECT_FALSE(Run({}, [&] { aventurian = Cells(6, 7, 27); }, {kEsc}));
  EXPECT_FALSE(Run({kTab}, [&] { real = Cells(8, 7, 39); }, {kEsc}));
  EXPECT_EQ(aventurian, "Anfang: ....... 1PRA ");
  EXPECT_EQ(real, "Beginn am: ...........1.1.1996__ ");
}

TEST_F(DateFieldTest, TheRealDateShowsItsAventurianDateBeside) {
  EXPECT_EQ(HalMorning("1.1.1996"), "Er 23PRA 26nH Hel     ");
  struct Case {
    std::vector<KeyWord> keys;
    bool ok;
    std::string stored;
    std::string message;
  };
  // Tab into the real-date field, the text, and Return on the OK button.
  const auto typed = [](std::string_view text, KeyWord key) {
    std::vector<KeyWord> keys{kTab};
    for (const KeyWord k : Typed({{text, key}})) keys.push_back(k);
    if (key == kTab) keys.push_back(kReturn);
    return keys;
  };
  const Case cases[] = {
      {typed("31.12.1599", kTab), true, "1.1.1996", "Sorry, das Jahr ist zu klein."},
      {typed("1.1.1600", kTab), true, "1.1.1600", ""},
      {typed("21.12.2026", kTab), true, "21.12.2026", ""},
      {typed("", kEsc), false, "1.1.1996", ""},  // emptied: the text comes back
  };
  for (const Case& c : cases) {
    beginn_ = "1.1.1996";
    screen_.messages().Clear();
    EXPECT_EQ(Run(c.keys), c.ok) << c.stored;
    EXPECT_EQ(beginn_, c.stored);
    const int width = static_cast<int>(c.stored.size());
    EXPECT_EQ(Cells(8, 38 - width, 38), "." + c.stored);
    EXPECT_EQ(Beside(), HalMorning(c.stored)) << c.stored;
    const std::vector<std::string> expected =
        c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
    EXPECT_EQ(screen_.messages().Utf8(), expected) << c.stored;
  }
}

}  // namespace
}  // namespace nimbo::calendar
