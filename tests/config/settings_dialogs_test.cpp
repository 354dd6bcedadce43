#include "config/settings_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "calendar/clock.h"
#include "calendar/date_object.h"
#include "calendar/ui/choice_lists.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "settings/settings.h"
#include "tests/support/screen.h"
#include "tui/color.h"
#include "tui/footer_line.h"
#include "tui/help.h"

namespace nimbo::config {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kEsc, platform::kSpace, platform::kReturn, platform::kTab, platform::kAltK,
    platform::kAltN, platform::kAltM;

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FixClock(platform::ParseMoment("22.12.2026 15:00:00"));
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    ResetSettings();
    EXPECT_TRUE(calendar::BaueAuswahllisten());
    ASSERT_TRUE(calendar::RecreateDates(false));
    calendar::StartDatum()->SetzeTag(100);
    calendar::EndDatum()->SetzeTag(130);
  }
  void TearDown() override {
    calendar::ClockStop();
    platform::FixClock(std::nullopt);
  }

  // Types the keys; when they are used up the screen is kept and Esc ends the dialog.
  std::vector<std::string> Run(void (*dialog)(), std::initializer_list<KeyWord> keys) {
    std::vector<std::string> rows;
    screen_.Keys(keys);
    screen_.backend().SetOnExhausted([this, &rows] {
      for (int y = 1; y <= 25; ++y) rows.push_back(HeadlessScreen::Row(y));
      screen_.Keys({kEsc});
    });
    dialog();
    screen_.backend().SetOnExhausted(nullptr);
    return rows;
  }

  HeadlessScreen screen_;
};

// The wind labels show the other wind value as it was when the page was built.
TEST_F(SettingsDialogTest, TheWindLabelsShowTheOtherValue) {
  const struct {
    std::uint8_t wx;
    std::int16_t zuschlag;
    const char *first, *second;
  } kCases[] = {{5, -1, "Wind-Anfangswert W?+-1.......5", "Wind-Anfangswert W5+?.......-1"},
                {3, 2, "Wind-Anfangswert W?+2........3", "Wind-Anfangswert W3+?........2"}};
  for (const auto& c : kCases) {
    TheSettings().tag0_wind_wx = c.wx;
    TheSettings().tag0_wind_zuschlag = c.zuschlag;
    const auto rows = Run(WetterEinstellungen, {});
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_NE(rows[12].find(c.first), std::string::npos) << rows[12];
    EXPECT_NE(rows[13].find(c.second), std::string::npos) << rows[13];
  }
}

// Leaving either dialog, OK or Esc, sets the beginning of summer from the toggle: 0 or 45.
TEST_F(SettingsDialogTest, SummerBeginsOnFirstPraiosOrFortyFiveDaysLater) {
  const struct {
    void (*dialog)();
    std::uint8_t before;
    std::initializer_list<KeyWord> keys;
    std::uint8_t after;
  } kCases[] = {
      {WetterEinstellungen, 30, {}, 45},
      {AllgemeineEinstellungen, 30, {}, 45},
      {WetterEinstellungen, 0, {}, 0},
      {WetterEinstellungen, 0, {kAltM, kSpace}, 0},  // Esc takes the change back
      {WetterEinstellungen, 0, {kAltM, kSpace, kTab, kReturn}, 45},
  };
  for (const auto& c : kCases) {
    TheSettings().abstand_sommerbeginn = c.before;
    Run(c.dialog, c.keys);
    EXPECT_EQ(TheSettings().abstand_sommerbeginn, c.after) << int{c.before};
  }
}

// Esc keeps every setting and choice, but the clock, the conversion and the kind of the
// period's dates follow the settings again.
TEST_F(SettingsDialogTest, EscKeepsTheSettingsButAppliesThem) {
  TheSettings().novadi_datumsformat = true;  // as if NIMBO.INI had just said so
  TheSettings().uhr_anzeige = true;
  const Settings before = TheSettings();
  Run(AllgemeineEinstellungen,
      {Char('p'), kSpace, Char('a'), platform::kDown, kSpace, Char('u'), kSpace});
  EXPECT_EQ(TheSettings().form_feed_per_hand, before.form_feed_per_hand);
  EXPECT_EQ(TheSettings().uhr_anzeige, before.uhr_anzeige);
  EXPECT_EQ(TheSettings().umrechnung, kDefaultUmrechnung);
  ASSERT_NE(dynamic_cast<calendar::TNovadiDatum*>(calendar::StartDatum()), nullptr);
  EXPECT_EQ(calendar::StartDatum()->HoleTag(), 100);
  EXPECT_EQ(calendar::EndDatum()->HoleTag(), 130);
  EXPECT_TRUE(calendar::ClockRunning());
  EXPECT_EQ(HeadlessScreen::Row(1, 66, 80), " Wi 14FIR 57nH ");
  EXPECT_EQ(tui::HelpContext().page, 3);
}

// The lists open on the settings' choices, whatever they marked before, and OK stores the marked
// one.
TEST_F(SettingsDialogTest, TheChoicesOpenOnTheSettingsAndOkStoresThem) {
  calendar::UmrechnungListe()->SetMark(1);
  TheSettings().zeichensatz = 1;
  TheSettings().umrechnung = 4;
  TheSettings().jahresrechnung = 3;
  const auto rows = Run(AllgemeineEinstellungen, {});
  for (const auto& [label, shown] : {std::pair{"Drucker-Zeichensatz", "(1)"},
                                     {"Aventurisches Datumsformat", "(4)"},
                                     {"Jahres/Tagesbezeichnungen", "(3)"}}) {
    const auto row = std::find_if(rows.begin(), rows.end(), [label = label](const std::string& r) {
      return r.find(label) != std::string::npos;
    });
    ASSERT_NE(row, rows.end()) << label;
    EXPECT_NE(row->find(shown), std::string::npos) << *row;
  }
  EXPECT_EQ(TheSettings().umrechnung, 4);
  TheSettings().jahresrechnung = 1;
  Run(AllgemeineEinstellungen,
      {platform::kAltJ, platform::kDown, kSpace, platform::kAltP, platform::kUp, kReturn});
  EXPECT_EQ(TheSettings().jahresrechnung, 2);
  EXPECT_EQ(TheSettings().umrechnung, 4);
}

TEST_F(SettingsDialogTest, OkStoresTheValuesAndNovadiKeepsTheDays) {
  // Novadi on; then Alt-Z goes to the first item and Up from there to OK.
  Run(WetterEinstellungen, {kAltN, kSpace, platform::kAltZ, platform::kUp, kReturn});
  EXPECT_TRUE(TheSettings().novadi_datumsformat);
  ASSERT_NE(dynamic_cast<calendar::TNovadiDatum*>(calendar::StartDatum()), nullptr);
  EXPECT_EQ(calendar::StartDatum()->HoleTag(), 100);
  EXPECT_EQ(calendar::EndDatum()->HoleTag(), 130);
}

// Alt-K is an item's letter in the two menu dialogs and confirms only the printer settings.
TEST_F(SettingsDialogTest, AltKMovesOrConfirms) {
  const struct {
    void (*dialog)();
    int x, y;  // where the item of the letter K begins
  } kCases[] = {{WetterEinstellungen, 39, 13}, {AllgemeineEinstellungen, 38, 19}};
  for (const auto& c : kCases) {
    int background = 0;
    screen_.Keys({kAltK});
    screen_.backend().SetOnExhausted([this, &c, &background] {
      background = HeadlessScreen::AttrAt(c.x, c.y) >> 4;
      screen_.Keys({kEsc});
    });
    c.dialog();
    EXPECT_EQ(background, 7) << "the item is being edited";
  }
  bool printed = false;
  screen_.Keys({kAltK});
  tui::SetHelpContext(10, 3, 70, 23, 7);
  screen_.backend().SetOnExhausted([] { FAIL() << "the printer settings still wait"; });
  printed = PrinterSettings();
  screen_.backend().SetOnExhausted(nullptr);
  EXPECT_TRUE(printed);
  EXPECT_EQ(tui::HelpContext().page, 7);  // the remembered page comes back
}

// Without room for the dialog the printout may still go ahead with the settings as they are.
TEST_F(SettingsDialogTest, LittleMemoryAsksInsteadOfTheDialog) {
  platform::SetHeapBudget(platform::HeapInUse() + 4999);
  std::string question;
  screen_.backend().SetOnExhausted([this, &question] {
    question = HeadlessScreen::Row(11, 5, 75);
    screen_.Keys({Char('j')});
  });
  EXPECT_TRUE(PrinterSettings());
  screen_.backend().SetOnExhausted(nullptr);
  platform::SetHeapBudget(64u << 20);
  EXPECT_EQ(screen_.messages().Utf8(),
            std::vector<std::string>{"Zu wenig Speicher für die Druckeinstellungen!"});
  EXPECT_EQ(question, "║ Die Liste mit den aktuellen Drucker-Einstellungen drucken [J/N] ? ║  ");
}

}  // namespace
}  // namespace nimbo::config
