#include "weather/forecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "base/numbers.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "tests/weather/weather_state.h"
#include "weather/climate_tables.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

std::uint8_t CalendarSeason(int day) {
  return calendar::JahreszeitVonTag(static_cast<std::uint16_t>(calendar::NormTag(day)),
                                    config::TheSettings().abstand_sommerbeginn);
}

bool LandSeason(int season) { return season >= kSommer && season <= kFruehling; }

int Coldness(int season) { return season == kSommer ? 1 : season == kWinter ? 3 : 2; }

// Days from doy to the next change of the calendar season, and since the last one.
int DaysToNextSeason(int doy) {
  int j = 1;
  while (CalendarSeason(doy + j) == CalendarSeason(doy)) ++j;
  return j;
}
int DaysIntoSeason(int doy) {
  int j = 0;
  while (CalendarSeason(doy + 365 - j - 1) == CalendarSeason(doy)) ++j;
  return j;
}

// What is wrong with a rolled day 0, or the empty text.
std::string DayZeroViolation(const TZeitAry& days, const ForecastPeriod& period,
                             const config::Settings& s) {
  const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (days.Jahreszeit(0) != period.season) return "season";
  if (!in(days.Lage(0), 1, 20)) return "situation";
  if (period.season == kSee) {
    return in(days.Wind(0), 1, 20) && in(days.Temperatur(0), 1, 6) ? "" : "sea";
  }
  bool wind = false;
  for (int v = 1; v <= std::max<int>(s.tag0_wind_wx, 1); ++v) {
    wind = wind || days.Wind(0) == Clamp(v + s.tag0_wind_zuschlag, 0, 8);
  }
  if (!wind) return "wind";
  return days.Temperatur(0) == Clamp(s.tag0_temperatur, 0, 8) ? "" : "temperature";
}

// Checks every day of a rolled period against what its dice could give from the day before:
// the empty text, or what is wrong with which day.
std::string Violation(const TZeitAry& days, const ForecastPeriod& period, const config::Settings& s,
                      const std::optional<ContinuedDay>& continued) {
  std::ostringstream why;
  const auto fail = [&](int day, const char* what) {
    why << "day " << day << ": " << what << " (J " << int{days.Jahreszeit(day)} << ", L "
        << int{days.Lage(day)} << ", W " << int{days.Wind(day)} << ", T "
        << int{days.Temperatur(day)} << ")";
    return why.str();
  };
  const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  if (const auto& c = continued) {
    if (days.Jahreszeit(0) != c->season || days.Lage(0) != c->lage || days.Wind(0) != c->wind ||
        days.Temperatur(0) != c->temperatur) {
      return fail(0, "not the continued day");
    }
  } else if (const std::string why = DayZeroViolation(days, period, s); !why.empty()) {
    return fail(0, why.c_str());
  }
  bool forced_before = false;
  for (int k = 1; k <= days.Count(); ++k) {
    const int doy = calendar::NormTag(period.start + k - 1);
    const int calendar_season = CalendarSeason(doy);
    const int rules = period.datums_modus ? calendar_season : period.season;
    const int before = k == 1                ? days.Jahreszeit(0)
                       : period.datums_modus ? CalendarSeason(period.start + k - 2)
                                             : period.season;
    const int code = days.Jahreszeit(k);
    const int lage = days.Lage(k);
    const int wind = days.Wind(k);
    const int temp = days.Temperatur(k);
    const bool namenlos = doy > 360 && s.kontrolle_namenlose;
    const bool pra1 = doy == 1 && s.kontrolle_1pra;
    if (!period.datums_modus && code != period.season) return fail(k, "season of a season period");
    if (period.datums_modus && code != calendar_season) {
      if (namenlos || pra1) return fail(k, "fixed day shifted");
      const bool next = code == base::WrapL(calendar_season + 1, 1, 4) &&
                        DaysToNextSeason(doy) < s.jzue_einflussbereich;
      const bool last = code == base::WrapL(calendar_season - 1, 1, 4) &&
                        DaysIntoSeason(doy) < s.jzue_einflussbereich;
      if (!next && !last) return fail(k, "season no neighbour near its change");
    }
    if (rules == kSee) {
      const int prev = days.Temperatur(k - 1);
      if (!in(lage, 1, 20) || !in(wind, 1, 20)) return fail(k, "sea situation or wind");
      if (temp != Clamp(prev - 1, 1, 6) && temp != Clamp(prev, 1, 6) &&
          temp != Clamp(prev + 1, 1, 6)) {
        return fail(k, "sea direction");
      }
      forced_before = false;
      continue;
    }
    const bool forced = LandSeason(rules) && (namenlos || pra1);
    if (forced && lage != (namenlos ? 11 : 8)) return fail(k, "fixed situation");
    if (forced || forced_before) {
      // The rolled situation that the bases came from is not stored.
      if (!in(wind, 0, 8) || !in(temp, 0, 8)) return fail(k, "wind or temperature range");
      forced_before = forced;
      continue;
    }
    const int base = before == kSee ? 0 : days.Lage(k - 1) + LageDrift(before, days.Lage(k - 1));
    // The values each of the six faces of the day's die could give, as bits.
    unsigned lagen = 0, winde = 0, temps = 0;
    for (int v = 1; v <= 6; ++v) {
      lagen |= 1u << WrapLage(base + v);
      winde |= 1u << Clamp(WindBasis(rules, lage) + v, 0, 8);
      const int t = Clamp(TempBasis(rules, lage) + v, 0, 8);
      if (code == rules) {
        temps |= 1u << t;
      } else if (Coldness(code) > Coldness(rules)) {
        temps |= 1u << Clamp(t - s.jzue_abzug_kaelter, 0, 8);
      } else {
        temps |= 1u << Clamp(t + s.jzue_zuschlag_waermer, 0, 8);
      }
    }
    if (!in(lage, 1, 20) || (lagen >> lage & 1) == 0) return fail(k, "situation");
    if (!in(wind, 0, 8) || (winde >> wind & 1) == 0) return fail(k, "wind");
    if (!in(temp, 0, 8) || (temps >> temp & 1) == 0) return fail(k, "temperature");
    forced_before = false;
  }
  return "";
}

struct PropertyCase {
  const char* name;
  ForecastPeriod period;
  int days;  // for a dated period: the last day
  int shift;
  void (*tweak)(config::Settings&);
};

// Rolls a case over many seeds, checks every day, and counts the days that changed season.
int ShiftedDays(const PropertyCase& c, int seeds,
                const std::optional<ContinuedDay>& continued = std::nullopt) {
  testing::WeatherState state;
  config::Settings& settings = config::TheSettings();
  settings.abstand_sommerbeginn = static_cast<std::uint8_t>(c.shift);
  if (c.tweak != nullptr) c.tweak(settings);
  TZeitAry& days = state.days();
  const int tage = c.period.datums_modus ? c.days - c.period.start + 1 : c.days;
  int shifted = 0;
  for (int seed = 0; seed < seeds; ++seed) {
    EXPECT_TRUE(days.SetDays(static_cast<std::uint16_t>(tage)));
    base::Dice dice(static_cast<std::uint64_t>(seed));
    RollPeriod(days, c.period, settings, dice, {}, continued);
    const std::string why = Violation(days, c.period, settings, continued);
    if (!why.empty()) {
      ADD_FAILURE() << c.name << ", seed " << seed << ": " << why;
      return shifted;
    }
    for (int k = 1; k <= days.Count(); ++k) {
      shifted +=
          days.Jahreszeit(k) != CalendarSeason(c.period.start + k - 1) && c.period.datums_modus;
    }
  }
  return shifted;
}

TEST(RollPeriod, SeasonPeriodsStayWithinTheirDice) {
  // From 20 RAH, so that the Nameless Days and 1 PRA lie in every period.
  for (std::uint8_t season = kSommer; season <= kSee; ++season) {
    const PropertyCase c{"season", {season, false, 350}, 60, 0, nullptr};
    ShiftedDays(c, 1000);
  }
}

// Going on from a stored day keeps it as day 0 and rolls on from it by the dice: into its own
// season, another land season, and a period by dates.
TEST(RollPeriod, AContinuedPeriodRunsOnFromItsStoredDay) {
  for (std::uint8_t stored = kSommer; stored <= kSee; ++stored) {
    const bool sea = stored == kSee;
    for (std::int8_t lage = 1; lage <= 20; lage += 3) {
      const ContinuedDay day{stored, lage, static_cast<std::int8_t>(sea ? 20 - lage : lage % 9),
                             static_cast<std::int8_t>(sea ? 1 + lage % 6 : 8 - lage % 9)};
      const std::uint8_t other = sea ? kSee : kHerbst;
      for (const ForecastPeriod& period :
           {ForecastPeriod{stored, false, 340}, ForecastPeriod{other, false, 1},
            ForecastPeriod{other, !sea, 100}}) {
        const PropertyCase c{"continued", period, period.datums_modus ? 130 : 20, 0, nullptr};
        ShiftedDays(c, 100, day);
      }
    }
  }
}

TEST(RollPeriod, DatedPeriodsStayWithinTheirDiceAndSeasons) {
  const PropertyCase cases[] = {
      {"dated, shift 0", {kSommer, true, 300}, 365 + 120, 0, nullptr},
      {"dated, shift 45", {kSommer, true, 300}, 365 + 120, 45, nullptr},
      {"after a sea period", {kSee, true, 170}, 200, 0, nullptr},
  };
  for (const PropertyCase& c : cases) EXPECT_GT(ShiftedDays(c, 800), 0) << c.name;
}

TEST(RollPeriod, ExtremeSettingsStayWithinTheirDice) {
  const PropertyCase cases[] = {
      {"wide and strong",
       {kWinter, true, 1},
       365,
       0,
       [](config::Settings& s) {
         s.jzue_einflussbereich = 45;
         s.jzue_staerkefaktor = 10;
         s.jzue_zuschlag_waermer = 8;
         s.jzue_abzug_kaelter = 8;
         s.tag0_wind_wx = 0;
         s.tag0_wind_zuschlag = 8;
         s.tag0_temperatur = 0;
       }},
      // Beyond what the dialogs offer, as an edited NIMBO.INI may hold.
      {"out of range",
       {kFruehling, true, 200},
       365 + 30,
       45,
       [](config::Settings& s) {
         s.jzue_zuschlag_waermer = 200;
         s.jzue_abzug_kaelter = 200;
         s.tag0_wind_wx = 255;
         s.tag0_wind_zuschlag = -100;
         s.tag0_temperatur = 200;
         s.kontrolle_namenlose = false;
         s.kontrolle_1pra = false;
       }},
  };
  for (const PropertyCase& c : cases) EXPECT_GT(ShiftedDays(c, 500), 0) << c.name;
  // Without reach, or without strength (r × 1 never exceeds the reach), nothing shifts.
  const PropertyCase none[] = {
      {"no reach",
       {kSommer, true, 1},
       365,
       0,
       [](config::Settings& s) { s.jzue_einflussbereich = 0; }},
      {"no strength",
       {kSommer, true, 1},
       365,
       45,
       [](config::Settings& s) { s.jzue_staerkefaktor = 0; }},
  };
  for (const PropertyCase& c : none) EXPECT_EQ(ShiftedDays(c, 200), 0) << c.name;
}

// Shifts of one day of the year over many dated periods that cover it.
int ShiftsOf(int doy, int shift, int seeds) {
  testing::WeatherState state;
  config::TheSettings().abstand_sommerbeginn = static_cast<std::uint8_t>(shift);
  TZeitAry& days = state.days();
  const ForecastPeriod period{kSommer, true, static_cast<std::uint16_t>(doy - 5)};
  int shifted = 0;
  for (int seed = 0; seed < seeds; ++seed) {
    EXPECT_TRUE(days.SetDays(11));
    base::Dice dice(static_cast<std::uint64_t>(seed));
    RollPeriod(days, period, config::TheSettings(), dice);
    shifted += days.Jahreszeit(6) != CalendarSeason(doy);
  }
  return shifted;
}

TEST(RollPeriod, TheLastShiftedNamelessDayKeepsItsSeason) {
  // At shift 45 day 320 (20 ING) is the last day that counts as Sommer before its own start.
  EXPECT_EQ(ShiftsOf(320, 45, 400), 0);
  EXPECT_GT(ShiftsOf(325, 45, 400), 0);
}

TEST(RollPeriod, LateFruehlingMayTakeSommerEarly) {
  int total = 0;
  for (int doy = 340; doy <= 360; ++doy) {
    EXPECT_EQ(CalendarSeason(doy), kFruehling);
    total += ShiftsOf(doy, 0, 40);
  }
  EXPECT_GT(total, 0);
  EXPECT_GT(ShiftsOf(358, 0, 200), 100);  // 8 days before Sommer: 21 in 32
}

TEST(RollPeriod, DayZeroAtSeaTakesItsDirectionFromTheThirdW20) {
  testing::WeatherState state(1);
  // The direction of each face of the W20 after the situation's and the wind's.
  const int direction[21] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 5, 6, 6, 6};
  std::set<int> seen;
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    base::Dice twin(seed);
    const int lage = twin.W(20);
    const int wind = twin.W(20);
    const int face = twin.W(20);
    base::Dice dice(seed);
    RollPeriod(state.days(), {kSee, false, 1}, config::TheSettings(), dice);
    ASSERT_EQ(state.days().Lage(0), lage);
    ASSERT_EQ(state.days().Wind(0), wind);
    ASSERT_EQ(state.days().Temperatur(0), direction[face]) << "face " << face;
    seen.insert(face);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST(RollPeriod, FixedDaysAlsoInSeasonPeriods) {
  testing::WeatherState state(10);
  TZeitAry& days = state.days();
  const ForecastPeriod period{kWinter, false, 360};  // 30 RAH .. 9 PRA
  base::Dice dice(5);
  RollPeriod(days, period, config::TheSettings(), dice);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(days.Lage(k), 11) << k;
  EXPECT_EQ(days.Lage(7), 8);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(days.Jahreszeit(k), kWinter);
  // Not at sea and not in the desert.
  for (const std::uint8_t season : {kWueste, kSee}) {
    int fixed = 0;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      base::Dice other(seed);
      RollPeriod(days, {season, false, 360}, config::TheSettings(), other);
      fixed += days.Lage(7) == 8 && days.Lage(2) == 11;
    }
    EXPECT_LT(fixed, 20) << int{season};
  }
}

TEST(RollPeriod, OneDayAndTheDayZeroWindDie) {
  testing::WeatherState state(1);
  TZeitAry& days = state.days();
  config::Settings& s = config::TheSettings();
  s.tag0_wind_wx = 0;
  s.tag0_wind_zuschlag = -1;
  base::Dice dice(3);
  EXPECT_EQ(RollPeriod(days, {kHerbst, false, 100}, s, dice), kHerbst);
  EXPECT_EQ(days.Wind(0), 0);  // W0 is 1
  EXPECT_EQ(days.Temperatur(0), 4);
  EXPECT_GE(days.Lage(1), 1);
  // In date mode the current season is the last day's afterwards.
  EXPECT_TRUE(days.SetDays(3));
  base::Dice again(3);
  EXPECT_EQ(RollPeriod(days, {kSee, true, 89}, s, again), kHerbst);
}

TEST(RollPeriod, TheFixedDaysChangeOnlyTheirSituation) {
  // In a season period no day draws a die more or less for them, so the same seed gives the
  // same dice with and without the controls.
  testing::WeatherState state(40);
  TZeitAry& days = state.days();
  config::Settings& s = config::TheSettings();
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    s.kontrolle_namenlose = s.kontrolle_1pra = false;
    base::Dice free_dice(seed);
    RollPeriod(days, {kHerbst, false, 350}, s, free_dice);
    std::string free_block;
    days.WriteTo(free_block);
    s.kontrolle_namenlose = s.kontrolle_1pra = true;
    base::Dice fixed_dice(seed);
    RollPeriod(days, {kHerbst, false, 350}, s, fixed_dice);
    std::string fixed_block;
    days.WriteTo(fixed_block);
    // Days 12..16 are the Nameless Days, 17 is 1 PRA; their situations lie at 2 + 41 + day.
    for (int k = 12; k <= 17; ++k) {
      ASSERT_EQ(days.Lage(k), k < 17 ? 11 : 8);
      fixed_block[static_cast<std::size_t>(2 + 41 + k)] =
          free_block[static_cast<std::size_t>(2 + 41 + k)];
    }
    ASSERT_EQ(fixed_block, free_block) << "seed " << seed;
  }
}

// The days still hold the weather rolled before; a new one owes it nothing, also where day 1 goes
// on by its date from a day 0 at sea, which leaves it no base to start from.
TEST(RollPeriod, TheWeatherTheDaysHeldBeforeChangesNothing) {
  testing::WeatherState state(30);
  TZeitAry& days = state.days();
  const ForecastPeriod kPeriods[] = {
      {kSee, true, 300}, {kSee, false, 1}, {kHerbst, true, 355}, {kWueste, false, 100}};
  for (const ForecastPeriod& period : kPeriods) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      ASSERT_TRUE(days.SetDays(30));
      base::Dice fresh_dice(seed);
      RollPeriod(days, period, config::TheSettings(), fresh_dice);
      std::string fresh;
      days.WriteTo(fresh);
      base::Dice before(seed + 100);
      RollPeriod(days, {kSommer, false, 1}, config::TheSettings(), before);
      base::Dice again(seed);
      RollPeriod(days, period, config::TheSettings(), again);
      std::string rolled;
      days.WriteTo(rolled);
      ASSERT_EQ(rolled, fresh) << "season " << int{period.season}
                               << (period.datums_modus ? " dated" : "") << ", seed " << seed;
    }
  }
}

// The weather is the settings' and the seed's alone: what the program's own settings hold at the
// time, the season shift and the date choices among them, changes none of it.
TEST(RollPeriod, TheGlobalSettingsChangeNothing) {
  testing::WeatherState state(60);
  TZeitAry& days = state.days();
  config::Settings settings = config::DefaultSettings();
  settings.abstand_sommerbeginn = 45;
  // Across the border of Herbst, where the shift moves the seasons of the days.
  const ForecastPeriod period{kSommer, true, 60};
  const auto roll = [&] {
    ASSERT_TRUE(days.SetDays(60));
    base::Dice dice(11);
    RollPeriod(days, period, settings, dice);
  };
  config::TheSettings().abstand_sommerbeginn = 45;
  roll();
  std::string under_own;
  days.WriteTo(under_own);
  config::TheSettings().abstand_sommerbeginn = 0;
  config::TheSettings().umrechnung = 4;
  config::TheSettings().jahresrechnung = 3;
  roll();
  std::string under_other;
  days.WriteTo(under_other);
  EXPECT_EQ(under_other, under_own);
}

TEST(RollPeriod, ASeedGivesOneWeather) {
  testing::WeatherState state(16);
  TZeitAry& days = state.days();
  base::Dice dice(42);
  RollPeriod(days, {kSommer, false, 100}, config::TheSettings(), dice);
  // Situation/wind/temperature of days 0..16 as the dice of seed 42 fall.
  std::string rolled;
  for (int d = 0; d <= 16; ++d) {
    rolled += base::IntStr(days.Lage(d)) + "/" + base::IntStr(days.Wind(d)) + "/" +
              base::IntStr(days.Temperatur(d)) + " ";
  }
  EXPECT_EQ(
      rolled,
      "3/2/4 7/4/6 9/4/3 12/3/6 12/2/4 15/0/7 17/3/5 17/3/5 20/7/2 11/4/3 16/5/3 15/3/4 17/2/5 "
      "18/5/5 5/3/5 4/2/4 8/0/7 ");
  // And every die of a long dated period, through a fingerprint of its days.
  EXPECT_TRUE(days.SetDays(999));
  base::Dice long_dice(7);
  RollPeriod(days, {kSee, true, 200}, config::TheSettings(), long_dice);
  std::string block;
  days.WriteTo(block);
  std::uint64_t fingerprint = 0xcbf29ce484222325u;  // FNV-1a
  for (const char c : block)
    fingerprint = (fingerprint ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  EXPECT_EQ(fingerprint, 4245529948399406381u);
}

}  // namespace
}  // namespace nimbo::weather
