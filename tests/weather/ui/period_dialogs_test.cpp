#include "weather/ui/period_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "settings/settings.h"
#include "tests/support/screen.h"
#include "tests/weather/weather_state.h"
#include "tui/color.h"
#include "tui/footer_line.h"

namespace nimbo::weather {
namespace {

using testing::Char;
using testing::HeadlessScreen;

using platform::kTab, platform::kEsc;

// A dialog's item rows and columns on the screen, and its frame's inner right column.
struct Items {
  int top, bottom, left, right, frame;
};
constexpr Items kSeasonItems{7, 9, 11, 30, 37};
constexpr Items kDateItems{10, 11, 17, 36, 44};

class PeriodDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
  }

  // At a wait of the dialog: nothing stands between the items and the frame; and, while a
  // field is edited, its row is the label and the edit field.
  std::function<void()> Look(const Items& items, std::string_view what, int edited_row = 0,
                             std::string edited = "") {
    return [=, this] {
      for (int y = items.top; y <= items.bottom; ++y) {
        EXPECT_EQ(HeadlessScreen::Row(y, items.right + 1, items.frame),
                  std::string(static_cast<std::size_t>(items.frame - items.right), ' '))
            << what << ", row " << y << ": " << HeadlessScreen::Row(y, items.left, items.frame);
      }
      if (edited_row > 0) {
        EXPECT_EQ(HeadlessScreen::Row(edited_row, items.left, items.right), edited) << what;
      }
      ++looks_;
    };
  }
  std::function<void()> Then(std::function<void()> look, platform::KeyWord key) {
    return [this, look, key] {
      look();
      screen_.Keys({key});
    };
  }

  HeadlessScreen screen_;
  testing::WeatherState state_{90};
  int looks_ = 0;
};

// The hint on the season item's place is covered whole, whichever it is; the edit fields of the
// dates cover the value drawn before them.
TEST_F(PeriodDialogTest, NothingStandsBesideAnItem) {
  struct Case {
    const char* name;
    bool zeitraum_mit_datum, seewetter_mit_datum;
  };
  const Case cases[] = {
      {"hint for sea and desert", false, true},
      {"hint for land", true, false},
      {"dates for every season", true, true},
  };
  for (const Case& c : cases) {
    config::TheSettings().zeitraum_mit_datum = c.zeitraum_mit_datum;
    config::TheSettings().seewetter_mit_datum = c.seewetter_mit_datum;
    looks_ = 0;
    screen_.Script({
        Then(Look(kSeasonItems, c.name), kTab),
        Then(Look(kSeasonItems, c.name, 8, "Beginn am: .... 1PRA"), kTab),
        [&] { screen_.Keys({kTab}); },  // the season's pick list
        Then(Look(kSeasonItems, c.name), kEsc),
    });
    ZeitraumEingeben();
    EXPECT_EQ(looks_, 3) << c.name;
  }

  config::TheSettings().zeitraum_mit_datum = config::TheSettings().seewetter_mit_datum = false;
  looks_ = 0;
  screen_.Script({
      Then(Look(kSeasonItems, "no dates"), kTab),
      [&] { screen_.Keys({kTab}); },
      Then(Look(kSeasonItems, "no dates"), kEsc),
  });
  ZeitraumEingeben();
  EXPECT_EQ(looks_, 2);

  looks_ = 0;
  screen_.Script({
      Then(Look(kDateItems, "first date", 10, "Anfang: ....... 1PRA"), kTab),
      Then(Look(kDateItems, "last date", 11, "Ende  : .......30PRA"), kTab),
      Then(Look(kDateItems, "OK"), kEsc),
  });
  DatumsspanneEingeben();
  EXPECT_EQ(looks_, 3);
}

}  // namespace
}  // namespace nimbo::weather
