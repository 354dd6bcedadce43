/*
 * Supplies the program's date and time from one of three sources, tried in order: a moment set
 * through FixClock, one parsed once from the environment, and the system's local time. The first
 * two advance only with the shared tick counter, so they move just as far as AdvanceTicks pushes
 * them, while local time ignores the counter.
 */
#include "platform/clock.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace nimbo::platform {
namespace {

std::uint32_t ticks = 0;

// Takes up to max_digits digits off the front of text, then the end character; '\0' as end means
// the text must stop there. A digit too many is left in place and fails the end check: "123." with
// two digits stops at '3'. The limit also keeps value from overflowing.
bool ReadNumber(std::string_view& text, char end, int max_digits, int& value) {
  int digits = 0;
  value = 0;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9' && digits < max_digits) {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
    ++digits;
  }
  if (digits == 0) return false;
  if (end == '\0') return text.empty();
  if (text.empty() || text.front() != end) return false;
  text.remove_prefix(1);
  return true;
}

struct Setting {
  std::optional<DateTime> moment;
  // Holds its own copy of the rejected text, so the view from BadClockSetting stays valid.
  std::optional<std::string> bad;
};

// A fixed moment and the tick count at which it was fixed.
struct Fixed {
  DateTime moment;
  std::uint32_t at_tick = 0;
};

const Setting& EnvironmentSetting() {
  static const Setting setting = [] {
    Setting s;
    const char* value = std::getenv("NIMBO_JETZT");
    // An empty value counts as unset and is not reported as bad.
    if (value == nullptr || *value == '\0') return s;
    s.moment = ParseMoment(value);
    if (!s.moment) s.bad = value;
    return s;
  }();
  return setting;
}

std::optional<Fixed> fixed_by_test;

DateTime LocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / 10000000)};
}

// The fixed moment plus the ticks since it was fixed.
DateTime MovedOn(const DateTime& start, std::uint32_t at_tick) {
  // Widened before multiplying, since the product outgrows 32 bits. Always computed from the whole
  // tick difference, so rounding down never accumulates.
  const std::int64_t centis =
      static_cast<std::int64_t>(ticks - at_tick) * TickRate::den * 100 / TickRate::num;
  // Counted in hundredths since midnight, 8640000 to a day: 23:59:30 plus 1092 ticks (5997) gives
  // 8642997, which is the next day at 00:00:29.97.
  std::int64_t total = ((start.hour * 60 + start.minute) * 60 + start.second) * 100 + centis;
  DateTime t;
  t.date = CivilFromDays(DaysFromCivil(start.date) + total / 8640000);
  total %= 8640000;
  t.hundredths = static_cast<int>(total % 100);
  t.second = static_cast<int>(total / 100 % 60);
  t.minute = static_cast<int>(total / 6000 % 60);
  t.hour = static_cast<int>(total / 360000);
  return t;
}

}  // namespace

DateTime UtcOf(const DateTime& local) {
  tm t{};
  t.tm_year = local.date.year - 1900;
  t.tm_mon = local.date.month - 1;
  t.tm_mday = local.date.day;
  t.tm_hour = local.hour;
  t.tm_min = local.minute;
  t.tm_sec = local.second;
  t.tm_isdst = -1;  // the zone's own rule decides on summer time
  const time_t seconds = mktime(&t);
  tm utc{};
  // The hundredths are carried over by hand below, as tm holds whole seconds only.
  if (seconds == static_cast<time_t>(-1) || gmtime_r(&seconds, &utc) == nullptr) return local;
  return {{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday},
          utc.tm_hour,
          utc.tm_min,
          utc.tm_sec,
          local.hundredths};
}

std::optional<DateTime> ParseMoment(std::string_view text) {
  DateTime t;
  const std::size_t blank = text.find(' ');
  std::string_view date = text.substr(0, blank);
  if (!ReadNumber(date, '.', 2, t.date.day) || !ReadNumber(date, '.', 2, t.date.month) ||
      !ReadNumber(date, '\0', 4, t.date.year)) {
    return std::nullopt;
  }
  if (!IsCivilDate(t.date)) return std::nullopt;
  if (blank != std::string_view::npos) {
    std::string_view time = text.substr(blank + 1);
    // Two different colons mean seconds are given; with one colon or none both searches agree.
    const bool with_seconds = time.find(':') != time.rfind(':');
    if (!ReadNumber(time, ':', 2, t.hour) ||
        !ReadNumber(time, with_seconds ? ':' : '\0', 2, t.minute) ||
        (with_seconds && !ReadNumber(time, '\0', 2, t.second))) {
      return std::nullopt;
    }
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  }
  return t;
}

std::optional<std::string_view> BadClockSetting() {
  const Setting& s = EnvironmentSetting();
  if (!s.bad) return std::nullopt;
  return std::string_view(*s.bad);
}

void FixClock(std::optional<DateTime> moment) {
  fixed_by_test.reset();
  // Storing the current count makes the clock start exactly at the given moment, whatever ticks
  // have already passed.
  if (moment) fixed_by_test = Fixed{*moment, ticks};
}

DateTime Now() {
  if (fixed_by_test) return MovedOn(fixed_by_test->moment, fixed_by_test->at_tick);
  const Setting& s = EnvironmentSetting();
  if (s.moment) return MovedOn(*s.moment, 0);
  return LocalNow();
}

std::uint32_t TickCount() { return ticks; }

void AdvanceTicks(std::uint32_t n) { ticks += n; }

}  // namespace nimbo::platform
