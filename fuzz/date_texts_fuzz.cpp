// Date texts of any bytes give dates in their documented ranges: the real date reader, its four
// conversions to a day of the Aventurian year, the two Aventurian forms, the Aventurian dates
// with their year and the real days they fall on, the date fields of the dialogs and the batch
// commands' date and day arguments.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/memory_register.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/aventurian_date.h"
#include "calendar/calendar_lines.h"
#include "calendar/conversion.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "calendar/reckoning.h"
#include "calendar/reverse_date.h"
#include "platform/civil_date.h"
#include "shell/calendar_commands.h"
#include "shell/period_arguments.h"

namespace {

using namespace nimbo;
using namespace nimbo::calendar;

constexpr int kFirstYear = 1600;
constexpr std::size_t kBesideWidth = 22;  // what the dialog leaves beside a real date field

bool IsDayOfYear(int day) { return day >= 1 && day <= kDaysPerYear; }

// Day, month and year lie in their limits; a real day has a day in its month.
void CheckSplitDate(std::string_view text) {
  const platform::CivilDate d = base::SplitDate(text);
  if (d.day > 31 || d.month > 12 || d.year < 100 || d.year > 9999) std::abort();
  if (base::IsDate(text) &&
      (d.day < 1 || d.month < 1 || d.day > platform::MonthLength(d.year, d.month))) {
    std::abort();
  }
}

// A real day becomes a day of the year in every conversion, and its line beside the date field
// fits there in every year reckoning.
void CheckConversions(std::string_view text) {
  const bool real = base::IsDate(text);
  const RealDay day = RealDayOfWholeText(text);
  for (int n = 1; n <= 4; ++n) {
    for (const bool morning : {true, false}) {
      const int doy = ConversionNumber(n)(day, morning);
      if (real && !IsDayOfYear(doy)) std::abort();
      const std::string beside =
          AvDatumZeile("   " + std::string(text), *DatumsformNr(n, n), morning);
      if (real && day.year >= kFirstYear && beside.size() > kBesideWidth) std::abort();
    }
  }
}

// The two forms of an Aventurian day read back as the day they show.
void CheckAventurianForms(std::string_view text) {
  const int month_day = DatumAusText(text);
  // Two characters of day on top of twelve months: 255 at most, as the byte that "-1" gives.
  if (month_day < 0 || month_day > 255 + 12 * 30) std::abort();
  if (IsDayOfYear(month_day) && DatumAusText(DatumText(month_day)) != month_day) std::abort();
  const int novadi = NovadiAusText(text);
  if (novadi < 0 || novadi > kDaysPerYear) std::abort();
  if (novadi > 0 && NovadiAusText(NovadiText(novadi)) != novadi) std::abort();
}

// The lookups of the four conversions, learnt once.
std::array<std::unique_ptr<ReverseDate>, 4> reverse_dates;

// An Aventurian date with its year names a day of the year, a year that reads back as itself
// and, under every conversion, only real days of the calendar that have that Aventurian day.
void CheckAventurianDate(std::string_view text) {
  const auto date = ReadAventurianDate(text);
  if (!date) return;
  if (!IsDayOfYear(date->doy) || date->mada < 0 || date->mada > 4 ||
      (!date->weekday.empty() && date->weekday.size() != 2)) {
    std::abort();
  }
  const auto h = HalJahrOf(*date);
  if (!h) return;
  const auto again = ReadAventurianDate(DatumText(date->doy) + " " + YearTextIn(date->form, *h));
  if (!again || HalJahrOf(*again) != h || again->doy != date->doy) std::abort();
  for (int n = 1; n <= 4; ++n) {
    const RealHalves found = reverse_dates[n - 1]->Find({*h, date->doy});
    if ((found.outcome == RealHalves::Outcome::kFound) == found.halves.empty()) std::abort();
    for (const RealHalf& half : found.halves) {
      if (half.day < kFirstRealDay || kLastRealDay < half.day ||
          !(AvTagOf(ConversionNumber(n), half.day, half.morning) == AvTag{*h, date->doy})) {
        std::abort();
      }
    }
  }
}

// A date field's date takes the text as its day, or keeps its day for a text that is none, and
// shows it in five characters.
void CheckDateObjects(std::string_view text) {
  for (const bool novadi : {false, true}) {
    TDatum* date = MakeDatum(novadi, 100);
    if (date == nullptr) std::abort();
    date->PerDatumSetzen(text);
    const int read = novadi ? NovadiAusText(text) : DatumAusText(text);
    if (date->HoleTag() != (read != 0 ? read : 100) || date->Datum().size() != 5) std::abort();
    date->Done();
  }
}

// A date argument of the batch is a real day that reads as it is written.
void CheckDateArgument(std::string_view text) {
  const auto date = shell::DateArgument(std::string(text));
  if (!date) return;
  const platform::CivilDate read = base::SplitDate(*date);
  const std::size_t first = date->find('.');
  const std::size_t second = date->find('.', first + 1);
  const std::string_view view(*date);
  if (!base::IsDate(*date) || read.day != base::StrInt(view.substr(0, first)) ||
      read.month != base::StrInt(view.substr(first + 1, second - first - 1)) ||
      read.year != base::StrInt(view.substr(second + 1)) || view.size() - second != 5) {
    std::abort();
  }
}

// A day argument of the batch is a day of the year that one of the dialogs' readers gives too,
// for the text without the blanks around it, which the batch does not count.
void CheckDayArgument(std::string_view text) {
  const auto day = shell::DayArgument(std::string(text));
  if (!day) return;
  const std::string trimmed = base::Trim(text);
  if (!IsDayOfYear(*day) || (*day != DatumAusText(trimmed) && *day != NovadiAusText(trimmed) &&
                             *day != base::StrInt(trimmed))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  base::CreateSpeicherRegister();
  for (int n = 1; n <= 4; ++n) {
    reverse_dates[n - 1] = std::make_unique<ReverseDate>(ConversionNumber(n));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSplitDate(text);
  CheckConversions(text);
  CheckAventurianForms(text);
  CheckAventurianDate(text);
  CheckDateObjects(text);
  CheckDateArgument(text);
  CheckDayArgument(text);
  return 0;
}
