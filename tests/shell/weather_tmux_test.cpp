// The weather path in a real terminal: a period typed as dates, computed, edited with a follow-up
// correction, saved, printed by the batch command and loaded back; an edited weather that asks
// before it goes.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "base/dice.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "tests/config/default_ini.h"
#include "tests/shell/run_nimbo.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"
#include "tests/weather/weather_state.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/weather_file.h"

namespace nimbo::shell {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines inside the view's frame, without the frame, the scroll bar and trailing blanks.
std::vector<std::string> ViewLines(const std::string& screen) {
  const std::string frame = "║";
  std::vector<std::string> lines;
  const std::vector<std::string> rows = LinesOf(screen);
  for (std::size_t y = 3; y < 22 && y < rows.size(); ++y) {
    const std::size_t left = rows[y].find(frame);
    if (left == std::string::npos) continue;
    std::string line = base::TrimRight(rows[y].substr(left + frame.size()));
    // The right edge is a frame or scroll bar character, three bytes in UTF-8.
    line = base::TrimRight(line.substr(0, line.size() >= 3 ? line.size() - 3 : 0));
    lines.push_back(line);
  }
  return lines;
}

// The day b that the editor's "+" moves while day b + 1 must follow, as the test's own reading
// of the saved weather says; on the first page of the view.
int DayToEdit(const std::string& file) {
  testing::WeatherState state(1);
  if (weather::LoadWeatherFile(file) != weather::WeatherRead::kRead) return 0;
  return testing::DayThatPushesTheNext(state.days(), 18);
}

// nimbo on a fixed day and seed; the shell shows its exit status and stays for a while.
const std::string kNimbo = "NIMBO_JETZT='22.12.2026 15:00:00' NIMBO_SEED=7 " +
                           std::string(NIMBO_BINARY) + "; echo EXIT=$?; sleep 30";

// From the banner through the main menu to the dialog of a period by dates.
void OpenDateDialog(testing::TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"2"});
  ASSERT_TRUE(tmux.WaitFor("Anfangs- bis Enddatum")) << tmux.Screen();
}

TEST(WeatherInTmux, ThePeriodFromDatesToAFileAndBack) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  testing::TmuxSession tmux(kNimbo, 80, 25, dir.path().string());
  ASSERT_NO_FATAL_FAILURE(OpenDateDialog(tmux));
  tmux.SendKeys({"C-c"});
  tmux.Type("1PRA");
  tmux.SendKeys({"Tab", "C-c"});
  tmux.Type("30PRA");
  tmux.SendKeys({"Tab", "Enter"});
  ASSERT_TRUE(tmux.WaitFor("Alt-E=Editor")) << tmux.Screen();
  const std::string computed = tmux.Screen();
  EXPECT_NE(computed.find(" 30 Tage von 1PRA bis 30PRA │"), std::string::npos) << computed;
  EXPECT_NE(computed.find("  1  1PRA Sonnig und klar"), std::string::npos) << computed;

  tmux.SendKeys({"M-s", "C-c"});
  tmux.Type("TEST");
  tmux.SendKeys({"Enter"});
  ASSERT_EQ(testing::WaitForFile(dir.path() / "TEST.AGW").size(), 152u) << tmux.Screen();
  const int b = DayToEdit(dir.path() / "TEST.AGW");
  ASSERT_GT(b, 0);
  const std::vector<std::string> before = ViewLines(tmux.Screen());
  for (int i = 1; i < b; ++i) tmux.SendKeys({"Down"});
  tmux.SendKeys({"M-e", "+"});
  ASSERT_TRUE(tmux.WaitFor("<Return>=OK")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor(" Lage : ")) << tmux.Screen();
  const std::vector<std::string> edited = ViewLines(tmux.Screen());
  ASSERT_GT(edited.size(), static_cast<std::size_t>(b));
  EXPECT_NE(edited[b - 1], before[b - 1]) << "day " << b;
  EXPECT_NE(edited[b], before[b]) << "day " << b + 1 << " follows";

  tmux.SendKeys({"Enter", "Home", "M-s", "C-c"});
  tmux.Type("TEST");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Überschreiben [J/N] ?")) << tmux.Screen();
  const std::string first_file = dir.Read("TEST.AGW");
  tmux.SendKeys({"j"});
  ASSERT_TRUE(tmux.WaitFor("Alt-E=Editor")) << tmux.Screen();
  for (int i = 0; i < 100 && dir.Read("TEST.AGW") == first_file; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(dir.Read("TEST.AGW"), first_file) << "the edited weather is saved";
  EXPECT_EQ(dir.Read("TEST.AGW").size(), 152u);
  const std::vector<std::string> saved = ViewLines(tmux.Screen());

  const auto shown = Nimbo({"zeige", "TEST.AGW"});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  const std::vector<std::string> printed = LinesOf(shown.out);
  ASSERT_GE(printed.size(), saved.size() + 2);
  for (std::size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(saved[i], printed[i + 2]) << i;

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  tmux.SendKeys({"3"});
  ASSERT_TRUE(tmux.WaitFor("Auswahl der Datei")) << tmux.Screen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("1PRA bis 30PRA")) << tmux.Screen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Alt-E=Editor")) << tmux.Screen();
  EXPECT_EQ(ViewLines(tmux.Screen()), saved);
  tmux.SendKeys({"Escape", "M-x"});
  EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
}

// The keys of the Aventurian date fields as a terminal sends them: the day and the month step,
// a text that is no date is refused with a word until Ctrl-V brings the first one back, and a
// Novadi text is read and shown as month code.
TEST(WeatherInTmux, TheDateFieldsKeys) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  testing::TmuxSession tmux(kNimbo, 80, 25, dir.path().string());
  ASSERT_NO_FATAL_FAILURE(OpenDateDialog(tmux));
  // The edit field lies over the value: nothing of it stands beside the field.
  tmux.SendKeys({"+"});
  ASSERT_TRUE(tmux.WaitFor("║    Anfang: ....... 2PRA        ║")) << tmux.Screen();
  tmux.SendKeys({"C-Up"});
  ASSERT_TRUE(tmux.WaitFor("Anfang: ....... 2RON")) << tmux.Screen();
  tmux.SendKeys({"C-Down", "C-Down"});
  ASSERT_TRUE(tmux.WaitFor("Anfang: ....... 2NAM")) << tmux.Screen();
  tmux.SendKeys({"-", "-"});
  ASSERT_TRUE(tmux.WaitFor("Anfang: .......30RAH")) << tmux.Screen();

  tmux.SendKeys({"Tab", "C-c"});
  tmux.Type("xyz");
  tmux.SendKeys({"Tab"});
  ASSERT_TRUE(tmux.WaitFor("Bitte ein Datum wie 12PRA eingeben")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Ende  : .......xyz__"), std::string::npos) << tmux.Screen();
  tmux.SendKeys({"C-v"});
  ASSERT_TRUE(tmux.WaitFor("Ende  : .......30PRA")) << tmux.Screen();
  tmux.SendKeys({"C-c"});
  tmux.Type("1RHEL");
  tmux.SendKeys({"Tab"});
  ASSERT_TRUE(tmux.WaitFor("Ende  : ....... 5TSA")) << tmux.Screen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Alt-E=Editor")) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find(" 221 Tage von 30RAH bis 5TSA │"), std::string::npos)
      << tmux.Screen();
  tmux.SendKeys({"Escape", "M-x"});
  EXPECT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
}

// A weather loaded and not edited goes without a word; edited, it asks before a new period and at
// Alt-X: Esc keeps it, and J saves it under the file it came from before the program ends.
TEST(WeatherInTmux, AnEditedWeatherAsksBeforeItGoes) {
  testing::TempDir dir;
  dir.Write("NIMBO.INI", platform::Utf8ToCp437Lossy(testing::kDefaultIni));
  {
    testing::WeatherState state(30);
    base::Dice dice(7);
    weather::RollCurrentPeriod(dice);
    weather::WetterStatus = 2;
    ASSERT_TRUE(weather::SaveWeatherFile("W.AGW"));
  }
  const std::string rolled = dir.Read("W.AGW");
  const int b = DayToEdit("W.AGW");
  ASSERT_GT(b, 0);
  testing::TmuxSession tmux(
      "NIMBO_JETZT='22.12.2026 15:00:00' " + std::string(NIMBO_BINARY) + "; echo EXIT=$?; sleep 30",
      80, 25, dir.path().string());
  const std::string question = "Das Wetter wurde geändert. Speichern [J/N] ?";
  ASSERT_TRUE(tmux.WaitFor("NIMBO würfelt das Wetter")) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Hauptmenü")) << tmux.Screen();
  for (const bool edit : {false, true}) {
    tmux.SendKeys({"3"});
    ASSERT_TRUE(tmux.WaitFor("Auswahl der Datei")) << tmux.Screen();
    tmux.SendKeys({"Enter", "Enter"});  // into the list, and its one file
    ASSERT_TRUE(tmux.WaitFor("Alt-E=Editor")) << tmux.Screen();
    if (edit) {
      for (int i = 1; i < b; ++i) tmux.SendKeys({"Down"});
      tmux.SendKeys({"M-e", "+"});
      ASSERT_TRUE(tmux.WaitFor(" Lage : ")) << tmux.Screen();
      tmux.SendKeys({"Enter"});
      ASSERT_TRUE(tmux.WaitFor("Alt-E=Editor")) << tmux.Screen();
    }
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("Alt-X")) << tmux.Screen();
    tmux.SendKeys({"1"});
    if (!edit) {
      ASSERT_TRUE(tmux.WaitFor("Zeitraum in einer Jahreszeit")) << tmux.Screen();
      EXPECT_EQ(tmux.Screen().find(question), std::string::npos) << tmux.Screen();
      tmux.SendKeys({"Escape"});
      ASSERT_TRUE(tmux.WaitFor("Alt-X")) << tmux.Screen();
    }
  }
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("Alt-X")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("Zeitraum in einer Jahreszeit"), std::string::npos) << tmux.Screen();
  tmux.SendKeys({"M-x"});
  ASSERT_TRUE(tmux.WaitFor(question)) << tmux.Screen();
  tmux.SendKeys({"j"});
  ASSERT_TRUE(tmux.WaitFor("Dateiname: W.AGW")) << tmux.Screen();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Die Datei existiert schon. Überschreiben [J/N] ?")) << tmux.Screen();
  tmux.SendKeys({"j"});
  ASSERT_TRUE(tmux.WaitFor("Gespeichert: W.AGW")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor("EXIT=0")) << tmux.Screen();
  const std::string saved = dir.Read("W.AGW");
  EXPECT_EQ(saved.size(), rolled.size());
  EXPECT_NE(saved, rolled) << "the edited day is saved";
}

}  // namespace
}  // namespace nimbo::shell
