// The DOS clock: local date and time, or a fixed moment named by NIMBO_JETZT.
#pragma once

#include <cstdint>
#include <optional>
#include <ratio>
#include <string_view>

#include "platform/civil_date.h"

namespace nimbo::platform {

// A day and the time of day.
struct DateTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// Now: the local time, or NIMBO_JETZT moved on by the ticks that have passed since the start,
// so that a fixed clock still runs where the program waits and stands still where it does not.
DateTime Now();

// The same moment in UTC, by the local time zone's rules (unchanged when they cannot tell).
DateTime UtcOf(const DateTime& local);

// Reads "T.M.JJJJ", "T.M.JJJJ hh:mm" or "T.M.JJJJ hh:mm:ss" (a real Gregorian day, year
// 1..9999); nothing for any other text.
[[nodiscard]] std::optional<DateTime> ParseMoment(std::string_view text);

// The value of NIMBO_JETZT when it is set but unreadable, for the start-up message.
std::optional<std::string_view> BadClockSetting();

// Fixes the clock to a moment from now on (tests), or back to NIMBO_JETZT / local time.
void FixClock(std::optional<DateTime> moment);

// The BIOS tick in ticks a second: the timer chip's input clock of 1193180 Hz (the PC's
// 14.31818 MHz crystal divided by 12) divided by 65536, the full count of its 16-bit counter.
using TickRate = std::ratio<1193180, 65536>;

// The BIOS tick count: about 18.2 ticks a second, advanced by every wait of the screen layer.
std::uint32_t TickCount();
void AdvanceTicks(std::uint32_t ticks);

}  // namespace nimbo::platform
