/*
 * Writes calendar days as csv, json or markdown, one line for a row. The helpers turn a day into
 * the text of a row; CalendarRows puts the head before the rows and, for json, the end after them.
 * For csv and json the day and its halves first become arrays of strings whose places match the
 * tables of field names. A caller makes a CalendarRows, hands it the days in order and lets it go
 * out of scope, which is what completes the json. The output must outlive it, as the destructor
 * still writes there.
 */
#include "shell/calendar_rows.h"

#include <array>
#include <vector>

#include "base/numbers.h"
#include "calendar/calendar_lines.h"

namespace nimbo::shell {
namespace {

// The fields of the real day, then those of each Aventurian half under the name of the half.
constexpr std::array<std::string_view, 4> kDayFields = {"Datum", "Datumstext", "Wochentag", "Mond"};
constexpr std::string_view kHalfField = "Halbtag";
// Both the prefix of the csv columns and the json keys; the morning has to stay first, as the rows
// put their values in that order.
constexpr std::array<std::string_view, 2> kHalves = {"Vormittags", "Nachmittags"};
// The places here, in kHalbtagNumbers and in HalbtagValues belong together: a field added or moved
// in one must be added or moved in all three.
constexpr std::array<std::string_view, 8> kHalbtagFields = {
    "Datum", "Tag", "Monat", "Jahr", "Jahrestext", "Wochentag", "Mada", "Novadi"};
// True where the value comes from IntStr and so can stand in json without quotes.
constexpr std::array<bool, 8> kHalbtagNumbers = {false, true,  true,  true,
                                                 false, false, false, false};

std::array<std::string, 4> DayValues(const calendar::KalenderTag& day) {
  return {day.iso, day.text, day.wochentag, day.mond};
}

std::array<std::string, 8> HalbtagValues(const calendar::AvHalbtag& half) {
  return {half.datum,
          base::IntStr(half.tag),
          base::IntStr(half.monat),
          base::IntStr(half.jahr),
          half.jahrestext,
          half.wochentag,
          half.mada,
          half.novadi};
}

// The prefix keeps names apart that occur for the day and for both halves: "Datum",
// "Vormittags.Datum", "Nachmittags.Datum". That makes 4 + 2 * 8 = 20 columns, or 21 with the half.
std::vector<std::string> CsvHead(bool with_half) {
  std::vector<std::string> head(kDayFields.begin(), kDayFields.end());
  if (with_half) head.emplace_back(kHalfField);
  for (const std::string_view half : kHalves) {
    for (const std::string_view field : kHalbtagFields) {
      head.push_back(std::string(half) + "." + std::string(field));
    }
  }
  return head;
}

// The cells follow the order of CsvHead, and with_half must be the same for both, or the values
// slide under the wrong names.
std::vector<std::string> CsvRow(const calendar::KalenderTag& day, bool with_half,
                                std::string_view half) {
  const auto values = DayValues(day);
  std::vector<std::string> row(values.begin(), values.end());
  if (with_half) row.emplace_back(half);
  for (const auto* halbtag : {&day.vormittags, day.nachmittags ? &*day.nachmittags : nullptr}) {
    if (halbtag == nullptr) {
      // A day without a second half gets eight empty cells, so that its row is as wide as the
      // head.
      row.resize(row.size() + kHalbtagFields.size());
      continue;
    }
    const auto half_values = HalbtagValues(*halbtag);
    row.insert(row.end(), half_values.begin(), half_values.end());
  }
  return row;
}

// "name": value, the number as it is and the text in quotes.
void AddJsonField(std::string& object, std::string_view name, const std::string& value,
                  bool number) {
  // The object starts as "{", so a length of 1 means that no field has been written and no comma
  // is due.
  if (object.size() > 1) object += ", ";
  object += JsonString(name) + ": " + (number ? value : JsonString(value));
}

// Takes a pointer so that a missing half can be given as nullptr; it becomes a json null and the
// key stays in the row.
std::string JsonHalbtag(const calendar::AvHalbtag* half) {
  if (half == nullptr) return "null";
  std::string object = "{";
  const auto values = HalbtagValues(*half);
  for (std::size_t i = 0; i < values.size(); ++i) {
    AddJsonField(object, kHalbtagFields[i], values[i], kHalbtagNumbers[i]);
  }
  return object + "}";
}

std::string JsonRow(const calendar::KalenderTag& day, bool with_half, std::string_view half) {
  std::string object = "{";
  const auto values = DayValues(day);
  for (std::size_t i = 0; i < values.size(); ++i) {
    AddJsonField(object, kDayFields[i], values[i], false);
  }
  if (with_half) AddJsonField(object, kHalfField, std::string(half), false);
  // The halves are objects and not texts: AddJsonField would put them in quotes. The comma needs
  // no test, because the day's fields are already there.
  object += ", " + JsonString(kHalves[0]) + ": " + JsonHalbtag(&day.vormittags);
  object += ", " + JsonString(kHalves[1]) + ": " +
            JsonHalbtag(day.nachmittags ? &*day.nachmittags : nullptr);
  return object + "}";
}

// The table shows the texts as the listing does: the date lines of both halves and the Novadi
// dates.
std::string MarkdownHead(bool with_half) {
  return with_half
             ? "| Datum | Wochentag | Mond | Halbtag | Vormittags | Nachmittags | Novadisch |\n"
               "|---|---|---|---|---|---|---|"
             : "| Datum | Wochentag | Mond | Vormittags | Nachmittags | Novadisch |\n"
               "|---|---|---|---|---|---|";
}

std::string MarkdownRow(const calendar::KalenderTag& day, bool with_half, std::string_view half) {
  std::string novadi = day.vormittags.novadi;
  // Two Novadi dates share the one cell with "/" between them; a day with a single half shows its
  // date alone.
  if (day.nachmittags) novadi += "/" + day.nachmittags->novadi;
  std::string row = "| " + day.text + " | " + day.wochentag + " | " + day.mond + " |";
  if (with_half) row += " " + std::string(half) + " |";
  return row + " " + day.vormittags.zeile + " | " +
         (day.nachmittags ? day.nachmittags->zeile : "") + " | " + novadi + " |";
}

}  // namespace

CalendarRows::CalendarRows(Format format, bool with_half, const calendar::Datumsform& form,
                           BatchOutput& out)
    : format_(format), with_half_(with_half), out_(out) {
  switch (format_) {
    case Format::kCsv:
      out_.Line(CsvLine(CsvHead(with_half_)));
      break;
    case Format::kJson:
      // Leaves the object and its list "tage" open; the destructor closes them with "]}".
      out_.Line("{\"umrechnung\": " + base::IntStr(calendar::NumberOfConversion(form.umrechnung)) +
                ", \"jahresrechnung\": " + base::IntStr(form.jahresrechnung->Nr()) +
                ", \"tage\": [");
      break;
    case Format::kMarkdown:
      out_.Line(MarkdownHead(with_half_));
      break;
    case Format::kText:
      break;
  }
}

CalendarRows::~CalendarRows() {
  if (format_ != Format::kJson) return;
  // The held row is the last one and goes out without a comma. When Row was never called nothing
  // is held, and the list ends empty.
  if (!held_.empty()) out_.Line(held_);
  out_.Line("]}");
}

void CalendarRows::Row(const calendar::KalenderTag& day, std::string_view half) {
  switch (format_) {
    case Format::kCsv:
      out_.Line(CsvLine(CsvRow(day, with_half_, half)));
      break;
    case Format::kJson:
      // A row is written only when the next one arrives, since json allows no comma after the
      // last. Of three rows the second call writes the first, the third call the second, and the
      // destructor the third.
      if (!held_.empty()) out_.Line(held_ + ",");
      held_ = "  " + JsonRow(day, with_half_, half);
      break;
    case Format::kMarkdown:
      out_.Line(MarkdownRow(day, with_half_, half));
      break;
    case Format::kText:
      break;
  }
}

void PrintCalendarRows(Format format, const calendar::RealDay& begin, const calendar::RealDay& last,
                       const calendar::Datumsform& form) {
  BatchOutput out(false);
  // Made after out and therefore destroyed before it: the json end is in the output before out
  // flushes for the last time.
  CalendarRows rows(format, false, form, out);
  // The last day is included; a begin after it gives a head and no rows.
  for (calendar::RealDay day = begin; day <= last; day = platform::NextDay(day)) {
    rows.Row(calendar::KalenderTagOf(day, form));
  }
}

}  // namespace nimbo::shell
