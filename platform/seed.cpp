/*
 * Reads NIMBO_SEED once into a static setting that holds the parsed seed or the text that failed
 * to parse, not both; ClockSeed works without it.
 */
#include "platform/seed.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string>

namespace nimbo::platform {
namespace {

struct Setting {
  std::optional<std::uint64_t> seed;
  std::optional<std::string> bad;
};

const Setting& EnvironmentSetting() {
  static const Setting setting = [] {
    Setting s;
    const char* value = std::getenv("NIMBO_SEED");
    if (value == nullptr || *value == '\0') return s;
    s.seed = ParseSeed(value);
    if (!s.seed) s.bad = value;
    return s;
  }();
  return setting;
}

}  // namespace

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  // from_chars would take a sign or stop early; only plain digits are a seed.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  // 18446744073709551616, which is 2^64, consists of digits alone but overflows, and the error
  // code tells.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

std::optional<std::uint64_t> SeedSetting() { return EnvironmentSetting().seed; }

std::optional<std::string_view> BadSeedSetting() {
  const Setting& s = EnvironmentSetting();
  if (!s.bad) return std::nullopt;
  // The view points into the static setting, so it outlives the call.
  return std::string_view(*s.bad);
}

std::uint64_t ClockSeed() {
  // Two forecasts within one clock step must still differ.
  static std::uint64_t calls = 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The count rises before it is multiplied, so two calls at the same clock reading differ by the
  // constant, modulo 2^64.
  return static_cast<std::uint64_t>(std::chrono::nanoseconds(now).count()) +
         0x9e3779b97f4a7c15 * ++calls;
}

}  // namespace nimbo::platform
