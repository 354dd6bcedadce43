#include "shell/period_arguments.h"

#include <string>
#include <string_view>
#include <utility>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "platform/cp437.h"
#include "weather/day_array.h"
#include "weather/period_rules.h"

namespace nimbo::shell {
namespace {

// A season by its number or its word in any letter case, umlauts written or spelt out.
std::optional<std::uint8_t> SeasonArgument(const std::string& text) {
  if (const auto number = ChoiceValue(text, 6)) return static_cast<std::uint8_t>(*number);
  const std::pair<std::string_view, std::uint8_t> words[] = {
      {"SOMMER", weather::kSommer},          {"HERBST", weather::kHerbst},
      {"WINTER", weather::kWinter},          {"FRUEHLING", weather::kFruehling},
      {"FRÜHLING"_cpv, weather::kFruehling}, {"WUESTE", weather::kWueste},
      {"WÜSTE"_cpv, weather::kWueste},       {"SEE", weather::kSee},
  };
  const std::string upper = base::UpStr(text);
  for (const auto& [word, season] : words) {
    if (upper == word) return season;
  }
  return std::nullopt;
}

// The number of one or two digits at the front of text, taken off it.
std::optional<int> LeadingNumber(std::string_view& text) {
  std::size_t digits = 0;
  int value = 0;
  while (digits < 2 && digits < text.size() && base::IsDigit(text[digits])) {
    value = value * 10 + (text[digits++] - '0');
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

// "12PRA", "5NAM": a day that the month has (the Nameless Days are five), then its code.
std::optional<int> MonthCodeDay(std::string_view text) {
  const auto day = LeadingNumber(text);
  const int month = text.size() == 3 ? calendar::MonatAusKuerzel(text) : 0;
  const int days = month == 13 ? 5 : 30;
  if (!day || month == 0 || *day < 1 || *day > days) return std::nullopt;
  return (month - 1) * 30 + *day;
}

// "3T07G", day 1..9 of week 1..40, or "2RHEL", the closing day of Rhel 1..5.
std::optional<int> NovadiDay(std::string_view text) {
  if (text.size() == 5 && text.substr(1) == "RHEL" && text[0] >= '1' && text[0] <= '5') {
    return calendar::NovadiAusText(text);
  }
  if (text.size() < 4 || text[0] < '1' || text[0] > '9' || text[1] != 'T' || text.back() != 'G') {
    return std::nullopt;
  }
  std::string_view week = text.substr(2, text.size() - 3);
  const auto number = LeadingNumber(week);
  if (!number || !week.empty() || *number < 1 || *number > 40) return std::nullopt;
  return calendar::NovadiAusText(text);
}

// The days that --beginn, --von and --bis name; false after the message.
bool NamedDays(const BatchArgs& args, PeriodArguments& period, int& exit_code) {
  for (const auto& [option, target] :
       {std::pair{"--beginn", &period.start}, std::pair{"--von", &period.start},
        std::pair{"--bis", &period.end}}) {
    const auto value = args.Value(option);
    if (!value) continue;
    const auto day = DayArgument(*value);
    if (!day) {
      exit_code = BatchError("Kein gültiger Tag: "_cp + *value);
      return false;
    }
    *target = *day;
  }
  return true;
}

bool TageOf(const BatchArgs& args, int most, PeriodArguments& period, int& exit_code) {
  const auto tage = ChoiceValue(*args.Value("--tage"), most);
  if (!tage) {
    exit_code = BatchError("--tage erwartet 1 bis " + std::to_string(most) + ".");
    return false;
  }
  period.tage = *tage;
  return true;
}

bool SeasonOf(const BatchArgs& args, PeriodArguments& period, int& exit_code) {
  const auto season = SeasonArgument(*args.Value("--jahreszeit"));
  if (!season) {
    exit_code = BatchError("Unbekannte Jahreszeit: " + *args.Value("--jahreszeit"));
    return false;
  }
  period.season = *season;
  return true;
}

bool OneOf(const BatchArgs& args, std::initializer_list<const char*> options) {
  for (const char* option : options) {
    if (args.Value(option)) return true;
  }
  return false;
}

// Land and sea numbers mean different things: a weather goes on only where it was.
bool SameKind(const PeriodArguments& period, const Continuation& from, int& exit_code) {
  const bool sea = !period.dated && period.season == weather::kSee;
  const bool was_sea = from.day.season == weather::kSee;
  if (sea == was_sea) return true;
  exit_code = BatchError(was_sea ? "Ein Wetter auf See läßt sich nicht an Land fortsetzen."_cp
                                 : "Ein Wetter an Land läßt sich nicht auf See fortsetzen."_cp);
  return false;
}

// The kind of the continued period; false after the message when the options contradict.
bool ContinuedKind(const BatchArgs& args, const Continuation& from, PeriodArguments& period,
                   int& exit_code) {
  const bool seasonal = args.Value("--jahreszeit").has_value();
  const bool dated = args.Value("--bis").has_value();
  if ((seasonal && (dated || args.Value("--von") || !args.Value("--tage"))) ||
      (dated && args.Value("--tage")) || (!seasonal && !dated && !args.Value("--tage"))) {
    exit_code = BatchError(
        "Bitte mit --fortsetzen --tage (und --jahreszeit) oder --bis (und --von) angeben.");
    return false;
  }
  period.dated = dated || (!seasonal && from.dated);
  period.season = from.season;
  return !seasonal || SeasonOf(args, period, exit_code);
}

}  // namespace

// The readers of the dialogs fold what they are given into the year ("35PRA" is 5RON there): a
// script that names a day that does not exist is told so instead.
std::optional<int> DayArgument(const std::string& text) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    return ChoiceValue(text, calendar::kDaysPerYear);
  }
  const std::string upper = base::UpStr(base::Trim(text));
  if (const auto day = MonthCodeDay(upper)) return day;
  return NovadiDay(upper);
}

std::optional<PeriodArguments> PeriodOf(const BatchArgs& args, int& exit_code) {
  const bool seasonal = OneOf(args, {"--tage", "--jahreszeit", "--beginn"});
  const bool dated = OneOf(args, {"--von", "--bis"});
  if (seasonal == dated || (seasonal && (!args.Value("--tage") || !args.Value("--jahreszeit"))) ||
      (dated && (!args.Value("--von") || !args.Value("--bis")))) {
    exit_code = BatchError("Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.");
    return std::nullopt;
  }
  PeriodArguments period;
  period.dated = dated;
  if (!NamedDays(args, period, exit_code)) return std::nullopt;
  if (dated) return period;
  if (!TageOf(args, weather::kMaxTage, period, exit_code) || !SeasonOf(args, period, exit_code)) {
    return std::nullopt;
  }
  return period;
}

std::optional<PeriodArguments> ContinuedPeriodOf(const BatchArgs& args, const Continuation& from,
                                                 int& exit_code) {
  PeriodArguments period;
  if (!ContinuedKind(args, from, period, exit_code) || !NamedDays(args, period, exit_code) ||
      !SameKind(period, from, exit_code)) {
    return std::nullopt;
  }
  if (period.start == 0) period.start = from.next;
  if (!args.Value("--tage")) return period;
  // Days by their dates reach a year at most.
  if (!TageOf(args, period.dated ? calendar::kDaysPerYear : weather::kMaxTage, period, exit_code)) {
    return std::nullopt;
  }
  if (period.dated) period.end = calendar::NormTag(period.start + period.tage - 1);
  return period;
}

}  // namespace nimbo::shell
