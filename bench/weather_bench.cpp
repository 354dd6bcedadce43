// The forecast's cost: 999 days rolled on land and in date mode, the view's lines and a follow-up
// correction through 999 days, and the batch command of 999 days beside "nimbo --help", which
// starts the same program and prints a page (the goals: at most twice that for the list, 1.5
// times for JSON).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/dice.h"
#include "base/memory_register.h"
#include "bench/command_timing.h"
#include "calendar/date_object.h"
#include "settings/settings.h"
#include "weather/day_array.h"
#include "weather/day_correction.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/ui/weather_view.h"
#include "weather/weather_texts.h"

namespace nimbo::weather {
namespace {

void Roll(benchmark::State& state, const ForecastPeriod& period) {
  base::CreateSpeicherRegister();
  TZeitAry* days = TZeitAry::Init(999);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    if (!days->SetDays(999)) {
      state.SkipWithError("no memory for the days");
      break;
    }
    base::Dice dice(seed++);
    benchmark::DoNotOptimize(RollPeriod(*days, period, config::TheSettings(), dice));
  }
  state.counters["days_per_s"] = benchmark::Counter(999.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
  base::DestroySpeicherRegister();
}

void BM_Forecast999Sommer(benchmark::State& state) { Roll(state, {kSommer, false, 1}); }
void BM_Forecast999Dated(benchmark::State& state) { Roll(state, {kSommer, true, 300}); }
void BM_Forecast999See(benchmark::State& state) { Roll(state, {kSee, false, 1}); }
BENCHMARK(BM_Forecast999Sommer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Forecast999Dated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Forecast999See)->Unit(benchmark::kMicrosecond);

// The weather view's lines of 999 days, as the view builds them before it shows them.
void BM_WeatherView999Lines(benchmark::State& state) {
  base::CreateSpeicherRegister();
  SetZeitAry(TZeitAry::Init(999));
  base::Dice dice(1);
  RollPeriod(*ZeitAry(), {kSommer, false, 1}, config::TheSettings(), dice);
  const ListLayout layout = CurrentLayout();
  for (auto _ : state) {
    TWetterLister* view = TWetterLister::Init(999);
    for (int d = 1; d <= 999; ++d) {
      if (!view->InitElement(WetterZeile(*ZeitAry(), d, ZeitAry()->Jahreszeit(d), layout))) {
        state.SkipWithError("no memory for the lines");
        break;
      }
    }
    view->Done();
  }
  base::DestroySpeicherRegister();
}
BENCHMARK(BM_WeatherView999Lines)->Unit(benchmark::kMicrosecond);

// A follow-up correction that reaches through all 999 days: every day moved into its range after
// the day before, in a rolled land weather given by dates.
void BM_FollowUpCorrection999(benchmark::State& state) {
  base::CreateSpeicherRegister();
  if (!calendar::RecreateDates(false)) {
    state.SkipWithError("no dates");
    return;
  }
  calendar::StartDatum()->SetTagDirect(1);
  TZeitAry* days = TZeitAry::Init(999);
  SetZeitAry(days);
  DatumsModus = true;
  base::Dice dice(1);
  RollPeriod(*days, {kSommer, true, 1}, config::TheSettings(), dice);
  std::string text;
  for (auto _ : state) {
    ++days->Lage(1);
    for (int d = 1; d <= 999; ++d) benchmark::DoNotOptimize(TagKorrigieren(*days, d, text));
  }
  base::DestroySpeicherRegister();
}
BENCHMARK(BM_FollowUpCorrection999)->Unit(benchmark::kMicrosecond);

// Both timed by turns in the same run, their output thrown away.
void Batch(benchmark::State& state, const std::string& format, double goal) {
  const std::vector<std::string> weather = {NIMBO_BINARY,   "wetter", "--tage", "999",
                                            "--jahreszeit", "1",      "--seed", "1",
                                            "--format",     format};
  const std::vector<std::string> help = {NIMBO_BINARY, "--help"};
  const bench::SameProcessor same_processor;
  bench::Turns turns;
  for (auto _ : state) {
    const double rolled = bench::SecondsOfRun(weather, bench::Output::kNull);
    turns.Add(rolled, bench::SecondsOfRun(help, bench::Output::kNull));
  }
  turns.Report(state, "wetter", "help", goal);
}

void BM_WetterCommandText(benchmark::State& state) { Batch(state, "text", 2); }
void BM_WetterCommandJson(benchmark::State& state) { Batch(state, "json", 1.5); }
BENCHMARK(BM_WetterCommandText)->Unit(benchmark::kMillisecond)->Iterations(121);
BENCHMARK(BM_WetterCommandJson)->Unit(benchmark::kMillisecond)->Iterations(121);

}  // namespace
}  // namespace nimbo::weather
