/*
 * Checks that a saved weather loads back unchanged, and that a failing load or save leaves the
 * state or the old file as it was. Roll puts a period into the forecast's global state, StateBytes
 * gives the file that this state should make, and Snapshot adds the status and the footer hint for
 * comparing before and after. WeatherState resets those globals, so it has to stand before the
 * first Roll or date of a test.
 */
#include "weather/weather_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "calendar/date_object.h"
#include "platform/atomic_file.h"
#include "settings/settings.h"
#include "tests/support/save_faults.h"
#include "tests/support/temp_dir.h"
#include "tests/weather/weather_state.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

// A rolled weather in the state: tage days in a season, or dated from start.
void Roll(std::uint16_t tage, std::uint8_t season, bool dated, std::uint64_t seed) {
  // Days, season and date flags must be in place before the roll, which gets nothing but the dice
  // and takes its period from the state.
  EXPECT_TRUE(ZeitAry()->SetDays(tage));
  AktuelleJahreszeit() = season;
  DatumsModus = dated;
  DatumsSpalte = dated;
  base::Dice dice(seed);
  RollCurrentPeriod(dice);
  // The status is not in the file. A load sets it to 2 as well, so that a saved and a loaded
  // weather give the same Snapshot.
  WetterStatus = 2;
}

// The file that the state gives.
std::string StateBytes() {
  const WeatherHeader header{AktuelleJahreszeit(),
                             calendar::StartDatum()->HoleTag(),
                             calendar::EndDatum()->HoleTag(),
                             DatumsModus,
                             DatumsSpalte,
                             config::TheSettings().novadi_datumsformat};
  return WeatherFileBytes(header, *ZeitAry());
}

// All that a load may change, to see that a failed one changed nothing.
std::string Snapshot() {
  return StateBytes() + "|" + std::to_string(WetterStatus) + "|" + FooterHint;
}

TEST(WeatherFile, SavedAndLoadedByteForByte) {
  testing::TempDir dir;
  testing::WeatherState state;
  // Day 300 is the last of the tenth month of 30 days, 30PER, and 385 is 365 + 20, so 20PRA of the
  // next year. Both ends count: 385 - 300 + 1 = 86 days.
  calendar::StartDatum()->SetTagDirect(300);
  calendar::EndDatum()->SetTagDirect(385);
  config::TheSettings().novadi_datumsformat = true;
  Roll(86, kSommer, true, 4);
  ASSERT_TRUE(SaveWeatherFile("w.agw"));
  const std::string saved = dir.Read("w.agw");
  // The header takes 28 bytes, and each of the four arrays one byte per slot from slot 0 to the
  // last day: 28 + 4 * 87 = 376.
  ASSERT_EQ(saved.size(), 32u + 4 * 86);
  // Dates are stored low byte first in four bytes: 2C 01 is 300 and 81 01 is 385. The length 26 is
  // passed because the text holds zero bytes, where a plain literal would end.
  EXPECT_EQ(saved.substr(0, 26),
            std::string("\x0CNimbo Wetter\x01\x01\x2C\x01\0\0\x81\x01\0\0\x01\x01\x01", 26));
  const std::string before = Snapshot();

  // Days, season, date flags, start date, format and status now differ from the saved ones, so the
  // load has to bring each of them back.
  Roll(5, kSee, false, 9);
  calendar::StartDatum()->SetTagDirect(1);
  config::TheSettings().novadi_datumsformat = false;
  WetterStatus = 1;
  ASSERT_EQ(LoadWeatherFile("W.AGW"), WeatherRead::kRead);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WetterStatus, 2);
  EXPECT_EQ(FooterHint, " 86 Tage von 30PER bis 20PRA");  // the dates keep their kind
  ASSERT_TRUE(SaveWeatherFile("AGAIN.AGW"));
  EXPECT_EQ(dir.Read("AGAIN.AGW"), saved);

  Roll(90, kWinter, false, 1);
  ASSERT_TRUE(SaveWeatherFile("90.AGW"));
  EXPECT_EQ(dir.Read("90.AGW").size(), 392u);
  Roll(1, kWinter, false, 1);
  ASSERT_TRUE(SaveWeatherFile("1.AGW"));
  EXPECT_EQ(dir.Read("1.AGW").size(), 36u);
  EXPECT_EQ(FooterHint, " 1 Tag im Winter");
}

TEST(WeatherFile, AnyCodeLoadsAndATailIsIgnored) {
  testing::TempDir dir;
  testing::WeatherState state;
  // Season 200, start 5 and end 6 with high words, spalte 2, novadi 1, one day.
  const unsigned char bytes[] = {12,   'N',  'i',  'm',  'b',  'o',  ' ',  'W',  'e',
                                 't',  't',  'e',  'r',  7,    200,  5,    0,    0x12,
                                 0x34, 6,    0,    0x56, 0x78, 0,    2,    1,    1,
                                 0,    0xFF, 0x81, 0x7F, 0x02, 0x03, 0x04, 0xFF, 0x05};
  const std::string file(reinterpret_cast<const char*>(bytes), sizeof bytes);
  dir.Write("ODD.AGW", file + "and more");
  ASSERT_EQ(LoadWeatherFile("ODD.AGW"), WeatherRead::kRead);
  EXPECT_EQ(AktuelleJahreszeit(), 200);
  // Only the low 16 bits of a date count: the bytes 5, 0, 0x12, 0x34 give 5.
  EXPECT_EQ(calendar::StartDatum()->HoleTag(), 5);
  EXPECT_EQ(calendar::EndDatum()->HoleTag(), 6);
  EXPECT_FALSE(DatumsModus);
  // A flag byte other than 0 counts as set, here 2.
  EXPECT_TRUE(DatumsSpalte);
  EXPECT_TRUE(config::TheSettings().novadi_datumsformat);
  EXPECT_EQ(ZeitAry()->Count(), 1);
  // The arrays follow one another, each with slots 0 and 1: FF 81, 7F 02, 03 04, FF 05. Seasons
  // are read unsigned and temperatures signed, so the same FF is 255 here and -1 below.
  EXPECT_EQ(ZeitAry()->Jahreszeit(0), 0xFF);
  EXPECT_EQ(ZeitAry()->Jahreszeit(1), 0x81);
  EXPECT_EQ(ZeitAry()->Lage(0), 127);
  EXPECT_EQ(ZeitAry()->Lage(1), 2);
  EXPECT_EQ(ZeitAry()->Wind(1), 4);
  EXPECT_EQ(ZeitAry()->Temperatur(0), -1);
  EXPECT_EQ(ZeitAry()->Temperatur(1), 5);
}

TEST(WeatherFile, ABadFileLeavesTheWeatherAsItWas) {
  testing::TempDir dir;
  testing::WeatherState state;
  Roll(20, kHerbst, false, 3);
  ASSERT_TRUE(SaveWeatherFile("GOOD.AGW"));
  const std::string good = dir.Read("GOOD.AGW");
  Roll(5, kWueste, false, 5);  // fewer days than the good file has
  // The hint is part of the snapshot, so a failed load that put another period there would be
  // noticed.
  SetFooterHint(PeriodeBeschreibung());
  const std::string before = Snapshot();
  std::string wrong_length = good;
  wrong_length[0] = 11;
  std::string signature = good;
  signature[5] = 'w';
  struct Case {
    const char* name;
    std::string bytes;
    WeatherRead status;
    const char* message;
  };
  // The name takes 13 bytes with its length byte, so 12 bytes are broken, while a whole but
  // different name is no weather. 27 bytes lack the last one of the header, and the good file
  // without its last byte lacks the temperature of day 20.
  const Case cases[] = {
      {"SHORT.AGW", good.substr(0, 12), WeatherRead::kBroken, "Konnte das Wetter nicht laden!"},
      {"NAME.AGW", signature, WeatherRead::kNotWeather, "Diese Datei ist kein NIMBO-Wetter!"},
      {"LENGTH.AGW", wrong_length, WeatherRead::kNotWeather, "Diese Datei ist kein NIMBO-Wetter!"},
      {"HEAD.AGW", good.substr(0, 27), WeatherRead::kBroken, "Konnte das Wetter nicht laden!"},
      {"DAYS.AGW", good.substr(0, good.size() - 1), WeatherRead::kBroken,
       "Konnte das Wetter nicht laden!"},
      {"EMPTY.AGW", "", WeatherRead::kBroken, "Konnte das Wetter nicht laden!"},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, c.bytes);
    const WeatherRead read = LoadWeatherFile(c.name);
    EXPECT_EQ(read, c.status) << c.name;
    EXPECT_EQ(LoadMessage(read), c.message) << c.name;
    EXPECT_EQ(Snapshot(), before) << c.name;
  }
  EXPECT_EQ(LoadWeatherFile("MISSING.AGW"), WeatherRead::kUnopened);
  EXPECT_EQ(LoadMessage(WeatherRead::kUnopened), "Konnte das Wetter nicht laden!");
  std::filesystem::create_directory(dir.path() / "DIR.AGW");
  EXPECT_EQ(LoadWeatherFile("DIR.AGW"), WeatherRead::kUnopened);
  {
    // A good file without memory for its days.
    testing::MessageCapture messages;
    // The budget has to be back before the last load, which shows that the same file is read once
    // there is memory.
    testing::HeapLeft left(40);
    EXPECT_EQ(LoadWeatherFile("GOOD.AGW"), WeatherRead::kNoMemory);
  }
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(LoadWeatherFile("GOOD.AGW"), WeatherRead::kRead);
}

TEST(WeatherFile, AFailedSaveKeepsTheOldFile) {
  testing::TempDir dir;
  testing::WeatherState state;
  Roll(10, kSommer, false, 1);
  ASSERT_TRUE(SaveWeatherFile("W.AGW"));
  const std::string old = dir.Read("W.AGW");
  Roll(40, kWinter, false, 2);
  for (const testing::SaveFaultCase& c : testing::kSaveFaults) {
    platform::InjectSaveFault(c.step, c.error);
    EXPECT_FALSE(SaveWeatherFile("W.AGW")) << c.name;
    // Cleared in each round, so that the next case meets its own fault alone.
    platform::ClearSaveFaults();
    EXPECT_EQ(dir.Read("W.AGW"), old) << c.name;
  }
  EXPECT_FALSE(SaveWeatherFile("FEHLT/W.AGW"));
  // Only W.AGW may be there: a failed save leaves no second file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // Writes that take a few bytes at a time still give the whole file.
  platform::InjectShortWrites(7);
  EXPECT_TRUE(SaveWeatherFile("W.AGW"));
  platform::ClearSaveFaults();
  EXPECT_EQ(dir.Read("W.AGW"), StateBytes());
}

// The period that a file holds runs from its start for as many days as it has, whatever end
// date a period by season left behind; a file that is no weather keeps its name in the list.
TEST(WeatherFile, InformationLines) {
  testing::TempDir dir;
  testing::WeatherState state;
  calendar::StartDatum()->SetTagDirect(143);
  calendar::EndDatum()->SetTagDirect(365 + 2);
  Roll(225, kSommer, true, 1);
  ASSERT_TRUE(SaveWeatherFile("MONAT.AGW"));
  config::TheSettings().novadi_datumsformat = true;
  ASSERT_TRUE(SaveWeatherFile("NOVADI.AGW"));
  calendar::StartDatum()->SetTagDirect(12);
  calendar::EndDatum()->SetTagDirect(30);
  // The line for this file ends on day 12 + 22 - 1 = 33, which is 3RON, and not on the 30 still in
  // EndDatum.
  Roll(22, kSee, false, 2);
  ASSERT_TRUE(SaveWeatherFile("SEE.AGW"));
  config::TheSettings().novadi_datumsformat = false;
  ASSERT_TRUE(SaveWeatherFile("SEE2.AGW"));
  calendar::StartDatum()->SetTagDirect(355);
  // 355 + 20 - 1 = 374 runs into the next year: 374 - 365 = 9, so 9PRA.
  Roll(20, kWinter, false, 3);
  ASSERT_TRUE(SaveWeatherFile("WINTER.AGW"));
  dir.Write("KALENDER.AGW", "3\r\nNimbo Kalender\r\n");
  dir.Write("KURZ.AGW", "\x0CNimbo");
  dir.Write("HALB.AGW", dir.Read("MONAT.AGW").substr(0, 27));
  const std::string here = dir.path().string() + "/";
  struct Case {
    const char* name;
    const char* line;
  };
  // The date form comes from the flag in each file: the setting is false by now, yet NOVADI.AGW
  // and SEE.AGW show the other form. Files that end inside the name or the header show their size
  // instead of a period.
  const Case cases[] = {
      {"MONAT.AGW", "MONAT.AGW     23BOR bis  2PRA"},
      {"NOVADI.AGW", "NOVADI.AGW    1T01G bis 6T25G"},
      {"SEE.AGW", "SEE.AGW       7T26G bis 1T29G"},
      {"SEE2.AGW", "SEE2.AGW      12PRA bis  3RON"},
      {"WINTER.AGW", "WINTER.AGW    25RAH bis  9PRA"},
      {"KALENDER.AGW", "KALENDER.AGW  Kein NIMBO-Wetter!"},
      {"KURZ.AGW", "KURZ.AGW                 6 Byte"},
      {"HALB.AGW", "HALB.AGW                27 Byte"},
      {"WEG.AGW", "WEG.AGW       ???"},
  };
  for (const Case& c : cases) {
    const auto size = platform::FileSize(here + c.name);
    const platform::DirEntry entry{c.name, size.value_or(0), false};
    EXPECT_EQ(WetterDateiInfo(here, entry), c.line);
  }
}

}  // namespace
}  // namespace nimbo::weather
