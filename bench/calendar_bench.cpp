// The calendar's cost: the lines of 44 years in both layouts made as text (the goal: at most
// 100 ns a line), the same lines as the elements of a list, and the batch command over the 44
// years from 1600 beside cat of its own output, with both outputs to a fresh regular file (the
// goal: at most twice cat) and to a pipe, and the real days of Aventurian dates. In one column
// the list's size cuts the command's calendar after about 22 years.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "base/lists.h"
#include "base/memory_register.h"
#include "bench/command_timing.h"
#include "calendar/calendar_lines.h"
#include "calendar/reverse_date.h"

namespace nimbo::calendar {
namespace {

// The 44 years from 1600 are all in the double-time era, two Aventurian dates a day; those from
// 1980 cross into July 1996 and have the real moon.
RealDay Begin(const benchmark::State& state) {
  return {.year = static_cast<int>(state.range(0)), .month = 1, .day = 1};
}
RealDay End(const benchmark::State& state) {
  return {.year = static_cast<int>(state.range(0)) + 43, .month = 12, .day = 31};
}

// Each pass timed on its own; the median pass decides, so that a burst of other work on a shared
// machine does not.
void Lines(benchmark::State& state, bool two_columns) {
  base::CreateSpeicherRegister();
  std::size_t lines = 0;
  const std::function<void(std::string_view)> put = [&lines](std::string_view text) {
    for (const char c : text) lines += c == '\n' ? 1 : 0;
  };
  PutCalendar(Begin(state), End(state), two_columns, Datumsform{}, SIZE_MAX, put);
  const std::function<void(std::string_view)> keep = [](std::string_view text) {
    benchmark::DoNotOptimize(text.data());
  };
  std::vector<double> passes;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    PutCalendar(Begin(state), End(state), two_columns, Datumsform{}, SIZE_MAX, keep);
    passes.push_back(
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["ns_per_line"] = bench::Median(passes) / static_cast<double>(lines);
  state.counters["goal"] = 100;
  base::DestroySpeicherRegister();
}

void BM_CalendarLinesTwoColumns(benchmark::State& state) { Lines(state, true); }
void BM_CalendarLinesOneColumn(benchmark::State& state) { Lines(state, false); }
BENCHMARK(BM_CalendarLinesTwoColumns)->Arg(1600)->Arg(1980)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarLinesOneColumn)->Arg(1600)->Arg(1980)->Unit(benchmark::kMillisecond);

// The lines as the list of the calendar view holds them, an element each.
void List(benchmark::State& state, bool two_columns) {
  base::CreateSpeicherRegister();
  for (auto _ : state) {
    base::THeapList* list = base::THeapList::Init(44 * 366);
    FillCalendar(*list, Begin(state), End(state), two_columns, false, Datumsform{});
    state.counters["lines"] = list->Count();
    list->Done();
  }
  base::DestroySpeicherRegister();
}

void BM_CalendarListTwoColumns(benchmark::State& state) { List(state, true); }
void BM_CalendarListOneColumn(benchmark::State& state) { List(state, false); }
BENCHMARK(BM_CalendarListTwoColumns)->Arg(1600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarListOneColumn)->Arg(1600)->Unit(benchmark::kMillisecond);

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

// nimbo and cat of its output timed by turns in the same run, each to an output of its own.
void Batch(benchmark::State& state, const std::string& layout, bench::Output output, double goal) {
  const std::string stem = "/tmp/nimbo-bench-kalender-" + std::to_string(getpid());
  const std::string saved = stem + ".txt";
  const std::vector<std::string> nimbo = {NIMBO_BINARY, "kalender",   "--von", "1.1.1600",
                                          "--bis",      "31.12.1643", layout};
  const std::vector<std::string> cat = {"cat", saved};
  if (bench::SecondsOfRun(nimbo, bench::Output::kFile, saved) < 0) {
    state.SkipWithError("the calendar was not made");
    return;
  }
  const bench::SameProcessor same_processor;
  bench::Turns turns;
  for (auto _ : state) {
    const double made = bench::SecondsOfRun(nimbo, output, stem + ".nimbo");
    turns.Add(made, bench::SecondsOfRun(cat, output, stem + ".cat"));
  }
  for (const char* end : {".txt", ".nimbo", ".cat"}) unlink((stem + end).c_str());
  turns.Report(state, "nimbo", "cat", goal);
}

void BM_KalenderTwoColumnsToFile(benchmark::State& state) {
  Batch(state, "--zweispaltig", bench::Output::kFile, 2);
}
void BM_KalenderOneColumnToFile(benchmark::State& state) {
  Batch(state, "--einspaltig", bench::Output::kFile, 2);
}
void BM_KalenderTwoColumnsToPipe(benchmark::State& state) {
  Batch(state, "--zweispaltig", bench::Output::kPipe, 0);
}
void BM_KalenderOneColumnToPipe(benchmark::State& state) {
  Batch(state, "--einspaltig", bench::Output::kPipe, 0);
}
BENCHMARK(BM_KalenderTwoColumnsToFile)->Unit(benchmark::kMillisecond)->Iterations(121);
BENCHMARK(BM_KalenderOneColumnToFile)->Unit(benchmark::kMillisecond)->Iterations(121);
BENCHMARK(BM_KalenderTwoColumnsToPipe)->Unit(benchmark::kMillisecond)->Iterations(121);
BENCHMARK(BM_KalenderOneColumnToPipe)->Unit(benchmark::kMillisecond)->Iterations(121);

}  // namespace
}  // namespace nimbo::calendar
