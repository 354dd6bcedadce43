// The calendar's cost: the lines of the 44 years from 1600 in both layouts, the batch command
// over that range beside cat of its own output (the goal: at most three times cat), and the
// real days of Aventurian dates.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/lists.h"
#include "base/memory_register.h"
#include "bench/command_timing.h"
#include "calendar/calendar_lines.h"
#include "calendar/reverse_date.h"
#include "calendar/ui/choice_lists.h"

namespace nimbo::calendar {
namespace {

void Lines(benchmark::State& state, bool two_columns) {
  base::CreateSpeicherRegister();
  if (!BaueAuswahllisten()) {
    state.SkipWithError("no pick lists");
    return;
  }
  JahresrechnungListe()->SetMark(1);
  for (auto _ : state) {
    base::THeapList* list = base::THeapList::Init(44 * 366);
    FillCalendar(*list, {1, 1, 1600}, {31, 12, 1643}, two_columns, false,
                 *GewaehlteJahresrechnung());
    state.counters["lines"] = list->Count();
    list->Done();
  }
  base::DestroySpeicherRegister();
}

void BM_CalendarLinesTwoColumns(benchmark::State& state) { Lines(state, true); }
void BM_CalendarLinesOneColumn(benchmark::State& state) { Lines(state, false); }
BENCHMARK(BM_CalendarLinesTwoColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarLinesOneColumn)->Unit(benchmark::kMillisecond);

// What nimbo datum does for an Aventurian date: learn the conversion, then look the day up.
void BM_ReverseDateLearnAndFind(benchmark::State& state) {
  for (auto _ : state) {
    const ReverseDate reverse(AufSonnenwende);
    benchmark::DoNotOptimize(reverse.Find({55, 180}));
  }
}
BENCHMARK(BM_ReverseDateLearnAndFind)->Unit(benchmark::kMicrosecond);

// The lookup alone, over every Aventurian day of the years 1 to 100 after Hal.
void BM_ReverseDateFind(benchmark::State& state) {
  const ReverseDate reverse(AufSonnenwende);
  for (auto _ : state) {
    for (int h = 1; h <= 100; ++h) {
      for (int doy = 1; doy <= 365; ++doy) benchmark::DoNotOptimize(reverse.Find({h, doy}));
    }
  }
  state.SetItemsProcessed(state.iterations() * 100 * 365);
}
BENCHMARK(BM_ReverseDateFind)->Unit(benchmark::kMillisecond);

using bench::SecondsOf;

// nimbo and cat timed by turns in the same run.
void Batch(benchmark::State& state, const std::string& layout) {
  const std::string command =
      std::string(NIMBO_BINARY) + " kalender --von 1.1.1600 --bis 31.12.1643 " + layout;
  const std::string saved = "/tmp/nimbo-bench-kalender-" + std::to_string(getpid()) + ".txt";
  std::system((command + " > " + saved + " 2>/dev/null").c_str());
  bench::Turns turns;
  for (auto _ : state) {
    const double nimbo = SecondsOf(command + " > /dev/null 2>&1");
    turns.Add(nimbo, SecondsOf("cat " + saved + " > /dev/null"));
  }
  std::remove(saved.c_str());
  turns.Report(state, "nimbo", "cat", 3);
}

void BM_KalenderCommandTwoColumns(benchmark::State& state) { Batch(state, "--zweispaltig"); }
void BM_KalenderCommandOneColumn(benchmark::State& state) { Batch(state, "--einspaltig"); }
BENCHMARK(BM_KalenderCommandTwoColumns)->Unit(benchmark::kMillisecond)->Iterations(31);
BENCHMARK(BM_KalenderCommandOneColumn)->Unit(benchmark::kMillisecond)->Iterations(31);

}  // namespace
}  // namespace nimbo::calendar
