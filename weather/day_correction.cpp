#include "weather/day_correction.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "config/settings/settings.h"
#include "weather/climate_tables.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

constexpr int kFixedNamenlos = 11;
constexpr int kFixed1Pra = 8;

struct Range {
  int lo, hi;
};

bool Land(std::uint8_t season) { return season >= kSommer && season <= kFruehling; }

// Sommer is the warmest season, Winter the coldest; Frühling counts as Herbst.
int Coldness(int season) {
  if (season == kSommer) return 1;
  if (season == kWinter) return 3;
  return 2;
}

std::uint16_t StartTag() {
  const calendar::TDatum* start = calendar::StartDatum();
  return start != nullptr ? start->HoleTag() : kStartdatumDefault;
}

int DayOfYear(int d) { return calendar::NormTag(StartTag() + d - 1); }

std::uint8_t SeasonOfDay(int d) {
  return calendar::JahreszeitVonTag(static_cast<std::uint16_t>(DayOfYear(d)));
}

std::optional<int> FixedLage(std::uint8_t season, int d) {
  if (!Land(season)) return std::nullopt;
  const config::Settings& s = config::TheSettings();
  const int doy = DayOfYear(d);
  if (doy > 360 && s.kontrolle_namenlose) return kFixedNamenlos;
  if (doy == 1 && s.kontrolle_1pra) return kFixed1Pra;
  return std::nullopt;
}

int TempShift(const TZeitAry& days, int d, std::uint8_t season) {
  const int now = days.Jahreszeit(d);
  if (now == season) return 0;
  const config::Settings& s = config::TheSettings();
  return Coldness(now) > Coldness(season) ? -s.jzue_abzug_kaelter : s.jzue_zuschlag_waermer;
}

std::string RangeOf(const Range& r) {
  return "[" + base::IntStr(r.lo) + ".." + base::IntStr(r.hi) + "]";
}

// The direction stays within one step of the day before's, around the compass.
std::string CorrectAtSea(TZeitAry& days, int d) {
  days.SetLage(d, days.Lage(d));
  days.SetWind(d, days.Wind(d));
  const int p = days.Temperatur(d - 1);
  const Range r{base::WrapI(static_cast<std::int16_t>(p - 1), 1, 6),
                base::WrapI(static_cast<std::int16_t>(p + 1), 1, 6)};
  days.SetTemp(d, base::LimitCyclic(base::WrapI(days.Temperatur(d), 1, 6), r.lo, r.hi));
  return base::IntStrW(d, 3, ' ') + " Lage " + ": " + base::IntStr(days.Lage(d)) + RangeOf(r);
}

Range BaseRange(int basis, int shift) {
  const auto limited = [shift](int v) {
    return base::LimitI(
        static_cast<std::int16_t>(base::LimitI(static_cast<std::int16_t>(v), 0, 8) + shift), 0, 8);
  };
  return {limited(basis + 1), limited(basis + 6)};
}

std::string CorrectOnLand(TZeitAry& days, int d, const DayRule& rule) {
  Range lage;
  if (rule.fixed_lage) {
    lage = {*rule.fixed_lage, *rule.fixed_lage};
  } else {
    const int before = days.Lage(d - 1);
    const int basis = rule.from_zero ? 0 : WrapLage(LageDrift(rule.drift_season, before) + before);
    lage = {WrapLage(basis + 1), WrapLage(basis + 6)};
  }
  days.SetLage(d, base::LimitCyclic(days.Lage(d), lage.lo, lage.hi));
  const Range wind = BaseRange(WindBasis(rule.base_season, days.Lage(d)), 0);
  days.SetWind(d, base::LimitI(days.Wind(d), static_cast<std::int16_t>(wind.lo),
                               static_cast<std::int16_t>(wind.hi)));
  const Range temp = BaseRange(TempBasis(rule.base_season, days.Lage(d)), rule.temp_shift);
  days.SetTemp(d, base::LimitI(days.Temperatur(d), static_cast<std::int16_t>(temp.lo),
                               static_cast<std::int16_t>(temp.hi)));
  return "  " +
         base::PadRight(" Lage : " + base::IntStr(days.Lage(d)) + " " + RangeOf(lage) + " ", 30,
                        ' ') +
         base::PadRight("Wind: " + base::IntStr(days.Wind(d)) + " " + RangeOf(wind) + " ", 19,
                        ' ') +
         base::PadRight("Temp.: " + base::IntStr(days.Temperatur(d)) + " " + RangeOf(temp), 16,
                        ' ');
}

}  // namespace

DayRule RuleOf(const TZeitAry& days, int d) {
  DayRule rule;
  if (!DatumsModus) {
    const std::uint8_t season = AktuelleJahreszeit();
    rule.sea = season == kSee;
    rule.base_season = season;
    // Day 0 has the period's season unless the period goes on from a stored day of another.
    rule.drift_season = d == 1 ? days.Jahreszeit(0) : season;
    rule.fixed_lage = FixedLage(season, d);
    return rule;
  }
  rule.base_season = SeasonOfDay(d);
  rule.drift_season = d > 1 ? SeasonOfDay(d - 1) : days.Jahreszeit(0);
  rule.from_zero = d == 1 && days.Jahreszeit(0) == kSee;
  rule.fixed_lage = FixedLage(rule.base_season, d);
  if (!rule.fixed_lage) rule.temp_shift = TempShift(days, d, rule.base_season);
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
