#include "weather/forecast.h"

#include <array>
#include <cstdlib>

#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "platform/seed.h"
#include "weather/climate_tables.h"
#include "weather/day_rules.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {

namespace {

// The direction of day 0 at sea from a W20: westerly winds are the most frequent.
constexpr std::array<std::uint8_t, kFreshDie.sides> kRichtungVonW20 = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 5, 6, 6, 6};

// The die whose value lies nearer the day before; the second one on a tie.
int Nearer(int t, int a, int b) { return std::abs(t - a) < std::abs(t - b) ? a : b; }

class Roller {
 public:
  Roller(TZeitAry& days, const config::Settings& settings, base::Dice& dice, const DayHook& hook,
         std::uint8_t season)
      : days_(days), settings_(settings), dice_(dice), hook_(hook), season_(season) {}

  std::uint8_t Run(const ForecastPeriod& period, const std::optional<ContinuedDay>& continued) {
    const int n = days_.Count();
    for (int d = 0; d <= n; ++d) days_.Jahreszeit(d) = season_;
    if (continued) {
      GoOnFrom(*continued);
    } else {
      DayZero();
    }
    for (int i = 1; i <= n; ++i) Day(i, period);
    return season_;
  }

 private:
  void DayZero() {
    days_.SetLage(0, kFreshDie.Roll(dice_));
    if (SeaWeather(season_)) {
      days_.SetWind(0, kFreshDie.Roll(dice_));
      const int roll = kFreshDie.Roll(dice_);
      days_.SetTemp(0, kRichtungVonW20[static_cast<std::size_t>(roll - 1)]);
      // A period by dates goes on from it on land.
      LeaveBase(0, LageBase(season_, days_.Lage(0)));
      return;
    }
    DayStep(0);
    const int roll = dice_.W(settings_.tag0_wind_wx);
    days_.SetWind(0, roll + settings_.tag0_wind_zuschlag);
    days_.SetTemp(0, settings_.tag0_temperatur);
  }

  // Day 1 starts from the stored day as it would have had the forecast run on: from the base
  // that its situation leaves in the season its weather runs on in. Day 0 holds that season, as a
  // rolled day 0 holds the one it was rolled in, so that the editor finds the same base.
  void GoOnFrom(const ContinuedDay& day) {
    days_.Jahreszeit(0) = day.season;
    days_.Lage(0) = day.lage;
    days_.Wind(0) = day.wind;
    days_.Temperatur(0) = day.temperatur;
    LeaveBase(0, LageBase(day.season, day.lage));
  }

  // The base of the next day's situation, stored into it; the last day has none to leave it to.
  void LeaveBase(int d, int base) {
    if (d < days_.Count()) days_.Lage(d + 1) = static_cast<std::int8_t>(base);
  }

  // The base of the next day's situation, and this day's wind and temperature bases.
  void DayStep(int d) {
    const int lage = days_.Lage(d);
    const int next = LageBase(season_, lage);
    if (hook_.step) hook_.step(season_, lage, next - lage);
    LeaveBase(d, next);
    days_.Wind(d) = static_cast<std::int8_t>(WindBasis(season_, lage));
    days_.Temperatur(d) = static_cast<std::int8_t>(TempBasis(season_, lage));
  }

  void Day(int i, const ForecastPeriod& period) {
    if (hook_.begun) hook_.begun(i);
    const int doy = calendar::NormTag(period.start + i - 1);
    if (period.datums_modus) {
      days_.Jahreszeit(i) = calendar::JahreszeitVonTag(static_cast<std::uint16_t>(doy), Shift());
      season_ = days_.Jahreszeit(i);
    }
    if (SeaWeather(season_)) {
      SeaDay(i);
    } else {
      LandDay(i, doy);
    }
    if (period.datums_modus && !FixedWeatherDay(doy, settings_)) SeasonShift(i, doy);
    if (hook_.done) hook_.done(days_, i);
  }

  // At sea the situation and the wind are rolled afresh, and the direction turns from the day
  // before's.
  void SeaDay(int i) {
    days_.SetLage(i, kFreshDie.Roll(dice_));
    days_.Wind(i) = static_cast<std::int8_t>(kFreshDie.Roll(dice_));
    const int turn = SeaTurn(kTurnDie.Roll(dice_));
    days_.SetTemp(i, days_.Temperatur(i - 1) + turn);
  }

  // On land each value is its base plus the land die.
  void LandDay(int i, int doy) {
    const int roll = kLandDie.Roll(dice_);
    days_.SetLage(i, days_.Lage(i) + roll);
    DayStep(i);
    // The fixed weather comes after the step: the next day starts from the rolled situation.
    if (const auto fixed = FixedLage(season_, doy, settings_)) {
      days_.Lage(i) = static_cast<std::int8_t>(*fixed);
    }
    // Of two rolls the one nearer the day before's value, so that wind and temperature change
    // gradually.
    const int wind_a = kLandDie.Roll(dice_);
    const int wind_b = kLandDie.Roll(dice_);
    days_.SetWind(i, days_.Wind(i) + Nearer(days_.Wind(i - 1), wind_a, wind_b));
    const int temp_a = kLandDie.Roll(dice_);
    const int temp_b = kLandDie.Roll(dice_);
    days_.SetTemp(i, days_.Temperatur(i) + Nearer(days_.Temperatur(i - 1), temp_a, temp_b));
  }

  // Near a change of season a day may take the weather of the season next to it: the next one
  // early, or the last one late.
  void SeasonShift(int i, int doy) {
    const int s = calendar::JahreszeitVonTag(static_cast<std::uint16_t>(doy), Shift());
    const int b1 = calendar::JahreszeitBeginn(s, Shift()) - 1;
    int b2 = calendar::JahreszeitBeginn(s + 1, Shift());
    int day = doy;
    if (b1 > day) {
      day += calendar::kDaysPerYear;
      b2 += calendar::kDaysPerYear;
    }
    // Also a season that ends with the year has its successor in the next one.
    if (b2 < day) b2 += calendar::kDaysPerYear;
    const int x = day - Nearer(day, b1, b2);
    const int reach = settings_.jzue_einflussbereich;
    // x = 0 is a day that counts as the end of the season before its own (the last shifted
    // Nameless Day): it is no neighbour of either change.
    if (x == 0 || std::abs(x) >= reach) return;
    const std::uint64_t r = dice_.Random(static_cast<std::uint64_t>(reach - std::abs(x)));
    int shift = static_cast<std::uint64_t>(reach) < r * (settings_.jzue_staerkefaktor + 1u) ? 1 : 0;
    if (x > 0) shift = -shift;
    const int now = SeasonAfter(days_.Jahreszeit(i), shift);
    days_.Jahreszeit(i) = static_cast<std::uint8_t>(now);
    if (now != s) days_.SetTemp(i, days_.Temperatur(i) + TempShift(now, s, settings_));
  }

  TZeitAry& days_;
  // The season shift that the days' seasons are read with.
  int Shift() const { return settings_.abstand_sommerbeginn; }

  const config::Settings& settings_;
  base::Dice& dice_;
  const DayHook& hook_;
  std::uint8_t season_;
};

}  // namespace

std::uint8_t RollPeriod(TZeitAry& days, const ForecastPeriod& period,
                        const config::Settings& settings, base::Dice& dice, const DayHook& hook,
                        const std::optional<ContinuedDay>& continued) {
  return Roller(days, settings, dice, hook, period.season).Run(period, continued);
}

void RollCurrentPeriod(base::Dice& dice, const DayHook& hook,
                       std::optional<ContinuedDay> continued) {
  TZeitAry* days = ZeitAry();
  if (days == nullptr) return;
  const calendar::TDatum* start = calendar::StartDatum();
  const ForecastPeriod period{AktuelleJahreszeit(), DatumsModus,
                              start != nullptr ? start->HoleTag() : kStartdatumDefault};
  AktuelleJahreszeit() = RollPeriod(*days, period, config::TheSettings(), dice, hook, continued);
  SetFooterHint(PeriodeBeschreibung());
}

std::uint64_t ForecastSeed(std::optional<std::uint64_t> given) {
  if (given) return *given;
  if (const auto setting = platform::SeedSetting()) return *setting;
  return platform::ClockSeed();
}

}  // namespace nimbo::weather
