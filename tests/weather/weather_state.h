// The forecast's state made fresh for one test: a register (unless the test has one), the
// default settings, the period's dates and the day arrays; and a smaller heap for a while.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "tests/support/messages.h"
#include "weather/day_array.h"

namespace nimbo::testing {

class WeatherState {
 public:
  explicit WeatherState(std::uint16_t days = 90);
  WeatherState(const WeatherState&) = delete;
  WeatherState& operator=(const WeatherState&) = delete;
  ~WeatherState();

  weather::TZeitAry& days();

 private:
  std::optional<RegisterScope> scope_;
};

// A day b up to last whose situation may go up by one while day b + 1 then no longer fits; 0
// when there is none.
int DayThatPushesTheNext(weather::TZeitAry& days, int last);

// Only this many bytes free until the end of the scope.
class HeapLeft {
 public:
  explicit HeapLeft(std::size_t bytes);
  HeapLeft(const HeapLeft&) = delete;
  HeapLeft& operator=(const HeapLeft&) = delete;
  ~HeapLeft();
};

}  // namespace nimbo::testing
