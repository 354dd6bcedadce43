/*
 * Answers which real days an Aventurian date falls on, and gives a single real day as a row for
 * other programs. An Aventurian date is checked, turned into a year of Hal and a day of the year,
 * and looked up backwards under the chosen conversion. Each half found is then calculated forwards
 * again into its full fields, which become a line of text or a row of CalendarRows. A date that
 * can't be answered ends in one error line before any output is begun.
 */
#include "shell/date_answers.h"

#include "base/strings.h"
#include "calendar/calendar_day.h"
#include "calendar/day_of_year.h"
#include "calendar/reverse_date.h"
#include "platform/cp437.h"
#include "shell/batch_options.h"
#include "shell/calendar_rows.h"

namespace nimbo::shell {
namespace {

// The half's word before July 1996, where a real day is two Aventurian days.
std::string_view HalfWord(const calendar::RealDay& day, bool morning) {
  // From July 1996 on the word is empty whatever morning says, so AnswerLine leaves it out and a
  // row keeps its "Halbtag" field empty.
  if (!calendar::VorJuli1996(day.month, day.year)) return {};
  return morning ? "vormittags" : "nachmittags";
}

// "Fr 12.7.1985 vormittags = Fe 30HES 1048nBF".
std::string AnswerLine(const calendar::KalenderTag& fields, bool morning) {
  std::string line = fields.wochentag + " " + fields.text;
  if (const std::string_view half = HalfWord(fields.day, morning); !half.empty()) {
    line += " " + std::string(half);
  }
  // With morning false the day must have its second half, which is read here without a test.
  const calendar::AvHalbtag& halbtag = morning ? fields.vormittags : *fields.nachmittags;
  return line + " = " + halbtag.zeile;
}

// Why no real day is given: one line, exit code 2.
int NoneFound(calendar::RealHalves::Outcome outcome, const calendar::AventurianDate& date,
              int hal_jahr) {
  using Outcome = calendar::RealHalves::Outcome;
  if (outcome == Outcome::kBeforeFirst) {
    return BatchError("Als Datum ist frühestens der 1.1.1600 möglich."_cp);
  }
  if (outcome == Outcome::kAfterLast) {
    return BatchError("Als Datum ist spätestens der 31.12.9999 möglich."_cp);
  }
  // The outcome that remains: the date lies within the range, but no real day falls on it. The
  // year is named in the reckoning the date itself carries, not in the one chosen for the answer.
  return BatchError("Auf den "_cp + base::Trim(calendar::DatumTextView(date.doy)) + " " +
                    calendar::YearTextIn(date.form, hal_jahr) +
                    " fällt bei dieser Umrechnung kein irdischer Tag."_cp);
}

}  // namespace

int PrintRealDaysOf(const std::string& text, const calendar::AventurianDate& date,
                    const calendar::Datumsform& form, Format format, bool raw) {
  const auto hal_jahr = calendar::HalJahrOf(date);
  // The test for a year comes first, as the second test already reads it.
  if (!hal_jahr || !calendar::FitsTheDay(date, *hal_jahr, *form.jahresrechnung)) {
    return BatchError("Kein gültiges Datum: "_cp + text);
  }
  const calendar::RealHalves found =
      calendar::ReverseDate(form.umrechnung).Find({*hal_jahr, date.doy});
  if (found.outcome != calendar::RealHalves::Outcome::kFound) {
    return NoneFound(found.outcome, date, *hal_jahr);
  }
  BatchOutput out(raw);
  if (format == Format::kText) {
    for (const calendar::RealHalf& half : found.halves) {
      out.Line(AnswerLine(calendar::KalenderTagOf(half.day, form), half.morning));
    }
    return 0;
  }
  CalendarRows rows(format, true, form, out);
  for (const calendar::RealHalf& half : found.halves) {
    rows.Row(calendar::KalenderTagOf(half.day, form), HalfWord(half.day, half.morning));
  }
  return 0;
}

// The row holds the halves of the day whatever morning says; morning only picks the word in the
// "Halbtag" field.
void PrintDayRow(Format format, const calendar::RealDay& day, const calendar::Datumsform& form,
                 bool morning) {
  BatchOutput out(false);
  CalendarRows rows(format, true, form, out);
  rows.Row(calendar::KalenderTagOf(day, form), HalfWord(day, morning));
}

}  // namespace nimbo::shell
