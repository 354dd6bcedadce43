#include "calendar/aventurian_date.h"

#include <array>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/day_of_year.h"

namespace nimbo::calendar {
namespace {

// A year of more digits lies far beyond the calendar, and the number stays an int.
constexpr std::size_t kMostYearDigits = 9;

struct YearSuffix {
  std::string_view text;  // in upper case
  YearForm form;
  bool before;  // a year before the epoch, written with its number above 0
};

// The longer of two suffixes that begin alike first.
constexpr std::array<YearSuffix, 7> kSuffixes{{
    {"NBF", YearForm::kBosparansFall, false},
    {"VBF", YearForm::kBosparansFall, true},
    {"BF", YearForm::kBosparansFall, false},
    {"VHO", YearForm::kHoras, true},
    {"HO", YearForm::kHoras, false},
    {"NH", YearForm::kHal, false},
    {"VH", YearForm::kHal, true},
}};

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// One to most digits at the front, taken off the text.
std::optional<int> TakeNumber(std::string_view& text, std::size_t most) {
  std::size_t digits = 0;
  int value = 0;
  while (digits < most && digits < text.size() && base::IsDigit(text[digits])) {
    value = value * 10 + (text[digits++] - '0');
  }
  if (digits == 0 || (digits < text.size() && base::IsDigit(text[digits]))) return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

// "2PRA", "30.HES", "5NAM": a day that its month has.
std::optional<int> TakeDayOfYear(std::string_view& text) {
  const auto day = TakeNumber(text, 2);
  if (!day) return std::nullopt;
  if (!text.empty() && text.front() == '.') text.remove_prefix(1);
  SkipBlanks(text);
  const int month = text.size() >= 3 ? MonatAusKuerzel(text.substr(0, 3)) : 0;
  if (month == 0 || *day < 1 || *day > (month == 13 ? 5 : 30)) return std::nullopt;
  text.remove_prefix(3);
  return (month - 1) * 30 + *day;
}

// The year's number and its reckoning: "1048nBF", "1048 BF", "2515 Ho", "3vH".
bool TakeYear(std::string_view& text, AventurianDate& date) {
  const auto number = TakeNumber(text, kMostYearDigits);
  if (!number) return false;
  SkipBlanks(text);
  for (const YearSuffix& suffix : kSuffixes) {
    if (!text.starts_with(suffix.text)) continue;
    if (suffix.before && *number == 0) return false;
    text.remove_prefix(suffix.text.size());
    date.year = suffix.before ? -*number : *number;
    date.form = suffix.form;
    return true;
  }
  return false;
}

// The first three letters of a Mada word, as the date line ends with them.
int TakeMada(std::string_view& text) {
  for (int phase = 1; phase <= 4; ++phase) {
    if (text == base::UpStr(MadaWort(phase).substr(0, 3))) {
      text = {};
      return phase;
    }
  }
  return 0;
}

// The Hal year of a year in a reckoning whose year 1 after Hal is forward(1) and that counts on
// by one: the one of the two candidates that the reckoning gives back (there is no year 0).
std::optional<int> HalJahrBy(int (*forward)(int), int year) {
  const int first = year - (forward(1) - 1);
  for (const int h : {first, first - 1}) {
    if (h != 0 && forward(h) == year) return h;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AventurianDate> ReadAventurianDate(std::string_view text) {
  const std::string upper = base::UpStr(base::Trim(text.substr(0, 80)));
  std::string_view rest(upper);
  AventurianDate date;
  if (rest.size() > 3 && !base::IsDigit(rest[0]) && rest[1] != ' ' && !base::IsDigit(rest[1]) &&
      rest[2] == ' ') {
    date.weekday = std::string(rest.substr(0, 2));
    rest.remove_prefix(3);
    SkipBlanks(rest);
  }
  const auto doy = TakeDayOfYear(rest);
  if (!doy) return std::nullopt;
  date.doy = *doy;
  SkipBlanks(rest);
  if (!TakeYear(rest, date)) return std::nullopt;
  if (!rest.empty() && rest.front() != ' ') return std::nullopt;
  SkipBlanks(rest);
  if (!rest.empty()) date.mada = TakeMada(rest);
  if (!rest.empty()) return std::nullopt;
  return date;
}

std::optional<int> HalJahrOf(const AventurianDate& date) {
  switch (date.form) {
    case YearForm::kHal:
      return date.year != 0 ? std::optional(date.year) : std::nullopt;
    case YearForm::kBosparansFall:
      return HalJahrBy(BFJahr, date.year);
    case YearForm::kHoras:
      return HalJahrBy(HorasJahr, date.year);
  }
  return std::nullopt;
}

bool FitsTheDay(const AventurianDate& date, int hal_jahr, const Jahresrechnung& reckoning) {
  if (!date.weekday.empty() &&
      base::UpStr(reckoning.WeekdayCode(AvWochentag(date.doy, hal_jahr))) != date.weekday) {
    return false;
  }
  return date.mada == 0 || MadaPhase(date.doy, hal_jahr) == date.mada;
}

}  // namespace nimbo::calendar
