#include "weather/day_array.h"

#include <algorithm>

#include "base/messages.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "weather/climate_tables.h"
#include "weather/day_rules.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

// One byte per day and array: the four arrays of n days.
constexpr std::size_t ArrayBytes(std::size_t n) { return 4 * (n + 1); }

std::int8_t Limited(int value, const Span& scale) {
  return static_cast<std::int8_t>(scale.Limit(value));
}

}  // namespace

TZeitAry* TZeitAry::Init(std::uint16_t tage) {
  TZeitAry* days = base::Construct<TZeitAry>();
  if (days == nullptr) return nullptr;
  if (!days->SetDays(tage)) {
    base::MessageProc("Kein Speicher für 999 Tage!"_cp);
    days->Done();
    return nullptr;
  }
  return days;
}

TZeitAry::~TZeitAry() {
  Release();
  if (ZeitAry() == this) SetZeitAry(nullptr);
}

void TZeitAry::Release() {
  platform::HeapGive(charged_);
  charged_ = 0;
  count_ = 0;
}

bool TZeitAry::SetDays(std::uint16_t tage) {
  Release();
  std::size_t n = tage;
  for (;;) {
    if (platform::HeapTake(ArrayBytes(n))) {
      charged_ = ArrayBytes(n);
      break;
    }
    // Below 0 days the count would wrap round to 65535.
    if (n == 0) break;
    // The budget is one block, so the next try can take what is left at once instead of
    // shrinking a day at a time.
    const std::size_t fit = static_cast<std::size_t>(platform::MaxAvail()) / 4;
    n = std::min(n - 1, fit > 0 ? fit - 1 : 0);
  }
  count_ = static_cast<std::uint16_t>(n);
  for (auto* array : {&lage_, &wind_, &temperatur_}) array->assign(n + 1, 0);
  jahreszeit_.assign(n + 1, 0);
  return n == tage;
}

void TZeitAry::SetLage(int day, int value) {
  if (Holds(day)) Lage(day) = static_cast<std::int8_t>(WrapLage(value));
}

void TZeitAry::SetWind(int day, int value) {
  if (!Holds(day)) return;
  const bool sea = SeaWeather(Jahreszeit(day));
  Wind(day) = sea ? Limited(value, kFreshDie.Faces()) : Limited(value, kLandScale);
}

void TZeitAry::SetTemp(int day, int value) {
  if (!Holds(day)) return;
  const bool sea = SeaWeather(Jahreszeit(day));
  Temperatur(day) = sea ? Limited(value, kSeaDirections) : Limited(value, kLandScale);
}

void TZeitAry::WriteTo(std::string& bytes) const {
  bytes.reserve(bytes.size() + DayBlockSize(count_));
  bytes += static_cast<char>(count_ & 0xFF);
  bytes += static_cast<char>(count_ >> 8);
  const auto append = [&](const auto& array) {
    for (const auto value : array) bytes += static_cast<char>(value);
  };
  append(jahreszeit_);
  append(lage_);
  append(wind_);
  append(temperatur_);
}

bool TZeitAry::ReadFrom(std::string_view block) {
  if (block.size() < 2) return false;
  const std::size_t n =
      static_cast<unsigned char>(block[0]) | static_cast<std::size_t>(block[1] & 0xFF) << 8;
  if (block.size() < DayBlockSize(n)) return false;
  // The old days give their memory to the new ones, and get it back when that is too little.
  platform::HeapGive(charged_);
  if (!platform::HeapTake(ArrayBytes(n))) {
    // The old days' bytes were given back a moment ago: taking them again cannot fail.
    static_cast<void>(platform::HeapTake(charged_));
    return false;
  }
  charged_ = ArrayBytes(n);
  count_ = static_cast<std::uint16_t>(n);
  const auto part = [&](std::size_t index) { return block.substr(2 + index * (n + 1), n + 1); };
  jahreszeit_.assign(part(0).begin(), part(0).end());
  lage_.assign(part(1).begin(), part(1).end());
  wind_.assign(part(2).begin(), part(2).end());
  temperatur_.assign(part(3).begin(), part(3).end());
  return true;
}

}  // namespace nimbo::weather
