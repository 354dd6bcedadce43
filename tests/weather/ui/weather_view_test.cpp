#include "weather/ui/weather_view.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "base/dice.h"
#include "calendar/date_object.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/params.h"
#include "settings/settings.h"
#include "tests/support/save_faults.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tests/weather/weather_state.h"
#include "tui/color.h"
#include "tui/footer_line.h"
#include "weather/climate_tables.h"
#include "weather/day_correction.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/period.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/period_dialogs.h"
#include "weather/ui/unsaved_weather.h"
#include "weather/weather_file.h"

namespace nimbo::weather {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kEsc, platform::kReturn, platform::kTab, platform::kUp, platform::kDown,
    platform::kHome, platform::kAltE, platform::kAltS, platform::kAltV, platform::kCtrlC;

// The view's window: its rows and what they show.
std::vector<std::string> ViewRows() {
  std::vector<std::string> rows;
  for (int y = 3; y <= 23; ++y) rows.push_back(HeadlessScreen::Row(y, 2, 78));
  return rows;
}

class WeatherViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    FixForecastSeed(5);
    RelabelWeatherEntry = [] { return true; };
    ShowWeatherView = [] { WetterAnzeigen(false); };
  }
  void TearDown() override { screen_.backend().SetOnExhausted(nullptr); }

  void Script(std::vector<std::function<void()>> steps) { screen_.Script(std::move(steps)); }
  void Keys(std::initializer_list<KeyWord> keys) { screen_.Keys(keys); }

  HeadlessScreen screen_;
  testing::TempDir dir_;
  testing::WeatherState state_{90};
};

TEST_F(WeatherViewTest, ThePathFromPeriodToFileAndBack) {
  std::vector<std::string> saved_view;
  int b = 0;
  Keys({Char('/'), Char('/'), Char('/'), Char('/'), Char('/'), Char('/'), kUp, kReturn});
  Script({
      [&] {  // the view of the new weather
        EXPECT_EQ(ZeitAry()->Count(), 30);
        EXPECT_NE(HeadlessScreen::Row(25).find(" 30 Tage im Sommer"), std::string::npos);
        b = testing::DayThatPushesTheNext(*ZeitAry(), 30);
        ASSERT_GT(b, 0);
        for (int i = 1; i < b; ++i) Keys({kDown});
        Keys({kAltE, Char('+')});
      },
      [&] {  // the editor after "+"
        EXPECT_NE(HeadlessScreen::Row(23).find(" Lage : "), std::string::npos)
            << HeadlessScreen::Row(23);
        std::string text;
        for (int d = b + 1; d <= 30; ++d) {
          EXPECT_FALSE(TagPruefen(*ZeitAry(), d, text)) << "day " << d;
        }
        Keys({kReturn, kAltS, kCtrlC});  // Ctrl-C empties the suggested pattern
        screen_.Type("TEST");
        Keys({kReturn, kHome});
      },
      [&] {
        saved_view = ViewRows();
        Keys({kEsc});
      },
  });
  ZeitraumEingeben();
  ASSERT_EQ(screen_.StepsTaken(), 3u);
  EXPECT_EQ(dir_.Read("TEST.AGW").size(), 152u);
  EXPECT_TRUE(screen_.Showed("Gespeichert: TEST.AGW"));

  Keys({kReturn});  // the name line holds "*.AGW": into the list
  Script({
      [&] {
        EXPECT_NE(HeadlessScreen::Row(8).find("TEST.AGW       1PRA bis 30PRA"), std::string::npos)
            << HeadlessScreen::Row(8);
        Keys({kReturn});
      },
      [&] {
        EXPECT_EQ(ViewRows(), saved_view);
        Keys({kEsc});
      },
  });
  EXPECT_TRUE(ZeitAry()->SetDays(3));
  WetterAnzeigen(true);
  EXPECT_EQ(screen_.StepsTaken(), 2u);
  EXPECT_EQ(ZeitAry()->Count(), 30);
}

// All that a dialog or an editor may change of the current weather.
std::string Weather() {
  std::string bytes;
  ZeitAry()->WriteTo(bytes);
  return bytes + "|" + std::to_string(WetterStatus) + "|" + std::to_string(AktuelleJahreszeit()) +
         "|" + std::to_string(calendar::StartDatum()->HoleTag());
}

// A computed weather of tage days in a season from day start.
void Computed(std::uint16_t tage, std::uint8_t season, std::uint16_t start) {
  ASSERT_TRUE(ZeitAry()->SetDays(tage));
  AktuelleJahreszeit() = season;
  calendar::StartDatum()->SetTagDirect(start);
  base::Dice dice(3);
  RollCurrentPeriod(dice);
  WetterStatus = 2;
}

// 40 days of Winter from day 100 do not fit: the first day of Winter is proposed. Esc then
// leaves the weather that was there; OK again takes the proposal.
TEST_F(WeatherViewTest, AProposalChangesNothingUntilItIsTaken) {
  config::TheSettings().zeitraum_mit_datum = true;
  Computed(10, kSommer, 100);
  const std::string before = Weather();
  for (const bool take : {false, true}) {
    std::string proposal, field;
    Keys({Char('*'), Char('*'), Char('*'), platform::kAltJ, kDown, kDown, Char(' '), kReturn,
          kReturn});
    Script({
        [&] {
          proposal = HeadlessScreen::Row(25);
          Keys({Char(' ')});
        },
        [&] {
          field = HeadlessScreen::Row(8, 11, 30);
          if (take) {
            Keys({kUp, kReturn});  // Up from the first item is OK
          } else {
            Keys({kEsc});
          }
        },
        [&] { Keys({kEsc}); },  // the view of the new weather
    });
    ZeitraumEingeben();
    EXPECT_NE(proposal.find("Nicht mit Jahreszeit konsistent! Unser Vorschlag:  1FIR."),
              std::string::npos)
        << proposal;
    EXPECT_EQ(field, "Beginn am: .... 1FIR");
    if (!take) {
      EXPECT_EQ(screen_.StepsTaken(), 2u);
      EXPECT_EQ(Weather(), before);
    }
  }
  EXPECT_EQ(screen_.StepsTaken(), 3u);
  EXPECT_EQ(ZeitAry()->Count(), 40);
  EXPECT_EQ(calendar::StartDatum()->HoleTag(), 181);
  EXPECT_EQ(AktuelleJahreszeit(), kWinter);
  EXPECT_EQ(WetterStatus, 2);
  EXPECT_TRUE(DatumsSpalte);
}

// A season that is none of the six (from NIMBO.INI or a file) leaves the choice on Sommer, so that
// OK never makes a period of season 0.
TEST_F(WeatherViewTest, ASeasonOfNoneOfTheSixPreselectsSommer) {
  config::TheSettings().rechnen_sofort = false;
  AktuelleJahreszeit() = 9;
  Keys({kUp, kReturn});
  ZeitraumEingeben();
  EXPECT_EQ(AktuelleJahreszeit(), kSommer);
  EXPECT_EQ(WetterStatus, 1);
}

// Under a code without weather rules each day's range starts one above the day before: with
// every day at the bottom of its range, one step up on day 1 pushes every later day.
void Staircase(std::uint16_t tage) {
  ASSERT_TRUE(ZeitAry()->SetDays(tage));
  AktuelleJahreszeit() = 7;
  calendar::StartDatum()->SetTagDirect(100);
  TZeitAry& days = *ZeitAry();
  for (int d = 0; d <= tage; ++d) {
    days.SetLage(d, d + 1);
    days.Wind(d) = days.Temperatur(d) = 1;
  }
  WetterStatus = 2;
}

TEST_F(WeatherViewTest, EscGivesBackEveryDayTheEditorChanged) {
  Staircase(40);
  const std::string before = Weather();
  Keys({kAltE, Char('+'), kEsc, kEsc});
  WetterAnzeigen(false);
  EXPECT_EQ(Weather(), before);
  EXPECT_FALSE(WetterGeaendert);
  // The same with Return keeps the change of all 40 days.
  Keys({kAltE, Char('+'), kReturn, kEsc});
  WetterAnzeigen(false);
  EXPECT_TRUE(WetterGeaendert);
  EXPECT_EQ(ZeitAry()->Lage(1), 3);
  std::string text;
  for (int d = 2; d <= 40; ++d) EXPECT_FALSE(TagPruefen(*ZeitAry(), d, text)) << "day " << d;
  int changed = 0;
  for (int d = 1; d <= 40; ++d) changed += ZeitAry()->Lage(d) != WrapLage(d + 1);
  EXPECT_GT(changed, 11) << "more days than the old backup of eleven";
}

// Without the follow-up setting the editor asks; at Return it asks again, and No discards.
TEST_F(WeatherViewTest, TheEditorAsksBeforeCorrectingWhenTold) {
  config::TheSettings().folgekorrektur = false;
  Staircase(5);
  const std::string before = Weather();
  std::vector<std::string> questions;
  const auto ask = [&](KeyWord answer) {
    return [&questions, this, answer] {
      questions.push_back(HeadlessScreen::Row(11, 11, 75));
      Keys({answer});
    };
  };
  Keys({kAltE, Char('+')});
  Script({ask(Char('n')),
          [&] {
            EXPECT_EQ(ZeitAry()->Lage(1), 3);
            EXPECT_EQ(ZeitAry()->Lage(2), 3) << "not corrected";
            Keys({kReturn});
          },
          ask(Char('n')), [&] { Keys({kEsc}); }});
  WetterAnzeigen(false);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find("Sollen die folgenden Tage korrigiert werden [J/N] ?"),
            std::string::npos);
  EXPECT_NE(questions[1].find("Die Folgetage korrigieren (Sonst Änderung verwerfen!) [J/N] ?"),
            std::string::npos);
  EXPECT_EQ(Weather(), before);
}

// Tab alone changes nothing, not even a day out of its range (as a day of an edited file may
// be); Alt-V gives a field its value from before the editor.
TEST_F(WeatherViewTest, AltVAndTabChangeNothingOfTheWeather) {
  Staircase(5);
  ZeitAry()->Lage(2) = 9;
  const std::string before = Weather();
  Keys({kAltE, kTab, kTab, kTab, kTab, Char('+'), Char('+'), kAltV, kReturn, kEsc});
  WetterAnzeigen(false);
  EXPECT_EQ(Weather(), before);
  EXPECT_FALSE(WetterGeaendert) << "Return without a change";
}

// At sea the next day's direction rests on this day's: raising day 2's by two steps corrects
// days 3 and 4, and the range line names the direction.
TEST_F(WeatherViewTest, AtSeaTheDaysAfterFollowTheDirection) {
  ASSERT_TRUE(ZeitAry()->SetDays(4));
  AktuelleJahreszeit() = kSee;
  TZeitAry& days = *ZeitAry();
  const std::int8_t directions[] = {3, 3, 2, 1, 1};
  for (int d = 0; d <= 4; ++d) {
    days.Jahreszeit(d) = kSee;
    days.Lage(d) = 5;
    days.Wind(d) = 10;
    days.Temperatur(d) = directions[d];
  }
  WetterStatus = 2;
  Keys({kDown, kAltE, kTab, kTab, Char('+'), Char('+')});
  Script({[&] {
    EXPECT_NE(HeadlessScreen::Row(23).find("Wind: 10 [1..20]   Richtung: 4 [2..4]"),
              std::string::npos)
        << HeadlessScreen::Row(23);
    Keys({kReturn, kEsc});
  }});
  WetterAnzeigen(false);
  EXPECT_EQ(days.Temperatur(2), 4);
  EXPECT_EQ(days.Temperatur(3), 3);
  EXPECT_EQ(days.Temperatur(4), 2);
}

// The days after a fixed day rest on the day before it: a change of the day before the
// Nameless Days reaches past every fixed day that still fits.
TEST_F(WeatherViewTest, AChangeBeforeTheFixedDaysReachesPastThem) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    ASSERT_TRUE(ZeitAry()->SetDays(21));
    DatumsModus = true;
    calendar::StartDatum()->SetTagDirect(355);
    calendar::EndDatum()->SetTagDirect(375);
    base::Dice dice(seed);
    RollCurrentPeriod(dice);
    WetterStatus = 2;
    // Day 6 is 30 RAH, a day of Frühling.
    Keys(
        {kDown, kDown, kDown, kDown, kDown, kAltE, Char('+'), Char('+'), Char('+'), kReturn, kEsc});
    WetterAnzeigen(false);
    std::string text;
    for (int d = 1; d <= 21; ++d) {
      ASSERT_FALSE(TagPruefen(*ZeitAry(), d, text)) << "seed " << seed << ", day " << d << text;
    }
  }
}

// A view without days has nothing for the editor.
TEST_F(WeatherViewTest, NoDaysNoEditor) {
  EXPECT_TRUE(ZeitAry()->SetDays(0));
  WetterStatus = 2;
  Keys({kAltE, Char('+'), kEsc});
  WetterAnzeigen(false);
  EXPECT_EQ(ZeitAry()->Count(), 0);
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
}

// Typing a name into the name line of the file selection.
void TypeName(testing::HeadlessScreen& screen, const std::string& name) {
  screen.Keys({kCtrlC});
  screen.Type(name);
  screen.Keys({kReturn});
}

// Saving asks before it overwrites, and a save that fails says so and keeps what was there.
TEST_F(WeatherViewTest, SavingNeverLosesAFile) {
  Staircase(5);
  dir_.Write("TEST.AGW", "alt");
  std::string question;
  Keys({kAltS});
  TypeName(screen_, "test");
  Script({[&] {
            question = HeadlessScreen::Row(11, 11, 60);
            Keys({Char('n'), kEsc});  // back in the file selection, which Esc leaves
          },
          [&] {
            Keys({kAltS});
            TypeName(screen_, "fehlt/TEST");
          },
          [&] { Keys({kEsc}); }});
  WetterAnzeigen(false);
  EXPECT_NE(question.find("Die Datei existiert schon. Überschreiben [J/N] ?"), std::string::npos)
      << question;
  EXPECT_EQ(dir_.Read("TEST.AGW"), "alt");
  EXPECT_TRUE(screen_.Showed("Konnte das Wetter nicht speichern!"));
  EXPECT_EQ(screen_.StepsTaken(), 3u);
}

// A file without write bits is read-only: J to the question does not replace it.
TEST_F(WeatherViewTest, AWriteProtectedFileIsNotReplaced) {
  Staircase(5);
  dir_.Write("TEST.AGW", "alt");
  ::chmod((dir_.path() / "TEST.AGW").c_str(), 0444);
  Keys({kAltS});
  TypeName(screen_, "test");
  Keys({Char('j')});  // overwrite
  Script({[&] { Keys({kEsc}); }});
  WetterAnzeigen(false);
  EXPECT_EQ(screen_.StepsTaken(), 1u);
  EXPECT_EQ(dir_.Read("TEST.AGW"), "alt");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"TEST.AGW"});
  EXPECT_TRUE(screen_.Showed("Konnte das Wetter nicht speichern!"));
}

class WeatherViewSaveFault : public WeatherViewTest,
                             public ::testing::WithParamInterface<testing::SaveFaultCase> {};

// Whatever step of the save fails, the old file stays, nothing else is left, and the view says so.
TEST_P(WeatherViewSaveFault, KeepsTheOldFileAndSaysSo) {
  Staircase(5);
  dir_.Write("TEST.AGW", "alt");
  platform::InjectSaveFault(GetParam().step, GetParam().error);
  Keys({kAltS});
  TypeName(screen_, "test");
  Keys({Char('j')});  // overwrite
  Script({[&] {
    platform::ClearSaveFaults();
    Keys({kEsc});
  }});
  WetterAnzeigen(false);
  platform::ClearSaveFaults();
  EXPECT_EQ(screen_.StepsTaken(), 1u);
  EXPECT_EQ(dir_.Read("TEST.AGW"), "alt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
  EXPECT_TRUE(screen_.Showed("Konnte das Wetter nicht speichern!"));
  EXPECT_FALSE(screen_.Showed("Gespeichert:"));
}

INSTANTIATE_TEST_SUITE_P(EveryFault, WeatherViewSaveFault,
                         ::testing::ValuesIn(testing::kSaveFaults),
                         [](const auto& info) { return testing::SaveFaultTestName(info.param); });

// With little memory the name is asked in a line; a test run saves nothing.
TEST_F(WeatherViewTest, LittleMemoryAsksForTheNameAndATestRunSavesNothing) {
  Staircase(5);
  Script({[&] {
            platform::SetHeapBudget(platform::HeapInUse() + 4000);
            Keys({kAltS});
            TypeName(screen_, "KNAPP");
          },
          [&] {
            platform::SetHeapBudget(64u << 20);
            Keys({kEsc});
          }});
  WetterAnzeigen(false);
  EXPECT_TRUE(screen_.Showed("Der Speicher ist knapp!"));
  EXPECT_EQ(dir_.Read("KNAPP.AGW").size(), 52u);
  platform::SetParams(std::vector<std::string>{"TESTLAUF"});
  Keys({kAltS, kEsc});
  WetterAnzeigen(false);
  platform::SetParams(std::vector<std::string>{});
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
}

// A file's name of every length a Linux directory takes, here and in another directory, mostly
// longer than the name line: loaded from the file list, Alt-S offers that very file, and after
// the question writes over it and nothing else.
TEST_F(WeatherViewTest, AltSSavesTheLoadedFileWhateverTheLengthOfItsName) {
  Staircase(5);
  ASSERT_TRUE(SaveWeatherFile("W.AGW"));
  const std::string saved = dir_.Read("W.AGW");
  std::filesystem::remove(dir_.path() / "W.AGW");
  std::filesystem::create_directories(dir_.path() / "work");
  std::filesystem::create_directories(dir_.path() / "a_long_directory_name");
  std::filesystem::current_path(dir_.path() / "work");
  const std::string words = "weather_of_the_campaign_in_the_north_2026_";
  for (const std::string folder : {"work", "a_long_directory_name"}) {
    const std::string other = folder == "work" ? "" : "../" + folder + "/";
    for (std::size_t length = 1; length + 4 <= 255; ++length) {
      std::string name;
      while (name.size() < length) name += words;
      name = name.substr(0, length) + ".AGW";
      // What is read after the days is no part of the weather: a save leaves it out.
      dir_.Write(folder + "/" + name, saved + "mehr");
      Keys({kCtrlC});
      screen_.Type(other + "*");
      Keys({kReturn, kReturn, kAltS, kReturn});  // the list, its file, Alt-S and the offer
      std::string question;
      Script({[&] {
        question = HeadlessScreen::Row(11, 11, 60);
        Keys({Char('j'), kEsc});
      }});
      WetterAnzeigen(true);
      EXPECT_NE(question.find("Die Datei existiert schon. Überschreiben"), std::string::npos)
          << length << " in " << folder << ": " << question;
      EXPECT_EQ(dir_.Names(folder), std::vector<std::string>{name}) << length << " in " << folder;
      EXPECT_EQ(dir_.Read(folder + "/" + name), saved) << length << " in " << folder;
      std::filesystem::remove(dir_.path() / folder / name);
    }
  }
  std::filesystem::current_path(dir_.path());
}

// An edited weather asks before a new period or a loaded one replaces it. Esc keeps it and opens
// nothing; a save that is cancelled or fails asks again; a save, or No, goes on to the action.
TEST_F(WeatherViewTest, AnEditedWeatherAsksBeforeItIsReplaced) {
  const struct {
    const char* name;
    void (*action)();
    const char* shown;  // the action's own window
    std::initializer_list<KeyWord> leave;
  } kActions[] = {
      {"period", ZeitraumEingeben, "Zeitraum in einer Jahreszeit", {kEsc}},
      {"dates", DatumsspanneEingeben, "Anfangs- bis Enddatum", {kEsc}},
      {"load", WetterLaden, "Auswahl der Datei", {kEsc, kEsc}},  // the list, then the view
  };
  for (const auto& a : kActions) {
    SCOPED_TRACE(a.name);
    Staircase(5);
    WetterGeaendert = true;
    const std::string before = Weather();
    std::vector<std::string> questions;
    const auto asked = [&](std::function<void()> answer) {
      return [&questions, answer] {
        questions.push_back(HeadlessScreen::Row(11, 11, 60));
        answer();
      };
    };
    const auto action_shown = [&] {
      EXPECT_NE(HeadlessScreen::Screen().find(a.shown), std::string::npos);
      Keys(a.leave);
    };
    Script({asked([&] { Keys({kEsc}); })});
    a.action();
    EXPECT_EQ(screen_.StepsTaken(), 1u);
    EXPECT_EQ(Weather(), before);
    EXPECT_TRUE(WetterGeaendert);

    Script({asked([&] { Keys({Char('j')}); }),
            [&] {
              EXPECT_NE(HeadlessScreen::Screen().find("Auswahl der Datei"), std::string::npos);
              Keys({kEsc});
            },
            asked([&] {
              platform::InjectSaveFault(platform::SaveStep::kWrite, ENOSPC);
              Keys({Char('j')});
              TypeName(screen_, "W");
            }),
            asked([&] {
              platform::ClearSaveFaults();
              Keys({kReturn});
              TypeName(screen_, "W");
            }),
            action_shown});
    a.action();
    EXPECT_EQ(screen_.StepsTaken(), 5u);
    EXPECT_EQ(dir_.Read("W.AGW").size(), 52u);
    EXPECT_TRUE(screen_.Showed("Gespeichert: W.AGW"));
    EXPECT_FALSE(WetterGeaendert);
    std::filesystem::remove(dir_.path() / "W.AGW");

    WetterGeaendert = true;
    Script({asked([&] { Keys({Char('n')}); }), action_shown});
    a.action();
    EXPECT_EQ(screen_.StepsTaken(), 2u);
    ASSERT_EQ(questions.size(), 5u);
    for (const std::string& q : questions) {
      EXPECT_NE(q.find("Das Wetter wurde geändert. Speichern [J/N] ?"), std::string::npos) << q;
    }
    EXPECT_TRUE(dir_.Names().empty());
  }
}

// A weather rolled for a new period, saved or loaded is not the user's unsaved work, and a test
// run, which saves nothing, never asks.
TEST_F(WeatherViewTest, OnlyAnEditedWeatherNotSavedAsks) {
  Staircase(5);
  ASSERT_TRUE(SaveWeatherFile("W.AGW"));
  const struct {
    const char* name;
    std::function<void()> step;
  } kCases[] = {
      {"saved", [] { ASSERT_TRUE(SaveWeatherFile("W.AGW")); }},
      {"loaded", [] { ASSERT_EQ(LoadWeatherFile("W.AGW"), WeatherRead::kRead); }},
      {"new period", [] { EXPECT_TRUE(SetzeDatumsPeriode().accepted); }},
      {"test run", [] { platform::SetParams(std::vector<std::string>{"TESTLAUF"}); }},
  };
  for (const auto& c : kCases) {
    WetterGeaendert = true;
    c.step();
    WetterStatus = 2;  // a period not yet rolled goes in any case
    EXPECT_TRUE(WeatherMayGo()) << c.name;
  }
  platform::SetParams(std::vector<std::string>{});
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
}

// A file that cannot be loaded says so, and the view shows the weather there was.
TEST_F(WeatherViewTest, AFailedLoadShowsTheWeatherThereWas) {
  Staircase(5);
  const std::string before = Weather();
  dir_.Write("KURZ.AGW", std::string("\x0CNimbo Wetter\x01", 14));
  const struct {
    const char* name;
    const char* message;
  } kCases[] = {{"KURZ", "Konnte das Wetter nicht laden!"},
                {"FEHLT", "Konnte das Wetter nicht laden!"}};
  for (const auto& c : kCases) {
    TypeName(screen_, c.name);
    std::string view;
    Script({[&] {
      view = HeadlessScreen::Row(4, 3, 20);
      Keys({kEsc});
    }});
    WetterAnzeigen(true);
    EXPECT_TRUE(screen_.Showed(c.message)) << c.name;
    EXPECT_EQ(view.substr(0, 3), "  1") << c.name;
    EXPECT_EQ(Weather(), before) << c.name;
  }
}

}  // namespace
}  // namespace nimbo::weather
