#include "weather/day_correction.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "settings/settings.h"
#include "weather/climate_tables.h"
#include "weather/day_rules.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

// A set of situations, bit v for situation v.
using Lagen = std::uint32_t;
constexpr Lagen Bit(int lage) { return Lagen{1} << lage; }
bool Holds(Lagen set, int lage) { return (set & Bit(lage)) != 0; }

std::uint16_t StartTag() {
  const calendar::TDatum* start = calendar::StartDatum();
  return start != nullptr ? start->HoleTag() : kStartdatumDefault;
}

int DayOfYear(int d) { return calendar::NormTag(StartTag() + d - 1); }

std::uint8_t SeasonOfDay(int d, const config::Settings& settings) {
  return calendar::JahreszeitVonTag(static_cast<std::uint16_t>(DayOfYear(d)),
                                    settings.abstand_sommerbeginn);
}

std::string RangeOf(const Span& r) {
  return "[" + base::IntStr(r.lo) + ".." + base::IntStr(r.hi) + "]";
}

std::string Shown(int value, const Span& r) { return base::IntStr(value) + " " + RangeOf(r); }

// The three fields' parts, each under its field; the last one is never cut.
std::string RangeLine(const std::string& lage, const std::string& wind, std::string third) {
  if (third.size() < 16) third.resize(16, ' ');
  return "  " + base::PadRight(" Lage : " + lage + " ", 30, ' ') +
         base::PadRight("Wind: " + wind + " ", 19, ' ') + third;
}

int RoundTheCompass(int direction) {
  return base::WrapL(direction, kSeaDirections.lo, kSeaDirections.hi);
}

// Situation and wind are any face of the W20; the direction lies within the turns of the day
// before's, around the compass.
std::string CorrectAtSea(TZeitAry& days, int d) {
  days.SetLage(d, days.Lage(d));
  days.SetWind(d, days.Wind(d));
  const int p = days.Temperatur(d - 1);
  const Span r{RoundTheCompass(p + kSeaTurns.lo), RoundTheCompass(p + kSeaTurns.hi)};
  days.SetTemp(d, base::LimitCyclic(RoundTheCompass(days.Temperatur(d)), r.lo, r.hi));
  const Span fresh = kFreshDie.Faces();
  return RangeLine(Shown(days.Lage(d), fresh), Shown(days.Wind(d), fresh),
                   "Richtung: " + Shown(days.Temperatur(d), r));
}

// The situations the dice may have given land day d: its base plus the land die. The base is the
// one the day before's situation leaves; after a fixed day, whose rolled situation is not kept,
// any that the rolled situations the fixed day may have had leave.
Lagen RolledLagen(const TZeitAry& days, int d, const DayRule& rule) {
  const DayRule before = d > 1 ? RuleOf(days, d - 1) : DayRule{};
  const Lagen from =
      before.fixed_lage ? RolledLagen(days, d - 1, before) : Bit(WrapLage(days.Lage(d - 1)));
  Lagen bases = 0;
  for (int v = 1; v <= 20; ++v) {
    if (Holds(from, v)) bases |= Bit(WrapLage(LageBase(rule.drift_season, v)));
  }
  const Span faces = kLandDie.Faces();
  Lagen rolled = 0;
  for (int b = 1; b <= 20; ++b) {
    for (int roll = faces.lo; roll <= faces.hi && Holds(bases, b); ++roll) {
      rolled |= Bit(WrapLage(b + roll));
    }
  }
  return rolled;
}

// The smallest cyclic interval that holds every situation of the set: the circle without the
// longest run of situations outside it.
Span CyclicHull(Lagen set) {
  int gap_from = 0, gap = 0;
  for (int v = 1; v <= 20; ++v) {
    if (Holds(set, v) || !Holds(set, WrapLage(v - 1))) continue;
    int length = 1;
    while (!Holds(set, WrapLage(v + length))) ++length;
    if (length > gap) {
      gap_from = v;
      gap = length;
    }
  }
  if (gap == 0) return {1, 20};
  return {WrapLage(gap_from + gap), WrapLage(gap_from - 1)};
}

// A range of the whole circle limits nothing, so that "+" on 20 gives 1 there too.
int LimitLage(int lage, const Span& r) {
  if (r.lo == 1 && r.hi == 20) return lage;
  return base::LimitCyclic(lage, r.lo, r.hi);
}

// A wind or temperature is its base under the day's situation plus the land die, limited to its
// scale, and then shifted with the day's season; over several situations, from the lowest to the
// highest.
Span BaseRange(int (*basis)(int, int), int season, Lagen lagen, int shift) {
  const auto limited = [shift](int v) { return kLandScale.Limit(kLandScale.Limit(v) + shift); };
  const Span faces = kLandDie.Faces();
  Span r{kLandScale.hi, kLandScale.lo};
  for (int v = 1; v <= 20; ++v) {
    if (!Holds(lagen, v)) continue;
    r.lo = std::min(r.lo, limited(basis(season, v) + faces.lo));
    r.hi = std::max(r.hi, limited(basis(season, v) + faces.hi));
  }
  return r;
}

std::string CorrectOnLand(TZeitAry& days, int d, const DayRule& rule) {
  const Lagen rolled = RolledLagen(days, d, rule);
  const Span lage = rule.fixed_lage ? Span{*rule.fixed_lage, *rule.fixed_lage} : CyclicHull(rolled);
  days.SetLage(d, LimitLage(days.Lage(d), lage));
  // A fixed day's wind and temperature came from the situation its die rolled, which the day
  // no longer holds.
  const Lagen bases = rule.fixed_lage ? rolled : Bit(days.Lage(d));
  const Span wind = BaseRange(WindBasis, rule.base_season, bases, 0);
  days.SetWind(d, wind.Limit(days.Wind(d)));
  const Span temp = BaseRange(TempBasis, rule.base_season, bases, rule.temp_shift);
  days.SetTemp(d, temp.Limit(days.Temperatur(d)));
  return RangeLine(Shown(days.Lage(d), lage), Shown(days.Wind(d), wind),
                   "Temp.: " + Shown(days.Temperatur(d), temp));
}

}  // namespace

DayRule RuleOf(const TZeitAry& days, int d) {
  const config::Settings& settings = config::TheSettings();
  DayRule rule;
  if (!DatumsModus) {
    const std::uint8_t season = AktuelleJahreszeit();
    rule.sea = SeaWeather(season);
    rule.base_season = season;
    // Day 0 has the period's season unless the period goes on from a stored day of another.
    rule.drift_season = d == 1 ? days.Jahreszeit(0) : season;
    rule.fixed_lage = FixedLage(season, DayOfYear(d), settings);
    return rule;
  }
  rule.base_season = SeasonOfDay(d, settings);
  rule.drift_season = d > 1 ? SeasonOfDay(d - 1, settings) : days.Jahreszeit(0);
  const int doy = DayOfYear(d);
  rule.fixed_lage = FixedLage(rule.base_season, doy, settings);
  if (!FixedWeatherDay(doy, settings)) {
    rule.temp_shift = TempShift(days.Jahreszeit(d), rule.base_season, settings);
  }
  return rule;
}

bool TagKorrigieren(TZeitAry& days, int d, std::string& text) {
  const int lage = days.Lage(d), wind = days.Wind(d), temp = days.Temperatur(d);
  const DayRule rule = RuleOf(days, d);
  text = rule.sea ? CorrectAtSea(days, d) : CorrectOnLand(days, d, rule);
  return days.Lage(d) != lage || days.Wind(d) != wind || days.Temperatur(d) != temp;
}

bool TagPruefen(TZeitAry& days, int d, std::string& text) {
  const std::int8_t lage = days.Lage(d), wind = days.Wind(d), temp = days.Temperatur(d);
  if (!TagKorrigieren(days, d, text)) return false;
  days.Lage(d) = lage;
  days.Wind(d) = wind;
  days.Temperatur(d) = temp;
  return true;
}

}  // namespace nimbo::weather
