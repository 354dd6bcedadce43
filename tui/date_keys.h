// What the keys of a date field do to its text: + and - step the day, Ctrl with grey plus and
// minus the month, Alt with them the year; and which texts are dates that may leave the field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tui/keyboard.h"

namespace nimbo::tui {

enum class DateStep { kDayUp, kDayDown, kMonthUp, kMonthDown, kYearUp, kYearDown };

// The step that a key asks for, if any.
std::optional<DateStep> DateStepOfKey(const TKeyRec& rec);

class DateKeys {
 public:
  virtual ~DateKeys() = default;
  // The text after the step; nothing when the step leaves it as it is.
  virtual std::optional<std::string> Stepped(std::string_view text, DateStep step) const = 0;
  // Whether an end key may leave the field with this text (Esc always may).
  virtual bool IsDate(std::string_view text) const = 0;
  // What the footer says when the text is refused; empty for nothing.
  virtual std::string Refusal() const { return {}; }
};

// A real date "day.month.year": the day stops at the month's first and last day, the month at 1
// and 12, the year at 1 and 9999; a new month or year keeps the day, fitting or not. A text is
// refused without a word until it names a real day.
const DateKeys& GregorianDateKeys();

}  // namespace nimbo::tui
