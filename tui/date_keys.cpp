/*
 * Turns a key into a date step and applies that step to a date text. DateStepOfKey picks the step;
 * a DateKeys object splits the text into day, month and year, changes one part and writes the text
 * anew. The Gregorian one holds no state, so a single shared instance is enough.
 */
#include "tui/date_keys.h"

#include "base/dates.h"
#include "platform/civil_date.h"

namespace nimbo::tui {
namespace {

class GregorianKeys final : public DateKeys {
 public:
  std::optional<std::string> Stepped(std::string_view text, DateStep step) const override;
  bool IsDate(std::string_view text) const override { return base::IsDate(text); }
};

// Four year digits are what a date text holds, so the year stops at 9999. The text is rebuilt
// from the parts read, so that "1.1.96" becomes "1.1.1996" at the first step.
std::optional<std::string> GregorianKeys::Stepped(std::string_view text, DateStep step) const {
  platform::CivilDate date = base::SplitDate(text);
  switch (step) {
    case DateStep::kDayUp:
      // A month below 1 is refused before its length is asked for. The 31st of January yields
      // nothing instead of rolling over to February.
      if (date.month < 1 || date.day >= platform::MonthLength(date.year, date.month)) {
        return std::nullopt;
      }
      ++date.day;
      break;
    case DateStep::kDayDown:
      if (date.day <= 1) return std::nullopt;
      --date.day;
      break;
    case DateStep::kMonthUp:
      // In December the month stays, yet the rebuilt text is still returned.
      if (date.month < 12) ++date.month;
      break;
    case DateStep::kMonthDown:
      if (date.month > 1) --date.month;
      break;
    case DateStep::kYearUp:
      if (date.year < 9999) ++date.year;
      break;
    case DateStep::kYearDown:
      if (date.year > 1) --date.year;
      break;
  }
  return base::DateText(date);
}

}  // namespace

std::optional<DateStep> DateStepOfKey(const TKeyRec& rec) {
  if (IsNormalKey(rec, '+')) return DateStep::kDayUp;
  if (IsNormalKey(rec, '-')) return DateStep::kDayDown;
  if (IsExtKey(rec, scan::kCtrlGreyPlus)) return DateStep::kMonthUp;
  if (IsExtKey(rec, scan::kCtrlGreyMinus)) return DateStep::kMonthDown;
  if (IsExtKey(rec, scan::kAltGreyPlus)) return DateStep::kYearUp;
  if (IsExtKey(rec, scan::kAltGreyMinus)) return DateStep::kYearDown;
  return std::nullopt;
}

const DateKeys& GregorianDateKeys() {
  // Built at the first call and kept until the program ends, so the reference stays valid.
  static const GregorianKeys keys;
  return keys;
}

}  // namespace nimbo::tui
