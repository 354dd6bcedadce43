/*
 * Turns one real day into plain field values. The real date, weekday and moon come straight from
 * the Gregorian day, while each Aventurian half starts from the day of the year that the form's
 * conversion gives.
 */
#include "calendar/calendar_day.h"

#include "base/dates.h"
#include "base/line_buffer.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/calendar_lines.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"

namespace nimbo::calendar {
namespace {

AvHalbtag HalbtagOf(const RealDay& day, bool morning, const Datumsform& form) {
  const Jahresrechnung& reckoning = *form.jahresrechnung;
  const int doy = form.umrechnung(day, morning);
  const int h = HalJahr(day, doy);
  const AvYear year(h, reckoning);
  base::LineBuffer line;
  PutAvDatumZeile(line, doy, year);
  // The values follow the order of AvHalbtag's fields, so a field moved there must move here too.
  // Day and month count in blocks of 30: doy 365 gives 364 % 30 + 1 = 5 and 364 / 30 + 1 = 13, the
  // fifth Nameless Day.
  return {base::Trim(DatumTextView(doy)),
          (doy - 1) % 30 + 1,
          (doy - 1) / 30 + 1,
          reckoning.Jahr(h),
          reckoning.YearText(h),
          reckoning.WeekdayCode(year.Wochentag(doy)),
          base::Trim(MadaWort(year.Mada(doy))),
          std::string(NovadiTextView(doy)),
          std::string(line.View())};
}

}  // namespace

KalenderTag KalenderTagOf(const RealDay& day, const Datumsform& form) {
  KalenderTag fields;
  fields.day = day;
  fields.iso = base::IntStrW(day.year, 4, '0') + "-" + base::IntStrW(day.month, 2, '0') + "-" +
               base::IntStrW(day.day, 2, '0');
  fields.text = base::DateText(day);
  fields.wochentag = GregWochentagText(GregWochentag(day.day, day.month, day.year));
  fields.mond = base::Trim(ErdMondZeichen(ErdMondphase(day.day, day.month, day.year)));
  fields.vormittags = HalbtagOf(day, true, form);
  // From July 1996 on the field stays empty instead of repeating the morning.
  if (VorJuli1996(day.month, day.year)) fields.nachmittags = HalbtagOf(day, false, form);
  return fields;
}

}  // namespace nimbo::calendar
