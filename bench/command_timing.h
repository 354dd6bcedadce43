// Timing a whole run of a command, for the benchmarks that set a batch command beside another.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace nimbo::bench {

// The seconds that the command took through the shell; −1 when it failed.
inline double SecondsOf(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sides of a ratio, timed by turns in the same run, so that both see the same machine.
// The ratio is the median of the turns' ratios: a burst of other work on a shared machine during
// one turn does not decide it. Beside it the mean milliseconds of each side, and their ratio.
class Turns {
 public:
  void Add(double first, double second) { turns_.push_back({first, second}); }

  void Report(benchmark::State& state, const std::string& first, const std::string& second,
              double goal) const {
    if (turns_.empty()) return;
    double sum_first = 0;
    double sum_second = 0;
    std::vector<double> ratios;
    for (const auto& [a, b] : turns_) {
      sum_first += a;
      sum_second += b;
      ratios.push_back(a / b);
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const auto count = static_cast<double>(n);
    state.counters[first + "_ms"] = sum_first * 1000 / count;
    state.counters[second + "_ms"] = sum_second * 1000 / count;
    state.counters["mean_ratio"] = sum_first / sum_second;
    state.counters["ratio"] = n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    if (goal > 0) state.counters["goal"] = goal;
  }

 private:
  struct Turn {
    double first, second;
  };
  std::vector<Turn> turns_;
};

}  // namespace nimbo::bench
