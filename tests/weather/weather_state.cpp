/*
 * Gives each test a fresh forecast state and takes it away again, since the forecast keeps its
 * settings, flags, dates and day arrays in globals. The constructor and the destructor of
 * WeatherState share one reset, so nothing set by a test reaches the next.
 */
#include "tests/weather/weather_state.h"

#include <gtest/gtest.h>

#include "base/memory_register.h"
#include "calendar/date_object.h"
#include "platform/heap.h"
#include "settings/settings.h"
#include "weather/day_correction.h"
#include "weather/forecast_state.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/weather_file_dialogs.h"

namespace nimbo::testing {
namespace {

void ResetForecastState() {
  config::ResetSettings();
  weather::WetterStatus = 0;
  weather::DatumsModus = false;
  weather::DatumsSpalte = false;
  weather::WetterGeaendert = false;
  weather::WetterDatei.clear();
  weather::FooterHint = std::string(weather::kStartHint);
  weather::FixForecastSeed(std::nullopt);
  weather::RelabelWeatherEntry = nullptr;
  weather::ShowWeatherView = nullptr;
}

}  // namespace

WeatherState::WeatherState(std::uint16_t days) {
  // The register comes first, before the dates and arrays are made. One that the test already has
  // is kept.
  if (base::SpeicherRegister() == nullptr) scope_.emplace();
  ResetForecastState();
  weather::RegisterWeatherFileLines();
  EXPECT_TRUE(calendar::RecreateDates(false));
  calendar::StartDatum()->SetTagDirect(weather::kStartdatumDefault);
  calendar::EndDatum()->SetTagDirect(weather::kEndDatumDefault);
  EXPECT_TRUE(weather::MakeZeitAry(days));
}

// The reset runs while scope_ still holds the register, as members are destroyed after this body.
WeatherState::~WeatherState() { ResetForecastState(); }

weather::TZeitAry& WeatherState::days() { return *weather::ZeitAry(); }

// Tries each day from 3 on: raises its situation, lets the correction settle it, and asks whether
// the next day now fails the check. A raise that the correction takes back does not count, and the
// old situation is restored either way.
int DayThatPushesTheNext(weather::TZeitAry& days, int last) {
  std::string text;
  for (int b = 3; b <= last && b < days.Count(); ++b) {
    const std::int8_t lage = days.Lage(b);
    ++days.Lage(b);
    weather::TagKorrigieren(days, b, text);
    const bool pushes = days.Lage(b) != lage && weather::TagPruefen(days, b + 1, text);
    days.Lage(b) = lage;
    if (pushes) return b;
  }
  return 0;
}

HeapLeft::HeapLeft(std::size_t bytes) { platform::SetHeapBudget(platform::HeapInUse() + bytes); }

// Sets the full 64 MiB, not the budget from before, so an inner HeapLeft also ends the limit of an
// outer one.
HeapLeft::~HeapLeft() { platform::SetHeapBudget(64u << 20); }

}  // namespace nimbo::testing
