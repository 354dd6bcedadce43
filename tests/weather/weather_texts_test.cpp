/*
 * Checks the German texts for a day's weather, the list lines built from them, the column heads
 * and the descriptions of a period. The first two tests give codes straight to TagesTexte, while
 * the list test fills day arrays and changes a ListLayout step by step. Expected texts are written
 * in UTF-8 and results are converted before comparing, except where a text has plain letters only
 * or its width is measured.
 */
#include "weather/weather_texts.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "settings/settings.h"
#include "tests/weather/weather_state.h"

namespace nimbo::weather {
namespace {

std::string Utf8(std::string_view cp437) { return platform::Cp437ToUtf8(cp437); }

TEST(WeatherTexts, SituationBySeason) {
  struct Case {
    std::uint8_t code;
    int lage;
    const char* text;
  };
  // The rows stand at the edges of the ranges: in summer 10 is still clear and 11 is sultry. The
  // same number reads differently by season, so 7 is clear in winter and cloudy in spring.
  const Case cases[] = {
      {kFruehling, 7, "bewölkt, vereinzelt Schauer"},
      {kHerbst, 7, "bewölkt, vereinzelt Schauer"},
      {kWinter, 7, "Klar"},
      {kSommer, 7, "Sonnig und klar"},
      {kSommer, 10, "Sonnig und klar"},
      {kSommer, 11, "Schwül, dunstig"},
      {kSommer, 16, "Kurze Schauer"},
      {kSommer, 17, "Nieselregen"},
      {kSommer, 18, "Gewitter, heftige Schauer"},
      {kSommer, 20, "Gewitter/Wolkenbruch (2 h)"},
      {kHerbst, 6, "Klar"},
      {kFruehling, 12, "Leichter Morgennebel"},
      {kHerbst, 13, "Nebel"},
      {kFruehling, 17, "Nieselregen"},
      {kHerbst, 19, "Dauerregen"},
      {kFruehling, 20, "Gewitter/Wolkenbruch (3 h)"},
      {kWinter, 1, "Frostklar"},
      {kWinter, 14, "Einzelne Flocken"},
      {kWinter, 15, "Schneeschauer"},
      {kWinter, 20, "Starker Schneefall"},
      {kWueste, 16, "Sonnig und klar"},
      {kWueste, 17, "Leichte Bewölkung"},
      {kWueste, 19, "Starke Bewölkung"},
      {kWueste, 20, "Heftiger Gewitterregen"},
      {kSee, 1, "Nebel           50-100  m"},
      {kSee, 3, "Dunst          100-300  m "},
      {kSee, 6, "Starker Regen  1/2-  2 rm"},
      {kSee, 7, "Leichter Regen   2-  5 rm"},
      {kSee, 15, "Bewölkt          5- 15 rm"},
      {kSee, 16, "Klar, Sonne     15- 25 rm"},
      // Unset days, codes without rules and bytes that no forecast stores have no text.
      {kSommer, 0, ""},
      {kSommer, 21, ""},
      {kSee, -108, ""},
      {0, 5, ""},
      {7, 5, ""},
      {255, 20, ""},
  };
  for (const Case& c : cases) {
    // Wind and temperature stay at 1, as only the situation is compared here. The code is widened
    // to int for the message, since a uint8_t would be printed as a character.
    EXPECT_EQ(Utf8(TagesTexte(c.code, c.lage, 1, 1).lage), c.text) << int{c.code} << "/" << c.lage;
  }
}

TEST(WeatherTexts, WindAndThirdColumn) {
  struct Case {
    std::uint8_t code;
    int wind;
    int temperatur;
    const char* wind_text;
    const char* third;
  };
  // Land winds run from 0 to 8, but sea winds are read in wider ranges up to 20: 3 is a fresh
  // breeze in summer and a calm at sea. The desert has its own names for 7 and 8 and reads each
  // temperature as hotter, so 4 is already warm there. Values past the ends give empty texts.
  const Case cases[] = {
      {kSommer, 0, 0, "Windstill", "Empfindlich kalt"},
      {kHerbst, 1, 1, "Leichter Windzug", "Kalt"},
      {kWinter, 2, 2, "Leichte Brise", "Kühl"},
      {kFruehling, 3, 3, "Frische Brise", "Entsprechend"},
      {kSommer, 4, 5, "Steife Brise", "Entsprechend"},
      {kSommer, 5, 6, "Starker Wind", "Warm"},
      {kSommer, 6, 7, "Sturm", "Sehr warm"},
      {kSommer, 7, 8, "Schwerer Sturm", "Unnatürlich warm"},
      {kSommer, 8, 9, "Orkan", ""},
      {kSommer, 9, -1, "", ""},
      {kWueste, 6, 0, "Sturm", "Kühl"},
      {kWueste, 7, 2, "*Sandsturm 2W SP", "Angenehm"},
      {kWueste, 8, 4, "*Sandsturm mit Orkanböen W20 SP", "Warm"},
      {kWueste, 0, 7, "Windstill", "Heiß"},
      {kWueste, 1, 8, "Leichter Windzug", "Mörderisch heiß"},
      // At sea the third column is the direction, and without wind there is none.
      {kSee, 3, 2, "Flaute", ""},
      {kSee, 0, 2, "", ""},
      {kSee, 6, 1, "Leichter Wind  1-2", " W"},
      {kSee, 13, 3, "Leichter Wind  1-2", "SO"},
      {kSee, 14, 4, "Mäßiger Wind   3-5", " O"},
      {kSee, 19, 5, "Starker Wind   6-8", "NO"},
      {kSee, 20, 6, "Sturm          9..", "NW"},
      {kSee, 20, 7, "Sturm          9..", ""},
      {kSee, 21, 2, "", "SW"},
      // Codes without rules read the wind like the sea, and the temperature like the land.
      {0, 14, 3, "Mäßiger Wind   3-5", "Entsprechend"},
      {200, 5, 3, "Flaute", ""},
  };
  for (const Case& c : cases) {
    // The situation is fixed at 1, which plays no part in the two columns compared here.
    const DayTexts texts = TagesTexte(c.code, 1, c.wind, c.temperatur);
    EXPECT_EQ(Utf8(texts.wind), c.wind_text) << int{c.code} << "/" << c.wind;
    EXPECT_EQ(Utf8(texts.third), c.third) << int{c.code} << "/" << c.wind << "/" << c.temperatur;
  }
}

TEST(WeatherTexts, ListLines) {
  // Days count from 1, so an array of 100 days has a day 100, which fills all three places of the
  // number column.
  testing::WeatherState state(100);
  TZeitAry& days = state.days();
  const auto set = [&](int d, std::uint8_t code, int lage, int wind, int temp) {
    days.Jahreszeit(d) = code;
    days.Lage(d) = static_cast<std::int8_t>(lage);
    days.Wind(d) = static_cast<std::int8_t>(wind);
    days.Temperatur(d) = static_cast<std::int8_t>(temp);
  };
  set(100, kSommer, 1, 0, 4);
  set(1, kSee, 2, 3, 5);
  set(2, kWueste, 20, 8, 8);
  set(3, kHerbst, 0, 0, 0);
  ListLayout plain;
  EXPECT_EQ(Utf8(WetterZeile(days, 100, kSommer, plain)),
            "100 Sonnig und klar              Windstill          Entsprechend    ");
  EXPECT_EQ(Utf8(WetterZeile(days, 1, kSee, plain)),
            "  1 Dunst          100-300  m     Flaute                         ");
  // A wind text too long for its column is cut to 18 characters and a blank, so that the
  // temperature keeps its place.
  EXPECT_EQ(Utf8(WetterZeile(days, 2, kWueste, plain)),
            "  2 Heftiger Gewitterregen       *Sandsturm mit Ork Mörderisch heiß ");
  // Measured before the conversion, where each character is one byte; in UTF-8 an umlaut would
  // count twice. On land the columns add up to 4 + 29 + 19 + 16 = 68.
  EXPECT_EQ(WetterZeile(days, 100, kSommer, plain).size(), 68u);
  EXPECT_EQ(WetterZeile(days, 1, kSee, plain).size(), 65u);

  ListLayout dated;
  dated.datums_spalte = true;
  // Day d falls on start + d - 1. Day 1 is 360, the 30th of the twelfth month, day 2 is 361, the
  // first of the five days after it, and day 0 is 359.
  dated.start = 360;
  EXPECT_EQ(Utf8(WetterZeile(days, 2, kWueste, dated)).substr(0, 10), "  2  1NAM ");
  EXPECT_EQ(Utf8(WetterZeile(days, 1, kSee, dated)).substr(0, 10), "  1 30RAH ");
  // The date column adds six characters to both kinds of line: 68 + 6 and 65 + 6.
  EXPECT_EQ(WetterZeile(days, 2, kWueste, dated).size(), 74u);
  EXPECT_EQ(WetterZeile(days, 1, kSee, dated).size(), 71u);
  EXPECT_EQ(TagesDatum(dated, 0), "29RAH");
  dated.start = 1;
  EXPECT_EQ(TagesDatum(dated, 0), " 5NAM");  // the day before the first of the year
  dated.novadi = true;
  // With start 1 the list day and the day of the year are the same, so this is day 143.
  EXPECT_EQ(TagesDatum(dated, 143), "1T01G");

  // Under VERBOSE a day outside its calendar season is marked; the sea has no mark.
  ListLayout verbose;
  verbose.verbose = true;
  verbose.start = 1;
  // The mark takes the place of the blank right after the three digits of the number, so the line
  // does not grow.
  EXPECT_EQ(WetterZeile(days, 2, kWueste, verbose)[3], '*');
  EXPECT_EQ(WetterZeile(days, 100, kSommer, verbose)[3], '*');  // day 100 is a Herbst day
  // The season passed in decides, not the one stored for the day: day 3 is stored as kHerbst, yet
  // it is marked only when kHerbst is passed.
  EXPECT_EQ(WetterZeile(days, 3, kSommer, verbose)[3], ' ');
  EXPECT_EQ(WetterZeile(days, 3, kHerbst, verbose)[3], '*');
  EXPECT_EQ(WetterZeile(days, 1, kSee, verbose)[3], ' ');
  verbose.abstand_sommerbeginn = 45;
  // Day 100 still counts as Herbst with this distance, so it has no mark.
  EXPECT_EQ(WetterZeile(days, 100, kHerbst, verbose)[3], ' ');
}

TEST(WeatherTexts, HeadersAndDescriptions) {
  EXPECT_EQ(Utf8(WetterKopf(kSee, true)),
            "Nr Datum Lage             Sicht        Wind        Stärke     Richtung  ");
  EXPECT_EQ(Utf8(WetterKopf(kSee, false)),
            "Nr Lage             Sicht        Wind        Stärke     Richtung       ");
  EXPECT_EQ(WetterKopf(kSommer, true),
            "Nr Datum Lage                         Wind               Temperatur    ");
  EXPECT_EQ(WetterKopf(kWueste, false),
            "Nr Lage                         Wind               Temperatur          ");
  // A code without rules gets the head of the land seasons.
  EXPECT_EQ(WetterKopf(0, false), WetterKopf(kWinter, false));

  EXPECT_EQ(PeriodeSaison(90, kSommer), " 90 Tage im Sommer");
  // A single day takes the singular, Tag instead of Tage.
  EXPECT_EQ(PeriodeSaison(1, kSee), " 1 Tag auf See");
  EXPECT_EQ(Utf8(PeriodeSaison(999, kWueste)), " 999 Tage in der Wüste");
  EXPECT_EQ(Utf8(PeriodeSaison(2, kFruehling)), " 2 Tage im Frühling");
  // An unknown season still gives a whole phrase, so a file with an odd code can be described.
  EXPECT_EQ(Utf8(PeriodeSaison(2, 200)), " 2 Tage im Niederhöllen-Pandämonium");
  // The leading blank of a one-digit date is dropped inside the sentence.
  EXPECT_EQ(PeriodeDatum(1, " 1PRA", " 1PRA"), " 1 Tag von 1PRA bis 1PRA");
  EXPECT_EQ(PeriodeDatum(86, "30PER", "20PRA"), " 86 Tage von 30PER bis 20PRA");
}

}  // namespace
}  // namespace nimbo::weather
