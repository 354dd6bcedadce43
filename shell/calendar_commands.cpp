#include "shell/calendar_commands.h"

#include <algorithm>
#include <optional>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/aventurian_date.h"
#include "calendar/calendar_file.h"
#include "calendar/calendar_lines.h"
#include "calendar/conversion.h"
#include "calendar/ical_export.h"
#include "calendar/reckoning.h"
#include "platform/civil_date.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "printer/list_printout.h"
#include "settings/settings.h"
#include "shell/batch_formats.h"
#include "shell/batch_messages.h"
#include "shell/batch_options.h"
#include "shell/calendar_rows.h"
#include "shell/date_answers.h"

namespace nimbo::shell {

namespace {

// One to max digits and nothing else.
bool IsNumber(std::string_view text, std::size_t max) {
  return !text.empty() && text.size() <= max &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> DateArgument(const std::string& text) {
  std::string date = text;
  if (date.size() > 3 && date[2] == ' ' && std::isalpha(static_cast<unsigned char>(date[0])) &&
      std::isalpha(static_cast<unsigned char>(date[1]))) {
    date = date.substr(3);
  }
  const std::size_t first = date.find('.');
  const std::size_t second = first == std::string::npos ? first : date.find('.', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string_view view(date);
  const std::string_view day = view.substr(0, first);
  const std::string_view month = view.substr(first + 1, second - first - 1);
  const std::string_view year = view.substr(second + 1);
  // The date reader caps a day of 45 at 31 and reads a year 0050 as 1950: a date argument is
  // taken only when it reads as written.
  if (!IsNumber(day, 2) || !IsNumber(month, 2) || !IsNumber(year, 4) || year.size() != 4 ||
      year.front() == '0' || !base::IsDate(date)) {
    return std::nullopt;
  }
  const platform::CivilDate read = base::SplitDate(date);
  if (read.day != base::StrInt(day) || read.month != base::StrInt(month)) return std::nullopt;
  return date;
}

namespace {

// The settings' conversion and reckoning, the options' over them; nothing when an option is no
// choice.
std::optional<calendar::Datumsform> ChooseForm(const BatchArgs& args, int& exit_code) {
  int umrechnung = config::TheSettings().umrechnung;
  int jahresrechnung = config::TheSettings().jahresrechnung;
  for (const auto& [option, target] :
       {std::pair{"--umrechnung", &umrechnung}, std::pair{"--jahresrechnung", &jahresrechnung}}) {
    if (const auto value = args.Value(option)) {
      const auto choice = ChoiceValue(*value, 4);
      if (!choice) {
        exit_code = BatchError(std::string(option) + " erwartet 1 bis 4.");
        return std::nullopt;
      }
      *target = *choice;
    }
  }
  // The settings hold only numbers that name a conversion and a reckoning.
  return calendar::DatumsformNr(umrechnung, jahresrechnung).value_or(calendar::Datumsform{});
}

// --ical: the days of the calendar as events, in the calendar's form and stamped with the clock.
// 0 or the exit code after the message.
int ExportIcal(const BatchArgs& args, const calendar::RealDay& begin, const calendar::RealDay& end,
               const calendar::Datumsform& form) {
  const auto path = args.Value("--ical");
  if (!path) return 0;
  const calendar::IcalExport ical{begin, end, form, platform::UtcOf(platform::Now())};
  if (calendar::SaveIcal(*path, ical) != 0) return SaveFailed(*path);
  return 0;
}

// A calendar cut short ends on its last day with a line.
void ReportCut(const calendar::CalendarFill& fill, std::string& ende) {
  if (!fill.cut) return;
  ende = fill.ende;
  BatchLine("Der Speicher wird knapp - Der Kalender mußte gekürzt werden! Ende: "_cp +
            base::Trim(ende));
}

std::string_view WithoutTrailingBlanks(std::string_view line) {
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The last day with a line: the end, or where the calendar was cut.
calendar::RealDay LastDay(const calendar::CalendarFill& fill, const calendar::RealDay& end) {
  return fill.cut ? fill.last : end;
}

// The range of a batch calendar as the options and the cuts give it, and its form.
struct CalendarRange {
  calendar::RealDay begin, end;
  bool two_columns;
  std::string beginn, ende;
  calendar::Datumsform form;
  Format format;
};

// Only the list's size can cut the calendar: the lines go out as they are made, no list is kept.
int StreamCalendar(const BatchArgs& args, CalendarRange& range, const calendar::CalendarFill& plan,
                   std::size_t most) {
  ReportCut(plan, range.ende);
  if (const int error = ExportIcal(args, range.begin, LastDay(plan, range.end), range.form)) {
    return error;
  }
  if (range.format != Format::kText) {
    PrintCalendarRows(range.format, range.begin, LastDay(plan, range.end), range.form);
    return 0;
  }
  BatchOutput out(args.Has("--cp437"));
  calendar::PutCalendar(range.begin, range.end, range.two_columns, range.form, most,
                        [&](std::string_view text) { out.Text(text); });
  return 0;
}

// The list printed as the view prints it: saved, its title names the file.
int PrintCalendar(const BatchArgs& args, bool two_columns, const base::THeapList& list) {
  const std::string title = args.Value("--speichern") ? ": " + *args.Value("--speichern") : "";
  return printer::WetterDrucken(calendar::KalenderDruckTitel(title),
                                calendar::KalenderDruckKopf(two_columns), list,
                                printer::Waiting::kSilent)
             ? 0
             : 2;
}

// The calendar's lines on standard output, saved, exported or printed as the options ask.
int MakeCalendar(const BatchArgs& args, CalendarRange range) {
  base::THeapList* list = base::THeapList::Init(
      static_cast<std::uint16_t>((range.end.year - range.begin.year + 1) * 366));
  if (list == nullptr) return ShortOfMemory();
  const bool keep = args.Value("--speichern") || args.Has("--drucken");
  const std::size_t most = list->MostElements();
  if (const auto plan =
          keep ? std::nullopt
               : calendar::PlanCalendar(range.begin, range.end, range.two_columns, most)) {
    return StreamCalendar(args, range, *plan, most);
  }
  const calendar::CalendarFill fill =
      calendar::FillCalendar(*list, range.begin, range.end, range.two_columns,
                             config::TheSettings().speichersparend, range.form);
  ReportCut(fill, range.ende);
  if (const auto path = args.Value("--speichern")) {
    if (calendar::SaveCalendarFile(*path, {range.two_columns, range.beginn, range.ende}, *list) !=
        0) {
      return SaveFailed(*path);
    }
  }
  if (const int error = ExportIcal(args, range.begin, LastDay(fill, range.end), range.form)) {
    return error;
  }
  if (args.Has("--drucken")) return PrintCalendar(args, range.two_columns, *list);
  if (range.format != Format::kText) {
    PrintCalendarRows(range.format, range.begin, LastDay(fill, range.end), range.form);
    return 0;
  }
  BatchOutput out(args.Has("--cp437"));
  for (int i = 1; i <= list->Count(); ++i) out.Line(WithoutTrailingBlanks(list->GetElement(i)));
  return 0;
}

}  // namespace

const std::string_view kDatumHelp =
    "nimbo datum [DATUM] [--nachmittags] [--umrechnung 1..4] [--jahresrechnung 1..4]\n"
    "            [--format text|csv|json|markdown] [--cp437]\n"
    "  Der aventurische Tag eines Datums (T.M.JJJJ, ab 1600), ohne DATUM der von heute.\n"
    "  Zu einem aventurischen Datum mit Jahr (30HES1048BF, \"Fe 30 HES 1048 nBF\", 12PRA 26nH,\n"
    "  \"3NAM 2515 Ho\") die irdischen Tage, auf die es fällt, vor Juli 1996 mit dem Halbtag.\n"
    "  --nachmittags       der Nachmittag (vor Juli 1996 sind es zwei aventurische Tage)\n"
    "  --umrechnung N      1 Jahresbeginn, 2 Sonnenwende, 3 Jahresmitte, 4 Aventurischer Bote\n"
    "  --jahresrechnung N  1 Hal, 2 Bosparans Fall, 3 Horas, 4 Dämonologen-Zählung\n"
    "  --format F          text (die Zeile), csv, json oder markdown: je irdischem Tag eine Zeile\n"
    "  --cp437             Ausgabe in Codepage 437 statt UTF-8\n"_cpv;

const std::string_view kKalenderHelp =
    "nimbo kalender [--von DATUM] [--bis DATUM] [--einspaltig|--zweispaltig] [--umrechnung N]\n"
    "               [--jahresrechnung N] [--format text|csv|json|markdown]\n"
    "               [--speichern DATEI.AGK] [--ical DATEI.ics] [--cp437] [--drucken]\n"
    "  Der Kalender der Tage von --von bis --bis (T.M.JJJJ, ab 1.1.1600, höchstens 44 Jahre):\n"
    "  zweispaltig mit Vor- und Nachmittag, irdischem Wochentag und Mond, oder einspaltig.\n"
    "  --format F          text (die Liste), csv, json oder markdown: je irdischem Tag eine Zeile\n"
    "  --speichern DATEI   legt ihn zudem als Kalenderdatei ab\n"
    "  --ical DATEI        schreibt ihn zudem als iCalendar-Datei, ein Termin je Tag\n"
    "  --drucken           druckt ihn auf LPT1 (NIMBO_LPT1) statt ihn auszugeben\n"
    "  Ohne Angabe gelten die Einstellungen der NIMBO.INI.\n"_cpv;

int RunDatum(const std::vector<std::string>& raw) {
  const BatchArgs args = ParseBatchArgs(raw, {"--nachmittags", "--cp437"},
                                        {"--umrechnung", "--jahresrechnung", "--format"});
  if (args.error) return BatchError(*args.error);
  if (args.words.size() > 1) return BatchError("Unbekannte Angabe: " + args.words[1]);
  int exit_code = 0;
  const auto format = FormatArgument(args, exit_code);
  if (!format) return exit_code;
  // Today's date comes with the time of day, as the title row takes it; a given date is a
  // morning unless the afternoon is asked for.
  std::string date;
  bool morning = true;
  if (args.words.empty()) {
    // One reading of the clock: at midnight a second one could give the next day's time.
    const platform::DateTime now = platform::Now();
    date = base::TodayText(now).substr(3);
    morning = now.hour < 12;
  } else if (const auto given = DateArgument(args.words[0])) {
    date = *given;
  } else if (const auto aventurian = calendar::ReadAventurianDate(args.words[0])) {
    if (args.Has("--nachmittags")) {
      return BatchError("--nachmittags gilt nur für ein irdisches Datum."_cp);
    }
    const auto form = ChooseForm(args, exit_code);
    if (!form) return exit_code;
    return PrintRealDaysOf(args.words[0], *aventurian, *form, *format, args.Has("--cp437"));
  } else {
    return BatchError("Kein gültiges Datum: "_cp + args.words[0]);
  }
  if (base::SplitDate(date).year < calendar::kFirstYear) {
    return BatchError("Sorry, das Jahr ist zu klein.");
  }
  if (args.Has("--nachmittags")) morning = false;
  const auto form = ChooseForm(args, exit_code);
  if (!form) return exit_code;
  if (*format != Format::kText) {
    PrintDayRow(*format, calendar::RealDayOfWholeText(date), *form, morning);
    return 0;
  }
  PrintLine(calendar::AvDatumZeile("   " + date, *form, morning), args.Has("--cp437"));
  return 0;
}

int RunKalender(const std::vector<std::string>& raw) {
  const BatchArgs args = ParseBatchArgs(
      raw, {"--einspaltig", "--zweispaltig", "--cp437", "--drucken"},
      {"--von", "--bis", "--umrechnung", "--jahresrechnung", "--speichern", "--ical", "--format"});
  if (args.error) return BatchError(*args.error);
  if (!args.words.empty()) return BatchError("Unbekannte Angabe: " + args.words[0]);
  int exit_code = 0;
  if (PrintingRefused(args, exit_code)) return exit_code;
  const auto format = FormatArgument(args, exit_code);
  if (!format) return exit_code;
  // Without the options the range of the settings, read as the calendar dialog reads it (a year
  // of two digits lies in the 1900s there); an option only as it is written.
  std::string beginn = config::TheSettings().beginn;
  std::string ende = config::TheSettings().ende;
  for (const auto& [option, target] : {std::pair{"--von", &beginn}, std::pair{"--bis", &ende}}) {
    if (const auto value = args.Value(option)) {
      const auto given = DateArgument(*value);
      if (!given) return BatchError("Kein gültiges Datum: "_cp + *value);
      *target = *given;
    } else if (!base::IsDate(*target)) {
      return BatchError("Kein gültiges Datum: "_cp + *target);
    }
  }
  const calendar::RealDay begin = calendar::ReadRealDay(beginn);
  const calendar::RealDay given_end = calendar::ReadRealDay(ende);
  if (begin.year < calendar::kFirstYear) {
    return BatchError("Als Datum ist frühestens der 1.1.1600 möglich."_cp);
  }
  if (!(begin < given_end)) return BatchError("--bis muss nach --von liegen.");
  const auto form = ChooseForm(args, exit_code);
  if (!form) return exit_code;
  const bool two_columns = args.Has("--einspaltig")
                               ? false
                               : args.Has("--zweispaltig") || config::TheSettings().zweispaltig;
  const calendar::RealDay end = calendar::CutToMaxYears(begin, given_end);
  if (!(end == given_end)) {
    ende = base::DateText(end);
    BatchLine("Ende: " + ende);
  }
  return MakeCalendar(args, {begin, end, two_columns, beginn, ende, *form, *format});
}

int RunZeigeKalender(const std::string& path, bool raw, bool print) {
  int error = 0;
  const auto contents = calendar::ReadCalendarFile(path, error);
  if (!contents) {
    return LoadFailed(path, error != 0 ? platform::ReadErrorText(platform::LastReadError())
                                       : "Die Datei ist kein Nimbo-Kalender.");
  }
  if (!print) {
    BatchOutput out(raw);
    for (const std::string& line : contents->lines) out.Line(WithoutTrailingBlanks(line));
    return 0;
  }
  base::THeapList* list = base::THeapList::Init(
      static_cast<std::uint16_t>(std::clamp<std::size_t>(contents->lines.size(), 1, 16383)));
  if (list == nullptr) return ShortOfMemory();
  for (const std::string& line : contents->lines) {
    if (!list->InitElement(line)) return ShortOfMemory();
  }
  return printer::WetterDrucken(calendar::KalenderDruckTitel(": " + path),
                                calendar::KalenderDruckKopf(contents->header.zwei_spalten), *list,
                                printer::Waiting::kSilent)
             ? 0
             : 2;
}

}  // namespace nimbo::shell
