// The calendar file reader takes any bytes; a file it reads, written again, reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/strings.h"
#include "calendar/calendar_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo::calendar;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadCalendarBytes(bytes);
  if (!read) return 0;
  if (read->header.beginn.empty() || read->header.beginn.size() > 10 || read->header.ende.empty() ||
      read->header.ende.size() > 10) {
    std::abort();
  }
  std::string again;
  for (const std::string& line : KalenderKopf(read->header)) again += line + "\r\n";
  for (const std::string& line : read->lines) {
    if (line.size() > 255) std::abort();
    again += line + "\r\n";
  }
  // A day cut to ten characters may end in a blank, which the next reading trims.
  const auto reread = ReadCalendarBytes(again);
  if (!reread || reread->header.zwei_spalten != read->header.zwei_spalten ||
      reread->header.beginn != nimbo::base::Trim(read->header.beginn) ||
      reread->header.ende != nimbo::base::Trim(read->header.ende) || reread->lines != read->lines) {
    std::abort();
  }
  return 0;
}
