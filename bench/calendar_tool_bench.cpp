// The calendar tool's cost: the 44 years from 1600 computed into the view and saved, in both
// layouts, with text lines and with the memory-saving elements, beside cat of the saved file (no
// goal: the save waits until the file is on the disk, which cat does not); and one page step of
// the memory-saving view, whose lines are made as they are shown (the goal: under a
// millisecond). One column fills the view's greatest number of lines after about 22 years, where
// the tool cuts the calendar too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/command_timing.h"
#include "calendar/calendar_file.h"
#include "calendar/calendar_lines.h"
#include "calendar_tool/calendar_view.h"
#include "platform/keys.h"
#include "tests/support/screen.h"
#include "tui/color.h"

namespace nimbo::calendar {
namespace {

constexpr RealDay kBegin{1600, 1, 1}, kEnd{1643, 12, 31};

void ComputeAndSave(benchmark::State& state, bool two_columns, bool memory_saving) {
  testing::HeadlessScreen screen;
  const std::string saved = "/tmp/nimbo-bench-tool-" + std::to_string(getpid()) + ".AGK";
  bench::Turns turns;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    TKalenderLister* view = TKalenderLister::Init(44 * 366, two_columns);
    FillCalendar(*view, kBegin, kEnd, two_columns, memory_saving, Datumsform{});
    const int failed = SaveCalendarFile(saved, {two_columns, "1.1.1600", "31.12.1643"}, *view);
    view->Done();
    const double nimbo =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (failed != 0) state.SkipWithError("the calendar was not saved");
    turns.Add(nimbo, bench::SecondsOfRun({"cat", saved}, bench::Output::kNull));
  }
  std::remove(saved.c_str());
  turns.Report(state, "nimbo", "cat", 0);
}

void BM_SaveTwoColumns(benchmark::State& state) { ComputeAndSave(state, true, false); }
void BM_SaveOneColumn(benchmark::State& state) { ComputeAndSave(state, false, false); }
void BM_SaveTwoColumnsMemorySaving(benchmark::State& state) { ComputeAndSave(state, true, true); }
void BM_SaveOneColumnMemorySaving(benchmark::State& state) { ComputeAndSave(state, false, true); }
BENCHMARK(BM_SaveTwoColumns)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SaveOneColumn)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SaveTwoColumnsMemorySaving)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SaveOneColumnMemorySaving)->Unit(benchmark::kMillisecond)->Iterations(15);

// PgDn through the view of the whole range, a run of page steps per iteration.
void BM_PageStepMemorySaving(benchmark::State& state) {
  constexpr int kSteps = 200;
  testing::HeadlessScreen screen;
  tui::TColor::Init(14, 1, false);
  TKalenderLister* view = TKalenderLister::Init(44 * 366, true);
  FillCalendar(*view, kBegin, kEnd, true, true, Datumsform{});
  view->Place(2, 3, 78, 23, "Kalender-Tool", false, false);
  for (auto _ : state) {
    for (int i = 0; i < kSteps; ++i) screen.Keys({platform::kPgDn});
    screen.Keys({platform::kEsc});
    tui::TKeyRec rec;
    tui::SetNormalEnds(rec, tui::Keys({tui::ascii::kEsc}));
    view->Choose(1, rec, 4);
  }
  view->Done();
  // Seconds per step, shown with its unit prefix ("11.4u" is 11.4 microseconds).
  state.counters["page_step"] = benchmark::Counter(
      kSteps * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageStepMemorySaving)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbo::calendar
