/*
 * Walks a range of real days and turns each into one all-day iCalendar event, handing the text in
 * pieces to a sink. Each value is built first, then escaped where it is free text, and folded
 * last, when its line is appended to the piece. Saving to disk is the same walk with a file as the
 * sink, and the first error stops it.
 */
#include "calendar/ical_export.h"

#include "base/numbers.h"
#include "calendar/calendar_lines.h"
#include "platform/atomic_file.h"
#include "platform/cp437.h"

namespace nimbo::calendar {
namespace {

constexpr std::size_t kMaxOctets = 75;
constexpr std::size_t kPieceSize = 1 << 16;
// DATE values have four-digit years: the day after the last one has no DTEND.
constexpr int kLastYear = 9999;

// "19951231".
std::string DateValue(const RealDay& d) {
  return base::IntStrW(d.year, 4, '0') + base::IntStrW(d.month, 2, '0') +
         base::IntStrW(d.day, 2, '0');
}

// "20261222T140000Z".
std::string StampValue(const platform::DateTime& t) {
  // Z marks UTC and nothing is converted here, so t must already be in UTC.
  return DateValue(t.date) + "T" + base::IntStrW(t.hour, 2, '0') + base::IntStrW(t.minute, 2, '0') +
         base::IntStrW(t.second, 2, '0') + "Z";
}

void AppendEvent(std::string& out, const IcalExport& calendar, const std::string& stamp,
                 const RealDay& d) {
  const RealDay next = NextDay(d);
  AppendIcalLine(out, "BEGIN:VEVENT");
  // Conversion 2 with reckoning 3 gives "19951231-U2-J3@nimbo"; the form must hold a reckoning, as
  // it is dereferenced.
  AppendIcalLine(out, "UID:" + DateValue(d) + "-U" +
                          base::IntStr(NumberOfConversion(calendar.form.umrechnung)) + "-J" +
                          base::IntStr(calendar.form.jahresrechnung->Nr()) + "@nimbo");
  AppendIcalLine(out, "DTSTAMP:" + stamp);
  AppendIcalLine(out, "DTSTART;VALUE=DATE:" + DateValue(d));
  // DTEND is exclusive: an event on 24 December ends on the 25th.
  AppendIcalLine(out,
                 next.year > kLastYear ? "DURATION:P1D" : "DTEND;VALUE=DATE:" + DateValue(next));
  AppendIcalLine(
      out, "SUMMARY:" + IcalEscape(platform::Cp437GlyphsToUtf8(IcalSummary(d, calendar.form))));
  AppendIcalLine(out, "TRANSP:TRANSPARENT");
  AppendIcalLine(out, "END:VEVENT");
}

}  // namespace

std::string IcalEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    // One pass over the input, so added backslashes are not escaped again: "a,b" becomes "a\,b".
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    out += c;
  }
  return out;
}

void AppendIcalLine(std::string& out, std::string_view line) {
  std::size_t room = kMaxOctets;
  // A line of 200 ASCII octets becomes 75, 74 and 51, the CR LF not counted.
  while (line.size() > room) {
    // Back to the first byte of the character that would be split.
    std::size_t cut = room;
    while ((static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    // The leading blank takes one of the 75 octets.
    room = kMaxOctets - 1;
  }
  out.append(line);
  out += "\r\n";
}

std::string IcalSummary(const RealDay& d, const Datumsform& form) {
  base::LineBuffer summary;
  PutAvDatumZeile(summary, d, form.umrechnung(d, true), *form.jahresrechnung);
  if (VorJuli1996(d.month, d.year)) {
    summary.Put(" / ");
    PutAvDatumZeile(summary, d, form.umrechnung(d, false), *form.jahresrechnung);
  }
  return std::string(summary.View());
}

int WriteIcal(const IcalExport& calendar, const IcalSink& sink) {
  const std::string stamp = StampValue(calendar.stamp);
  std::string piece;
  for (const char* line :
       {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//QdR//NIMBO 1.35//DE", "CALSCALE:GREGORIAN"}) {
    AppendIcalLine(piece, line);
  }
  // With begin after end the calendar has no events but is still complete.
  for (RealDay d = calendar.begin; d <= calendar.end; d = NextDay(d)) {
    AppendEvent(piece, calendar, stamp, d);
    // Tested after a whole event, so no event is split between pieces.
    if (piece.size() >= kPieceSize) {
      if (const int error = sink(piece)) return error;
      piece.clear();
    }
  }
  AppendIcalLine(piece, "END:VCALENDAR");
  // Never empty, as it holds at least the closing line.
  return sink(piece);
}

int SaveIcal(std::string_view path, const IcalExport& calendar) {
  platform::AtomicFile file;
  if (const int error = file.Create(path)) return error;
  if (const int error =
          WriteIcal(calendar, [&](std::string_view bytes) { return file.Write(bytes); })) {
    return error;
  }
  // Reached only once the sink has taken every piece.
  return file.Commit();
}

}  // namespace nimbo::calendar
