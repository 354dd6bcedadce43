// Timing a whole run of a command, for the benchmarks that set a batch command beside another.
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>

#include <string>
#include <vector>

namespace nimbo::bench {

// Where a timed program writes its standard output: a fresh regular file (as "> datei" makes
// it), a pipe that the benchmark empties as it is filled (as "| less" reads it), or /dev/null.
enum class Output { kFile, kPipe, kNull };

// The seconds from the start of the program (searched in PATH, arguments after it) to its end,
// run directly, without a shell, with standard error thrown away; −1 when it could not be run or
// failed. A file output is removed before the clock starts, so that no run pays for cutting
// short the file of the one before.
double SecondsOfRun(const std::vector<std::string>& command, Output output,
                    const std::string& file = {});

// While it lives, the benchmark and the programs it starts stay on the processor it was on: on a
// shared machine the processors run at speeds of their own, and both sides of a ratio should see
// the same one.
class SameProcessor {
 public:
  SameProcessor();
  SameProcessor(const SameProcessor&) = delete;
  SameProcessor& operator=(const SameProcessor&) = delete;
  ~SameProcessor();

 private:
  cpu_set_t before_;
  bool pinned_ = false;
};

// The two sides of a ratio, timed by turns in the same run, so that both see the same machine.
// The ratio is the median of the turns' ratios: a burst of other work on a shared machine during
// one turn does not decide it. Beside it the mean milliseconds of each side, and their ratio.
class Turns {
 public:
  void Add(double first, double second) { turns_.push_back({first, second}); }
  void Report(benchmark::State& state, const std::string& first, const std::string& second,
              double goal) const;

 private:
  struct Turn {
    double first, second;
  };
  std::vector<Turn> turns_;
};

// The median of some figures, 0 for none.
double Median(std::vector<double> values);

}  // namespace nimbo::bench
