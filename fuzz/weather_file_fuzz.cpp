// The weather file reader takes any bytes. A file that it reads, written again, gives back its
// 32 + 4N bytes, but for what the reader ignores (the marker, the high words of the dates) and
// the flags, which it reads as on or off; and every day of it has its list line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/memory_register.h"
#include "weather/day_array.h"
#include "weather/weather_file.h"
#include "weather/weather_texts.h"

namespace {

char Expected(std::string_view bytes, std::size_t i) {
  switch (i) {
    case 13:
      return '\1';
    case 17:
    case 18:
    case 21:
    case 22:
      return '\0';
    case 23:
    case 24:
    case 25:
      return bytes[i] != 0 ? '\1' : '\0';
    default:
      return bytes[i];
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo::weather;
  static const bool started = [] {
    nimbo::base::CreateSpeicherRegister();
    return true;
  }();
  (void)started;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const WeatherBytes read = ReadWeatherBytes(bytes);
  if (read.status != WeatherRead::kRead) return 0;
  TZeitAry* days = nimbo::base::Construct<TZeitAry>();
  if (days == nullptr || !days->ReadFrom(read.days)) std::abort();
  const std::string again = WeatherFileBytes(read.header, *days);
  const std::size_t length = 32 + 4 * static_cast<std::size_t>(days->Count());
  if (again.size() != length || bytes.size() < length) std::abort();
  for (std::size_t i = 0; i < length; ++i) {
    if (again[i] != Expected(bytes, i)) std::abort();
  }
  ListLayout layout;
  layout.datums_spalte = read.header.datums_spalte;
  layout.novadi = read.header.novadi;
  layout.start = read.header.start;
  layout.verbose = true;
  for (int day = 0; day <= days->Count(); ++day) {
    const std::uint8_t code = days->Jahreszeit(day);
    const std::size_t width = (code == kSee ? 65 : 68) + (layout.datums_spalte ? 6 : 0);
    if (WetterZeile(*days, day, code, layout).size() < width) std::abort();
  }
  days->Done();
  return 0;
}
