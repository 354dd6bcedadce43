/*
 * Drives the main menu on a headless screen with scripted keys. The fixture builds the menus
 * afresh and puts recording hooks in place of the help and weather views, so a test queues its
 * keys, runs the menu and then compares what the hooks noted. Keys must be queued before the menu
 * runs, or be supplied by a callback while it waits. The weather tests also set the global weather
 * status and check how the menu entry and the question at the end follow it.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "settings/settings.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tests/weather/weather_state.h"
#include "tui/color.h"
#include "tui/footer_line.h"
#include "tui/help.h"
#include "tui/question_windows.h"
#include "weather/forecast_state.h"
#include "weather/ui/forecast_screen.h"

namespace nimbo::shell {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kEsc, platform::kReturn, platform::kHome, platform::kDown, platform::kAltX,
    platform::kCtrlC;

// These live outside the fixture because the hooks are lambdas without captures; SetUp resets
// both, so that no test sees the records of another.
std::vector<int> shown_pages;
int views = 0;

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    ASSERT_TRUE(CreateMenus());
    BuildMenus();
    shown_pages.clear();
    views = 0;
    // The hook returns at once, so the next queued key goes to the menu again and not to a help
    // window.
    tui::ShowHelp = [] {
      shown_pages.push_back(tui::HelpContext().page);
      EXPECT_EQ(tui::HelpContext().left, 10);
      EXPECT_EQ(tui::HelpContext().bottom, 23);
    };
    weather::ShowWeatherView = [] { ++views; };
    weather::RelabelWeatherEntry = RelabelWeatherEntry;
  }
  void TearDown() override { tui::ShowHelp = nullptr; }

  HeadlessScreen screen_;
  testing::WeatherState state_{10};
};

TEST_F(MainMenuTest, EveryInformationEntryShowsItsPage) {
  screen_.Keys({Char('8')});  // "Informationen"
  // Home makes each round independent of where the last one left the bar: entry 3 is Home, Down,
  // Down, Return. The menu stays open between rounds, so "8" is needed only once.
  for (int entry = 1; entry <= 18; ++entry) {
    screen_.Keys({kHome});
    for (int i = 1; i < entry; ++i) screen_.Keys({kDown});
    screen_.Keys({kReturn});
  }
  screen_.Keys({kEsc, kAltX});
  MainMenu()->Run();
  EXPECT_EQ(shown_pages,
            (std::vector<int>{2, 1, 3, 5, 6, 7, 15, 8, 9, 13, 11, 4, 10, 14, 12, 16, 17, 18}));
}

// "Programmeinstellungen" closes after its action, so the next key is the main menu's again.
TEST_F(MainMenuTest, TheOptionsMenuClosesAfterItsAction) {
  screen_.Keys({Char('7'), Char('1'), kEsc, Char('8'), Char('2'), kEsc, kAltX});
  MainMenu()->Run();
  // Page 1 belongs to the second entry of "Informationen", so this single record shows that "8"
  // and "2" arrived where they should.
  EXPECT_EQ(shown_pages, std::vector<int>{1});
}

TEST_F(MainMenuTest, TheWeatherEntryTellsTheState) {
  // The entry as built ends in a blank that WeatherEntryLabel does not return; after relabelling
  // it is the bare label.
  EXPECT_EQ(platform::Cp437GlyphsToUtf8(MainMenu()->GetElement(4)), " [ Wetter zeigen/drucken ] ");
  EXPECT_EQ(WeatherEntryLabel(1), " [ Wetter zeigen/drucken ]");
  EXPECT_EQ(WeatherEntryLabel(2), " Wetter zeigen/drucken");
  EXPECT_EQ(platform::Cp437GlyphsToUtf8(MainMenu()->GetElement(5)), " ────────────────────────── ");
  weather::WetterStatus = 2;
  EXPECT_TRUE(RelabelWeatherEntry());
  EXPECT_EQ(MainMenu()->GetElement(4), " Wetter zeigen/drucken");
}

// A period entered but not computed is computed by the entry; the weather is shown once.
TEST_F(MainMenuTest, TheWeatherEntryComputesAndShows) {
  // Status 0 has nothing to show and stays 0. Status 1 becomes 2 with one view, whichever way
  // rechnen_sofort is set, and status 2 is shown unchanged.
  const struct {
    std::uint8_t status;
    bool rechnen_sofort;
    std::uint8_t status_after;
    int views;
  } kCases[] = {{0, false, 0, 0}, {1, false, 2, 1}, {1, true, 2, 1}, {2, false, 2, 1}};
  for (const auto& c : kCases) {
    weather::WetterStatus = c.status;
    config::TheSettings().rechnen_sofort = c.rechnen_sofort;
    views = 0;
    WetterZeigen();
    EXPECT_EQ(weather::WetterStatus, c.status_after) << int{c.status};
    EXPECT_EQ(views, c.views) << int{c.status} << c.rechnen_sofort;
  }
  // This test never relabels the entry itself, so the missing brackets show that WetterZeigen's
  // path does it.
  EXPECT_EQ(MainMenu()->GetElement(4), " Wetter zeigen/drucken");
}

// Alt-X with an edited weather not saved asks before the program ends: Esc brings the main menu
// back, a save lets it end.
TEST_F(MainMenuTest, AltXAsksForAnEditedWeather) {
  testing::TempDir dir;
  weather::WetterStatus = 2;
  weather::WetterGeaendert = true;
  const std::string question = "Das Wetter wurde geändert. Speichern [J/N] ?";
  std::vector<std::string> screens;
  screen_.Keys({kAltX});
  // Each step takes a picture of the screen before it supplies the next keys; the pictures are
  // compared only after the loop has ended.
  screen_.Script({[&] {
                    screens.push_back(HeadlessScreen::Screen());
                    screen_.Keys({kEsc});
                  },
                  [&] {
                    screens.push_back(HeadlessScreen::Screen());
                    screen_.Keys({kAltX});
                  },
                  [&] {
                    screens.push_back(HeadlessScreen::Screen());
                    screen_.Keys({Char('j'), kCtrlC});
                    screen_.Type("ENDE");
                    screen_.Keys({kReturn});
                  }});
  RunMainLoop();
  // Three steps prove that the first Alt-X did not end the loop and that the second one asked
  // again.
  EXPECT_EQ(screen_.StepsTaken(), 3u);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_NE(screens[0].find(question), std::string::npos) << screens[0];
  EXPECT_EQ(screens[1].find(question), std::string::npos) << screens[1];
  EXPECT_NE(screens[1].find("Hauptmenü"), std::string::npos) << screens[1];
  EXPECT_NE(screens[2].find(question), std::string::npos) << screens[2];
  EXPECT_EQ(dir.Read("ENDE.AGW").size(), 72u);
  EXPECT_FALSE(weather::WetterGeaendert);
}

TEST_F(MainMenuTest, TheYesNoWindowAnswersAndGivesTheScreenBack) {
  const std::string before = HeadlessScreen::Row(11);
  const struct {
    KeyWord key;
    bool yes;
  } kCases[] = {{kReturn, true},    {Char('J'), true},  {Char('j'), true},
                {Char('N'), false}, {Char('n'), false}, {kEsc, false}};
  for (const auto& c : kCases) {
    std::string shown;
    // The key is supplied only when the window has run out of input, so the row read here shows
    // the window while it is open.
    screen_.backend().SetOnExhausted([this, &c, &shown] {
      shown = HeadlessScreen::Row(11, 5, 30);
      screen_.Keys({c.key});
    });
    EXPECT_EQ(tui::JaNeinFenster(5, 10, "Wirklich"), c.yes);
    // Columns 5 to 30 are 26 characters: the window fills 20 of them and 6 blanks follow.
    EXPECT_EQ(shown, "║ Wirklich [J/N] ? ║      ");
    EXPECT_EQ(HeadlessScreen::Row(11), before);
  }
  // The callback holds references to variables of the loop, so it must not stay installed after
  // them.
  screen_.backend().SetOnExhausted(nullptr);
}

}  // namespace
}  // namespace nimbo::shell
