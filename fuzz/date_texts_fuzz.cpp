// Date texts of any bytes give dates in their documented ranges.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/dates.h"
#include "calendar/day_of_year.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const base::SplitDateResult d = base::SplitDate(text);
  // A year below 100 lies in the 1900s.
  if (d.day > 31 || d.month > 12 || d.year < 100 || d.year > 9999) std::abort();
  if (base::IsDate(text) && (d.day < 1 || d.month < 1)) std::abort();
  const int month_day = calendar::DatumAusText(text);
  // Two characters of day (255 at most as a byte, "-1") and thirteen months.
  if (month_day < 0 || month_day > 255 + 12 * 30) std::abort();
  if (month_day >= 1 && month_day <= 365 &&
      calendar::DatumAusText(calendar::DatumText(month_day)) != month_day) {
    std::abort();
  }
  const int novadi = calendar::NovadiAusText(text);
  if (novadi < 0 || novadi > 365) std::abort();
  if (novadi > 0 && calendar::NovadiAusText(calendar::NovadiText(novadi)) != novadi) std::abort();
  return 0;
}
