#include "calendar/date_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/memory_register.h"
#include "base/strings.h"
#include "calendar/choice_lists.h"
#include "calendar/conversion.h"
#include "calendar/reckoning.h"
#include "tests/support/screen.h"
#include "tui/color.h"
#include "tui/footer_line.h"

namespace nimbo::calendar {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::Ext;
using testing::HeadlessScreen;

constexpr KeyWord kTab = Char(9), kReturn = Char(13), kEsc = Char(27), kCtrlC = Char(3),
                  kHome = Ext(71), kAltK = Ext(37);

// The month-code field's value lies on screen row 6, columns 22–26; the real date's text on
// row 8, columns 31–38, and its Aventurian date from column 41.
std::string Cells(int y, int x1, int x2) {
  std::string cells;
  for (int x = x1; x <= x2; ++x) cells += HeadlessScreen::CharAt(x, y);
  return cells;
}

std::string Beside() { return HeadlessScreen::Row(8, 41, 62); }

std::string HalMorning(const std::string& date) {
  const auto* hal = dynamic_cast<const TJahresrechnung*>(JahresrechnungListe()->Get(1));
  return base::PadRight(AvDatumZeile("   " + date, *hal, true), 22, ' ');
}

class DateFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    BaueAuswahllisten();
    JahresrechnungListe()->SetMark(1);
    Umrechnung = AufSonnenwende;
    date_ = TMonatsDatum::Init(1);
    ASSERT_NE(date_, nullptr);
  }
  void TearDown() override { Umrechnung = AufSonnenwende; }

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
  TDatum* date_ = nullptr;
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

TEST_F(DateFieldTest, OnlyADateOfTheFieldsKindLeavesTheField) {
  struct Case {
    const char* name;
    std::vector<KeyWord> keys;
    bool ok;
    int day;
    std::string shown;
  };
  const Case cases[] = {
      // Still in the month-code field: the real-date field would refuse "2PRA".
      {"no date, then 2PRA", Typed({{"xyz", kTab}, {"2PRA", kAltK}}), true, 2, ".2PRA"},
      {"no date, then Esc", Typed({{"xyz", kTab}, {"", kEsc}}), false, 1,
       "\xFF"
       "1PRA"},
      {"a Novadi text", Typed({{"3T07G", kAltK}}), true, 1, "3T07G"},
  };
  for (const Case& c : cases) {
    date_->SetzeTag(1);
    EXPECT_EQ(Run(c.keys), c.ok) << c.name;
    EXPECT_EQ(date_->HoleTag(), c.day) << c.name;
    EXPECT_EQ(Cells(6, 22, 26), c.shown) << c.name;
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
