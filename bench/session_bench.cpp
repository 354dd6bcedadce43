// The interactive program on a real terminal (a pseudo-terminal): the time from its start to its
// first complete frame (the goal: at most 30 ms), and the peak memory of a session that shows the
// main menu and ends with Alt-X, and of the calendar batch over 44 years (the goal: at most
// 8 MiB each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bench/child_process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::bench {
namespace {

// The banner's text, in the first frame.
constexpr std::string_view kBanner = "Knuffel 27";
constexpr std::string_view kMainMenu = "Hauptmenü";
constexpr double kMiB = 1024;

ChildSetup Session(const testing::TempDir& dir) {
  return {{NIMBO_BINARY},
          {"TERM=xterm-256color", "NIMBO_JETZT=15.3.2026 10:00", "NIMBO_SEED=1"},
          dir.path().string(),
          true};
}

// A directory with settings, so that the program does not ask for them.
void WriteSettings(const testing::TempDir& dir) { dir.Write("NIMBO.INI", "[Kalender]\r\n"); }

void BM_StartToFirstFrame(benchmark::State& state) {
  testing::TempDir dir;
  WriteSettings(dir);
  double total = 0;
  double worst = 0;
  for (auto _ : state) {
    ChildProcess nimbo(Session(dir));
    // The frame's bytes come in one go; 5 ms without any is well under the banner's steps.
    const double ms = nimbo.OutputRestsAfter(kBanner, 5, 5000);
    if (ms < 0) {
      state.SkipWithError("no first frame");
      return;
    }
    total += ms;
    worst = std::max(worst, ms);
  }
  state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst;
  state.counters["goal"] = 30;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// The peak memory of runs of the program, each driven by drive (which gives what failed, or
// nothing) before it ends.
void PeakMemory(benchmark::State& state, const ChildSetup& setup,
                const std::function<const char*(ChildProcess&)>& drive) {
  long peak = 0;
  for (auto _ : state) {
    ChildProcess nimbo(setup);
    const char* failed = drive(nimbo);
    if (failed == nullptr && nimbo.Wait(10000) != 0) failed = "the program did not end well";
    if (failed != nullptr) {
      state.SkipWithError(failed);
      return;
    }
    peak = std::max(peak, nimbo.PeakKib());
  }
  state.counters["peak_mib"] = static_cast<double>(peak) / kMiB;
  state.counters["goal"] = 8;
}

void BM_SessionPeakMemory(benchmark::State& state) {
  testing::TempDir dir;
  WriteSettings(dir);
  PeakMemory(state, Session(dir), [](ChildProcess& nimbo) -> const char* {
    // Esc closes the credits page once its window has opened.
    if (nimbo.OutputRestsAfter(kBanner, 200, 5000) < 0) return "no first frame";
    nimbo.Type("\x1b");
    if (!nimbo.WaitForOutput(kMainMenu, 5000)) return "no main menu";
    nimbo.Type("\x1bx");
    return nullptr;
  });
}
BENCHMARK(BM_SessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KalenderPeakMemory(benchmark::State& state) {
  testing::TempDir dir;
  PeakMemory(state,
             {{NIMBO_BINARY, "kalender", "--von", "1.1.1600", "--bis", "31.12.1643"},
              {},
              dir.path().string(),
              false},
             [](ChildProcess&) -> const char* { return nullptr; });
}
BENCHMARK(BM_KalenderPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nimbo::bench
