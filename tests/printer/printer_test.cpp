#include "printer/printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "base/dates.h"
#include "base/dice.h"
#include "base/memory_register.h"
#include "base/strings.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/params.h"
#include "platform/printer_port.h"
#include "printer/list_printout.h"
#include "settings/settings.h"
#include "tests/printer/printer_sets.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tests/weather/weather_state.h"
#include "tui/color.h"
#include "tui/footer_line.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/ui/weather_view.h"

namespace nimbo::printer {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using testing::kAsciiSet;
using testing::kCrLf;
using testing::kEscPSet;
using testing::kFf;
using testing::kIndent;
using testing::kPclSet;
using testing::Line;
using testing::Set;

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::FixClock(platform::ParseMoment("22.12.2026 15:00:00"));
    ASSERT_NE(tui::TColor::Init(14, 1, false), nullptr);
    ASSERT_TRUE(tui::StartLineEditor());
    config::ResetSettings();
    Destination((dir_.path() / "DRUCK").string());
  }
  void TearDown() override {
    unsetenv("NIMBO_LPT1");
    platform::OpenPrinterPort();
    platform::FixClock(std::nullopt);
  }
  static void Destination(const std::string& where) {
    setenv("NIMBO_LPT1", where.c_str(), 1);
    platform::OpenPrinterPort();
  }
  std::string Printed() { return dir_.Read("DRUCK"); }
  bool Printed_exists() { return std::filesystem::exists(dir_.path() / "DRUCK"); }

  void Choose(const Set& set) {
    config::TheSettings().zeichensatz = static_cast<std::uint8_t>(set.number);
  }

  // A list of lines "Tag 1", "Tag 2", ...
  base::THeapList& Lines(int n) {
    base::THeapList* lines = base::THeapList::Init(static_cast<std::uint16_t>(std::max(n, 1)));
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(lines->InitElement("Tag " + std::to_string(i)));
    return *lines;
  }
  static std::string Headers(const Set& set, int n) {
    return testing::Headers(set, "Titel", n, "Kopf");
  }

  HeadlessScreen screen_;
  testing::TempDir dir_;
};

TEST_F(PrinterTest, AShortListInEverySet) {
  for (const Set* set : {&kPclSet, &kEscPSet, &kAsciiSet}) {
    std::filesystem::remove(dir_.path() / "DRUCK");
    Choose(*set);
    ASSERT_TRUE(WetterDrucken("Titel", "Kopf", Lines(3), Waiting::kSilent));
    EXPECT_EQ(Printed(),
              set->setup + Headers(*set, 3) + Line("Tag 1") + Line("Tag 2") + Line("Tag 3") + kFf)
        << set->number;
  }
}

// Whatever memory refuses, a printout either goes out whole, with its headers, or not at all.
TEST_F(PrinterTest, NoPrintoutGoesOutWithoutItsHeaders) {
  Choose(kAsciiSet);
  const base::THeapList& lines = Lines(3);
  const std::string whole =
      kAsciiSet.setup + Headers(kAsciiSet, 3) + Line("Tag 1") + Line("Tag 2") + Line("Tag 3") + kFf;
  const std::size_t budget = platform::HeapInUse() + static_cast<std::size_t>(platform::MemAvail());
  int refused = 0;
  for (std::size_t room = 0; room <= 4000; room += 8) {
    std::filesystem::remove(dir_.path() / "DRUCK");
    platform::SetHeapBudget(platform::HeapInUse() + room);
    const bool printed = WetterDrucken("Titel", "Kopf", lines, Waiting::kSilent);
    platform::SetHeapBudget(budget);
    if (!printed) ++refused;
    EXPECT_EQ(Printed(), printed ? whole : "") << room;
  }
  EXPECT_GT(refused, 0);
}

// Pages of eight lines, a separator every second list line, sheets by hand: underlined lines in
// the PCL set, dashed lines after every second one in the ASCII set, and a form feed a page.
TEST_F(PrinterTest, PagesSeparatorsAndFormFeeds) {
  config::Settings& s = config::TheSettings();
  s.seitenlaenge = 8;
  s.abstand_trennlinien = 2;
  s.form_feed_per_hand = true;
  Choose(kPclSet);
  ASSERT_TRUE(WetterDrucken("Titel", "Kopf", Lines(7), Waiting::kSilent));
  const auto under = [](const std::string& text) {
    return kPclSet.underline_on + Line(text) + kPclSet.underline_off;
  };
  EXPECT_EQ(Printed(), kPclSet.setup + Headers(kPclSet, 7) + Line("Tag 1") + under("Tag 2") +
                           Line("Tag 3") + under("Tag 4") + Line("Tag 5") + kFf +
                           Headers(kPclSet, 7) + Line("Tag 6") + under("Tag 7") + kFf);
  std::filesystem::remove(dir_.path() / "DRUCK");
  Choose(kAsciiSet);
  ASSERT_TRUE(WetterDrucken("Titel", "Kopf", Lines(7), Waiting::kSilent));
  const std::string dashes = Line(std::string(87, '-'));
  EXPECT_EQ(Printed(), kAsciiSet.setup + Headers(kAsciiSet, 7) + Line("Tag 1") + Line("Tag 2") +
                           Line("Tag 3") + dashes + kFf + Headers(kAsciiSet, 7) + Line("Tag 4") +
                           Line("Tag 5") + Line("Tag 6") + dashes + kFf + Headers(kAsciiSet, 7) +
                           Line("Tag 7") + kFf);
}

TEST_F(PrinterTest, WithoutPageLengthOnePageOfAllLines) {
  config::TheSettings().seitenlaenge = 0;
  Choose(kPclSet);
  ASSERT_TRUE(WetterDrucken("Titel", "Kopf", Lines(70), Waiting::kSilent));
  const std::string printed = Printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1);
  EXPECT_EQ(printed.find("Kopf"), printed.rfind("Kopf"));
}

TEST_F(PrinterTest, PageCountsAndHeaderLimits) {
  const struct {
    int charset, page_length, headers, entries;
    const char* pages;
    int kept_headers;
  } kCases[] = {
      {kRoman8, 64, 3, 120, "2 Seiten", 3}, {kRoman8, 64, 3, 0, "1 Seite", 3},
      {kRoman8, 0, 3, 500, "1 Seite", 3},   {kRoman8, 0, 9, 5, "1 Seite", 9},
      {kAscii, 1, 3, 5, "5 Seiten", 0},     {kAscii, 2, 3, 5, "5 Seiten", 2},
      {kRoman8, 3, 3, 4, "4 Seiten", 2},
  };
  for (const auto& c : kCases) {
    PrinterSetup setup;
    setup.charset = c.charset;
    setup.page_length = c.page_length;
    setup.entries = static_cast<std::uint16_t>(c.entries);
    TPrinter* printer = TPrinter::Init(setup, Waiting::kSilent);
    for (int i = 0; i < c.headers; ++i) EXPECT_TRUE(printer->AddHeader("H"));
    EXPECT_EQ(printer->PageCountText(0), c.pages) << c.charset << " " << c.page_length;
    EXPECT_EQ(printer->Count(), c.kept_headers) << c.charset << " " << c.page_length;
    printer->Done();
  }
  EXPECT_FALSE(Printed_exists());  // nothing reaches the port before it is asked
}

// Interval 255 is kept whole, and an indent as wide as the line gives separators of no dashes.
TEST_F(PrinterTest, SettingsOutOfRangeStayHarmless) {
  PrinterSetup setup;
  setup.charset = kAscii;
  setup.page_length = 0;
  setup.indent = 100;
  TPrinter* printer = TPrinter::Init(setup, Waiting::kSilent);
  EXPECT_TRUE(printer->AddHeader("H"));
  EXPECT_EQ(printer->GetElement(2), "");
  printer->SetSeparator(255);
  ASSERT_TRUE(printer->CheckStatus());
  printer->PrintHeaders();
  for (int i = 0; i < 300; ++i) printer->PrintEntry("x");
  ASSERT_TRUE(printer->Finish());
  printer->Done();
  const std::string printed = Printed();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'),
            2 + 300 + 1);  // one separator, at 256
}

// Asked first: No, a test run and a destination that cannot be opened leave it untouched.
TEST_F(PrinterTest, NothingReachesThePortUnlessAllIsWell) {
  screen_.Keys({Char('n')});
  EXPECT_TRUE(WetterDrucken("Titel", "Kopf", Lines(3), Waiting::kAskOnKey));
  platform::SetParams(std::vector<std::string>{"TESTLAUF"});
  screen_.Keys({Char('j')});
  EXPECT_TRUE(WetterDrucken("Titel", "Kopf", Lines(3), Waiting::kAskOnKey));
  platform::SetParams(std::vector<std::string>{});
  EXPECT_FALSE(Printed_exists());
  Destination((dir_.path() / "fehlt" / "DRUCK").string());
  screen_.Keys({Char('j')});
  EXPECT_FALSE(WetterDrucken("Titel", "Kopf", Lines(3), Waiting::kAskOnKey));
  EXPECT_EQ(screen_.messages().Utf8(),
            std::vector<std::string>{"Der Drucker ist aus oder nicht angeschlossen."});
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "fehlt"));
}

// A destination that fails on the way ends the printout with its message; the program goes on.
TEST_F(PrinterTest, AFailingWriteEndsThePrintout) {
  Destination("/dev/full");
  screen_.Keys({Char('j')});
  const base::THeapList& lines = Lines(3);
  const int objects = base::SpeicherRegister()->Count();
  EXPECT_FALSE(WetterDrucken("Titel", "Kopf", lines, Waiting::kAskOnKey));
  EXPECT_EQ(screen_.messages().Utf8(), std::vector<std::string>{"Der Drucker hat kein Papier."});
  EXPECT_EQ(base::SpeicherRegister()->Count(), objects);
  EXPECT_EQ(base::SpeicherRegister()->Level(), 1);
}

// A key while the lines go out asks; Yes ends after that line and still ends the page.
TEST_F(PrinterTest, AKeyStopsThePrintoutWhenTheUserSaysSo) {
  Choose(kPclSet);
  for (const bool stop : {true, false}) {
    std::filesystem::remove(dir_.path() / "DRUCK");
    screen_.Keys({Char('j'), Char('x'), Char(stop ? 'j' : 'n')});
    ASSERT_TRUE(WetterDrucken("Titel", "Kopf", Lines(3), Waiting::kAskOnKey));
    const std::string rest = stop ? "" : Line("Tag 2") + Line("Tag 3");
    EXPECT_EQ(Printed(), kPclSet.setup + Headers(kPclSet, 3) + Line("Tag 1") + rest + kFf);
  }
}

// 100 lines on pages of 64 need a second sheet; by hand it is asked for, and No ends at once.
TEST_F(PrinterTest, SheetsAreAskedForOnlyByHand) {
  Choose(kPclSet);
  for (const bool by_hand : {false, true}) {
    for (const bool insert : {true, false}) {
      std::filesystem::remove(dir_.path() / "DRUCK");
      config::TheSettings().form_feed_per_hand = by_hand;
      int prompts = 0;
      screen_.backend().SetOnExhausted([&] {
        ++prompts;
        EXPECT_NE(HeadlessScreen::Row(25).find("Bitte eine neue Seite einlegen"),
                  std::string::npos);
        screen_.Keys({Char(insert ? 13 : 'n')});
      });
      screen_.Keys({Char('j')});
      ASSERT_TRUE(WetterDrucken("Titel", "Kopf", Lines(100), Waiting::kAskOnKey));
      screen_.backend().SetOnExhausted(nullptr);
      EXPECT_EQ(prompts, by_hand ? 1 : 0);
      const std::string printed = Printed();
      const bool whole = !by_hand || insert;
      EXPECT_EQ(printed.find("Tag 100") != std::string::npos, whole);
      EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), by_hand ? (whole ? 2 : 1) : 1);
      const bool second_page = printed.find("Kopf") != printed.rfind("Kopf");
      EXPECT_EQ(second_page, whole);
      if (!by_hand) break;
    }
  }
}

// A destination that stops taking bytes holds the printout, not the program: the clock goes on,
// and a key stops it.
TEST_F(PrinterTest, AStuckDestinationIsStoppedByAKey) {
  Destination("|sleep 30");
  screen_.Keys({Char('j')});
  screen_.backend().AddPause(2000);
  screen_.Keys({Char('x'), Char('j')});
  EXPECT_FALSE(WetterDrucken("Titel", "Kopf", Lines(6000), Waiting::kAskOnKey));
  EXPECT_EQ(screen_.backend().KeysLeft(), 0u);
  EXPECT_TRUE(screen_.messages().Raw().empty());
}

// The lines "Tag 1" ... on a printer without a key to press that waits at most the limit for a
// destination taking nothing: true when the printout went through.
bool PrintPatiently(int n, std::chrono::milliseconds limit) {
  base::RegisteredPtr<TPrinter> printer = TPrinter::Init(PrinterSetup{}, Waiting::kSilent, limit);
  bool ok = printer != nullptr && printer->CheckStatus();
  for (int i = 1; ok && i <= n; ++i) {
    printer->PrintEntry("Tag " + std::to_string(i));
    ok = printer->Deliver();
  }
  ok = ok && printer->Finish();
  base::DoneIfRegistered(printer);
  return ok;
}

// Given up whether the lines wait in the pipe (a few) or cannot even go into it (many).
TEST_F(PrinterTest, ASilentPrintoutGivesUpOnADestinationThatTakesNothing) {
  Destination("|sleep 30");
  for (const int n : {3, 6000}) {
    screen_.messages().Clear();
    EXPECT_FALSE(PrintPatiently(n, std::chrono::milliseconds(100))) << n;
    EXPECT_EQ(screen_.messages().Utf8(), std::vector<std::string>{"Der Drucker antwortet nicht."})
        << n;
  }
}

// A reader that takes a kilobyte every tenth of a second needs far longer than the limit for
// the whole printout, most of which lies in the pipe before it has read much.
TEST_F(PrinterTest, ASilentPrintoutWaitsForADestinationThatTakesData) {
  Destination(
      "|while [ \"$(dd bs=1024 count=1 status=none | tee -a EMPFANGEN | wc -c)\" -gt 0 ]; do "
      "sleep 0.1; done");
  ASSERT_TRUE(PrintPatiently(1000, std::chrono::milliseconds(1000)));
  std::string lines;
  for (int i = 1; i <= 1000; ++i) lines += Line("Tag " + std::to_string(i));
  EXPECT_TRUE(dir_.Read("EMPFANGEN") == kPclSet.setup + lines);
  EXPECT_TRUE(screen_.messages().Raw().empty());
}

// Alt-D in the weather view prints what the batch command prints.
TEST_F(PrinterTest, TheViewPrintsWhatTheBatchPrints) {
  testing::WeatherState state(12);
  base::Dice dice(4);
  weather::RollCurrentPeriod(dice);
  weather::WetterStatus = 2;
  weather::PrintView = DruckeWetterAnsicht;
  // Alt-D, the printer settings confirmed with Alt-K, the question with J; Esc comes only after
  // the printout, which would take it for a stop key.
  screen_.Keys({platform::kAltD, platform::kAltK, Char('j')});
  screen_.backend().AddPause(1000);
  screen_.Keys({platform::kEsc});
  weather::WetterAnzeigen(false);
  weather::PrintView = nullptr;
  const std::string from_view = Printed();
  EXPECT_NE(from_view.find("NIMBO 1.35 von QdR - Wetter f\x81r 12 Tage im Sommer"),
            std::string::npos);
  Destination((dir_.path() / "BATCH").string());
  ASSERT_TRUE(DruckeWetter());
  EXPECT_EQ(dir_.Read("BATCH"), from_view);
}

}  // namespace
}  // namespace nimbo::printer
