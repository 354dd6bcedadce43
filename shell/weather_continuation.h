// A stored weather that a new period of the batch command goes on from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "weather/forecast.h"

namespace nimbo::shell {

struct Continuation {
  weather::ContinuedDay day;  // the stored last day, the new day 0
  bool dated = false;         // the stored period was entered by its dates
  std::uint8_t season = 0;    // its current season
  std::uint16_t next = 1;     // the day number of the day after its last
};

// Reads the weather file as `nimbo zeige` does, into the forecast's state, which the new period
// then replaces; the settings stay those of NIMBO.INI. Nothing after the message (exit_code 2)
// when it is refused.
[[nodiscard]] std::optional<Continuation> ReadContinuation(const std::string& path, int& exit_code);

}  // namespace nimbo::shell
