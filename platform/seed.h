// Where the dice start: NIMBO_SEED fixes them (tests, and replaying a forecast), else the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbo::platform {

// A seed as a text gives it: decimal digits of a number below 2^64, nothing else.
[[nodiscard]] std::optional<std::uint64_t> ParseSeed(std::string_view text);

// The seed of NIMBO_SEED, nothing when it is not set.
std::optional<std::uint64_t> SeedSetting();

// The value of NIMBO_SEED when it is set but no seed, for the start-up message.
std::optional<std::string_view> BadSeedSetting();

// A seed from the time: different on every call.
std::uint64_t ClockSeed();

}  // namespace nimbo::platform
