// The batch commands' printouts on the printer port.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "tests/printer/printer_sets.h"
#include "tests/shell/run_nimbo.h"
#include "tests/support/temp_dir.h"
#include "tests/weather/weather_state.h"
#include "weather/forecast_state.h"
#include "weather/weather_file.h"
#include "weather/weather_texts.h"

namespace nimbo::shell {
namespace {

// Runs one command with the printer port set to lpt1, which may be a file name or, after "|", a
// shell command that reads the printout.
testing::ProcessResult Print(const std::vector<std::string>& args, const std::string& lpt1) {
  return Nimbo(args, {"NIMBO_LPT1=" + lpt1});
}

// The printout of a weather file as the printers get it, with the lines read by the test itself.
std::string Expected(const testing::Set& set, const std::string& file) {
  // The clock stays fixed only while the expected text is built; the call with nullopt further
  // down releases it for whatever runs next.
  platform::FixClock(platform::ParseMoment("22.12.2026 15:00:00"));
  testing::WeatherState state(1);
  // An ASSERT cannot be used in a function that returns a value, so a failed load is only recorded
  // and the comparison goes on.
  EXPECT_EQ(weather::LoadWeatherFile(file), weather::WeatherRead::kRead);
  const weather::TZeitAry& days = state.days();
  std::string lines;
  // Days count from 1, and the number of lines comes from the loaded file, not from the single day
  // the state was made with.
  for (int d = 1; d <= days.Count(); ++d) {
    lines +=
        testing::Line(weather::WetterZeile(days, d, days.Jahreszeit(d), weather::CurrentLayout()));
  }
  // The text is in code page 437, where 81h is ü. The escape ends there because r is not a hex
  // digit.
  const std::string title = "NIMBO 1.35 von QdR - Wetter f\x81r" + weather::FooterHint;
  const std::string kopf = " " + weather::WetterKopf(weather::AktuelleJahreszeit(), false);
  // The order is that of the printer's stream: setup codes first, then the headers and the day
  // lines, and a form feed to push out the page.
  const std::string result =
      set.setup + testing::Headers(set, title, days.Count(), kopf) + lines + testing::kFf;
  platform::FixClock(std::nullopt);
  return result;
}

TEST(BatchPrintout, AWeatherFileInEverySet) {
  testing::TempDir dir;
  ASSERT_EQ(Nimbo({"wetter", "--tage", "3", "--jahreszeit", "sommer", "--seed", "1", "--speichern",
                   "W.AGW"})
                .exit_code,
            0);
  for (const testing::Set* set : {&testing::kAsciiSet, &testing::kPclSet, &testing::kEscPSet}) {
    dir.Write("NIMBO.INI",
              "[Drucker]\r\nDrucker-Zeichensatz=" + std::to_string(set->number) + "\r\n");
    // Printing appends to an existing file, so without this the second set would be compared with
    // the bytes of two printouts.
    std::filesystem::remove(dir.path() / "DRUCK");
    const auto run = Print({"zeige", "W.AGW", "--drucken"}, "DRUCK");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(dir.Read("DRUCK"), Expected(*set, (dir.path() / "W.AGW").string())) << set->number;
  }
  // A command gets the same bytes, and a second printout is added to the file.
  const std::string once = dir.Read("DRUCK");
  // The settings still name the last set of the loop, so both printouts from here on must repeat
  // the bytes kept in "once".
  EXPECT_EQ(Print({"zeige", "W.AGW", "--drucken"}, "|cat >PIPE").exit_code, 0);
  EXPECT_EQ(dir.Read("PIPE"), once);
  EXPECT_EQ(Print({"zeige", "W.AGW", "--drucken"}, "DRUCK").exit_code, 0);
  EXPECT_EQ(dir.Read("DRUCK"), once + once);
}

TEST(BatchPrintout, ThePrinterPortDefaultsToLpt1PrnAndTheCalendarPrintsToo) {
  testing::TempDir dir;
  // No port is named here, so the printout is looked for under the default name in the working
  // directory.
  const auto run = Nimbo({"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--drucken"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string printed = dir.Read("LPT1.PRN");
  EXPECT_NE(printed.find("Kalender-Tool in NIMBO 1.35 von QdR"), std::string::npos);
  EXPECT_NE(printed.find(" Datum          Vormittags             Nachmittags            Novadisch"),
            std::string::npos);
  EXPECT_NE(printed.find("   1.1.1996  Mo Er 23PRA 26nH Hel"), std::string::npos) << printed;
}

TEST(BatchPrintout, RefusalsAndFailingDestinationsSaySoAndEndWithTwo) {
  testing::TempDir dir;
  // Nobody reads from this pipe. Opening it for writing in the ordinary way would block, but the
  // program has to report the printer as off.
  ASSERT_EQ(mkfifo((dir.path() / "FIFO").c_str(), 0600), 0);
  dir.Write("W.TXT", "kein Wetter");
  const std::vector<std::string> weather = {"wetter",       "--tage", "3",
                                            "--jahreszeit", "1",      "--drucken"};
  std::vector<std::string> big = weather;
  // Element 2 is the value after --tage. The reader in the last case leaves after 100 bytes with
  // exit code 0, so only a failing write can reveal it; 999 days give enough data for that, while
  // a short list might fit into the pipe unnoticed.
  big[2] = "999";
  // The first three cases are refused before anything is printed, the others fail at the
  // destination. The command that exits with 3 has read all the data, yet its exit code alone
  // makes the printout a failure.
  const struct {
    std::vector<std::string> args;
    std::string lpt1, message;
  } kCases[] = {
      {{"wetter", "--tage", "3", "--jahreszeit", "1", "--drucken", "--format", "csv"},
       "DRUCK",
       "--drucken druckt die Liste: ohne --format und ohne --cp437.\n"},
      {{"zeige", "W.TXT", "--drucken", "--cp437"},
       "DRUCK",
       "--drucken druckt die Liste: ohne --format und ohne --cp437.\n"},
      {{"zeige", "W.TXT", "--drucken"},
       "DRUCK",
       "Konnte W.TXT nicht laden: Die Datei ist kein NIMBO-Wetter.\n"},
      {weather, "/dev/full", "Der Drucker hat kein Papier.\n"},
      {weather, "FIFO", "Der Drucker ist aus oder nicht angeschlossen.\n"},
      {weather, "fehlt/DRUCK", "Der Drucker ist aus oder nicht angeschlossen.\n"},
      {weather, "|cat >/dev/null; exit 3", "Der Drucker ist aus oder nicht angeschlossen.\n"},
      {big, "|head -c 100 >/dev/null", "Der Drucker ist aus oder nicht angeschlossen.\n"},
  };
  for (const auto& c : kCases) {
    const auto run = Print(c.args, c.lpt1);
    EXPECT_EQ(run.exit_code, 2) << c.lpt1;
    EXPECT_EQ(run.err, c.message) << c.lpt1;
    EXPECT_EQ(run.out, "") << c.lpt1;
  }
  // Only the refused cases name DRUCK, so its absence shows that they never opened the port.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DRUCK"));
}

// A printer that never takes the data is given up, with the limit shortened for the test.
TEST(BatchPrintout, APrinterThatTakesNothingIsGivenUp) {
  testing::TempDir dir;
  // The lengths matter: three days of weather fit into a pipe, so the program is left waiting for
  // the command to end, while two years of calendar can fill the pipe and stall the writing
  // itself.
  const std::vector<std::vector<std::string>> printouts = {
      {"wetter", "--tage", "3", "--jahreszeit", "1", "--drucken"},
      {"kalender", "--von", "1.1.1996", "--bis", "31.12.1997", "--drucken"}};
  for (const auto& args : printouts) {
    // The command would sleep for 100 seconds, but after 300 ms without progress the program must
    // give up with its own message.
    const auto run = Nimbo(args, {"NIMBO_LPT1=|sleep 100", "NIMBO_PRINTER_STALL_MS=300"});
    EXPECT_EQ(run.exit_code, 2) << args[0];
    EXPECT_EQ(run.err, "Der Drucker antwortet nicht.\n") << args[0];
    EXPECT_EQ(run.out, "") << args[0];
  }
}

}  // namespace
}  // namespace nimbo::shell
