// The period that the options of `nimbo wetter` name, checked whole before anything is set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/batch_options.h"
#include "shell/weather_continuation.h"

namespace nimbo::shell {

struct PeriodArguments {
  bool dated = false;
  int tage = 0;
  std::uint8_t season = 0;
  int start = 0;  // the settings' "Startdatum"; 0 keeps it
  int end = 0;
};

// A day of the year by its number 1..365 or a date text of either form ("12PRA", "3T07G"),
// taken only as written: a day that its month or its Rhel has. Nothing for any other text.
[[nodiscard]] std::optional<int> DayArgument(const std::string& text);

// --tage and --jahreszeit (with --beginn), or --von and --bis; nothing after the message.
[[nodiscard]] std::optional<PeriodArguments> PeriodOf(const BatchArgs& args, int& exit_code);

// The period that goes on from a stored weather: it begins the day after the stored one unless
// --beginn or --von says otherwise; --jahreszeit makes it a season period, --bis one by dates,
// and --tage alone one like the stored one (by dates, each day in the season of its date, or in
// the stored season). A period at sea after one on land, or the reverse, is refused.
[[nodiscard]] std::optional<PeriodArguments> ContinuedPeriodOf(const BatchArgs& args,
                                                               const Continuation& from,
                                                               int& exit_code);

}  // namespace nimbo::shell
