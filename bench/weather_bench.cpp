// The forecast's cost: 999 days rolled on land and in date mode, and the batch command of 999
// days beside "nimbo --help", which starts the same program and prints a page.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/dice.h"
#include "base/memory_register.h"
#include "bench/command_timing.h"
#include "config/settings/settings.h"
#include "weather/day_array.h"
#include "weather/forecast.h"

namespace nimbo::weather {
namespace {

void Roll(benchmark::State& state, const ForecastPeriod& period) {
  base::CreateSpeicherRegister();
  TZeitAry* days = TZeitAry::Init(999);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    days->SetDays(999);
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

using bench::SecondsOf;

// Both timed in turns in the same run, so that the ratio sees the same machine.
void Batch(benchmark::State& state, const std::string& format) {
  const std::string nimbo = NIMBO_BINARY;
  const std::string command =
      nimbo + " wetter --tage 999 --jahreszeit 1 --seed 1 --format " + format + " > /dev/null";
  double weather = 0;
  double help = 0;
  for (auto _ : state) {
    weather += SecondsOf(command);
    help += SecondsOf(nimbo + " --help > /dev/null");
  }
  state.counters["wetter_ms"] = weather * 1000 / static_cast<double>(state.iterations());
  state.counters["help_ms"] = help * 1000 / static_cast<double>(state.iterations());
  state.counters["ratio"] = weather / help;
}

void BM_WetterCommandText(benchmark::State& state) { Batch(state, "text"); }
void BM_WetterCommandJson(benchmark::State& state) { Batch(state, "json"); }
BENCHMARK(BM_WetterCommandText)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_WetterCommandJson)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace nimbo::weather
