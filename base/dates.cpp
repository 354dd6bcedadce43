#include "base/dates.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "platform/clock.h"

namespace nimbo::base {
namespace {

// A part of a date text: its number in 32 bits, 0 when it is none or below 0.
std::int32_t PartValue(std::string_view text) {
  const std::int32_t value = NumberValue(text).value_or(0);
  return value < 0 ? 0 : value;
}

// The text before the first "." and at most max_rest characters after it. Without a "." there
// is nothing before it and the rest starts at the beginning.
std::string_view BeforeDot(std::string_view& s, std::size_t max_rest) {
  const std::size_t dot = s.find('.');
  const std::string_view part =
      dot == std::string_view::npos ? std::string_view() : s.substr(0, dot);
  s = s.substr(dot == std::string_view::npos ? 0 : dot + 1, max_rest);
  return part;
}

}  // namespace

std::string TodayText() { return TodayText(platform::Now()); }

std::string TodayText(const platform::DateTime& now) {
  return std::string(kWochentage[static_cast<std::size_t>(platform::Weekday(now.date))]) + " " +
         DateText(now.date);
}

std::string DateText(const platform::CivilDate& date) {
  return IntStr(date.day) + "." + IntStr(date.month) + "." + IntStr(date.year);
}

std::string TimeText() {
  const platform::DateTime now = platform::Now();
  return IntStrW(now.hour, 2, '0') + ":" + IntStrW(now.minute, 2, '0') + ":" +
         IntStrW(now.second, 2, '0');
}

platform::CivilDate SplitDate(std::string_view s) {
  const std::string text = Trim(s.substr(0, 80));
  std::string_view rest(text);
  platform::CivilDate date;
  date.day = MinL(PartValue(BeforeDot(rest, 8)), 31);
  date.month = MinL(PartValue(BeforeDot(rest, 4)), 12);
  date.year = MinL(PartValue(rest), 9999);
  if (date.year <= 99) date.year += 1900;
  return date;
}

bool IsDate(std::string_view s) { return platform::IsCivilDate(SplitDate(s)); }

}  // namespace nimbo::base
