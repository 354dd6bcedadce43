/*
 * Runs the two weather commands: one rolls the weather of a period, the other loads a stored one.
 * Both leave it in the forecast's shared state (day arrays, dates, current season), and Output
 * prints from there. RunWetter checks its options, prepares that state, sets the period, rolls,
 * saves if asked and prints; RunZeige chooses its reader by the file's extension.
 * PrepareForecastState comes before a period is set or a weather file is read. Helpers that can
 * fail store the code in exit_code and return false or nothing, and the commands then return that
 * code at once.
 */
#include "shell/weather_commands.h"

#include <array>
#include <optional>
#include <utility>

#include "base/dice.h"
#include "base/file_names.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "platform/cp437.h"
#include "platform/seed.h"
#include "printer/list_printout.h"
#include "settings/settings.h"
#include "shell/batch_formats.h"
#include "shell/batch_messages.h"
#include "shell/batch_options.h"
#include "shell/calendar_commands.h"
#include "shell/period_arguments.h"
#include "shell/weather_continuation.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/period.h"
#include "weather/period_rules.h"
#include "weather/weather_file.h"
#include "weather/weather_texts.h"

namespace nimbo::shell {
namespace {

// The state that the interactive program has after its start: the period's dates and the day
// arrays with the settings' number of days.
bool PrepareForecastState(int& exit_code) {
  // When the dates cannot be made, the day arrays are not tried; both failures end as lack of
  // memory.
  if (!calendar::RecreateDates(config::TheSettings().novadi_datumsformat) ||
      !weather::MakeZeitAry(config::TheSettings().zeitraum_dauer)) {
    exit_code = ShortOfMemory();
    return false;
  }
  return true;
}

// One day's fields as the csv and json forms give them; the texts are views into the weather's
// tables.
struct DayFields {
  // Counts from 0, the day before the period's first.
  int day;
  // Empty when the layout has no date column.
  std::string date;
  std::array<int, 4> numbers;  // season, situation, wind, temperature as stored
  std::array<std::string_view, 3> texts;
};

// The numbers and texts are put in the order of kFieldNames, which the csv and json forms rely on.
// The local DayTexts ends with this function, but the trimmed views stay valid because they point
// into the weather's tables.
DayFields FieldsOf(const weather::TZeitAry& days, int day, const weather::ListLayout& layout) {
  const std::uint8_t code = days.Jahreszeit(day);
  const weather::DayTexts texts =
      weather::TagesTexte(code, days.Lage(day), days.Wind(day), days.Temperatur(day));
  return {day,
          layout.datums_spalte ? base::Trim(weather::TagesDatum(layout, day)) : "",
          {code, days.Lage(day), days.Wind(day), days.Temperatur(day)},
          {base::TrimmedView(texts.lage), base::TrimmedView(texts.wind),
           base::TrimmedView(texts.third)}};
}

// The positions matter: 0 and 1 are day and date, 2 to 5 the numbers, 6 to 8 the texts. PrintJson
// reaches them by these offsets, so a new field has to be entered there and in FieldsOf too.
constexpr std::array<std::string_view, 9> kFieldNames = {"Tag",      "Datum",    "Jahreszeit",
                                                         "Lage",     "Wind",     "Temperatur",
                                                         "Lagetext", "Windtext", "Temperaturtext"};

void PrintCsv(BatchOutput& out, const weather::TZeitAry& days, const weather::ListLayout& layout) {
  out.Line(CsvLine(std::vector<std::string>(kFieldNames.begin(), kFieldNames.end())));
  // Day 0 is included here, unlike in the text and Markdown forms: a Count() of 3 gives the
  // heading and four rows.
  for (int day = 0; day <= days.Count(); ++day) {
    const DayFields fields = FieldsOf(days, day, layout);
    // Day, date, numbers, texts: the row must be built in the order of the heading.
    std::vector<std::string> row = {base::IntStr(fields.day), fields.date};
    for (const int number : fields.numbers) row.push_back(base::IntStr(number));
    row.insert(row.end(), fields.texts.begin(), fields.texts.end());
    out.Line(CsvLine(row));
  }
}

void PrintJson(BatchOutput& out, const weather::TZeitAry& days, const weather::ListLayout& layout,
               std::string_view description) {
  // Every field's name and what stands between it and its value; the names are letters only and
  // need no escapes.
  std::array<std::string, kFieldNames.size()> keys;
  // The comma leads, so a key can be appended straight after the value before it; keys[2] is `,
  // "Jahreszeit": `.
  for (std::size_t i = 0; i < keys.size(); ++i)
    keys[i] = ", \"" + std::string(kFieldNames[i]) + "\": ";
  // One line kept from day to day, its pieces appended.
  std::string line = "{\"beschreibung\": ";
  AppendJsonString(line, description, true);
  line += ", \"tage\": [";
  out.Line(line);
  for (int day = 0; day <= days.Count(); ++day) {
    const DayFields fields = FieldsOf(days, day, layout);
    // Assigning starts the line afresh for each day. "Tag" opens the object and therefore has no
    // comma in front.
    line = "  {\"Tag\": ";
    base::AppendInt(line, fields.day);
    line += ", \"Datum\": ";
    AppendJsonString(line, fields.date, true);
    for (std::size_t i = 0; i < fields.numbers.size(); ++i) {
      // Skips day and date: i = 0 takes "Jahreszeit", i = 3 "Temperatur".
      line += keys[2 + i];
      base::AppendInt(line, fields.numbers[i]);
    }
    for (std::size_t i = 0; i < fields.texts.size(); ++i) {
      // The texts' names follow the four numbers: i = 0 takes "Lagetext", i = 2 "Temperaturtext".
      line += keys[6 + i];
      AppendJsonString(line, fields.texts[i], true);
    }
    // JSON allows no comma after the last element. With Count() = 0, day 0 is the only object and
    // gets none.
    line += day < days.Count() ? "}," : "}";
    out.Line(line);
  }
  // Closes the array "tage" and the object that the first line opened.
  out.Line("]}");
}

void PrintMarkdown(BatchOutput& out, const weather::TZeitAry& days,
                   const weather::ListLayout& layout, std::string_view description) {
  out.Line(description);
  out.Line("");
  // At sea the third text is a direction. The heading is chosen once for the whole table, by the
  // current season and not day by day; the csv and json names stay the same in either case.
  const bool sea = weather::AktuelleJahreszeit() == weather::kSee;
  const std::string third = sea ? "Richtung" : "Temperatur";
  out.Line(layout.datums_spalte ? "| Nr | Datum | Lage | Wind | " + third + " |"
                                : "| Nr | Lage | Wind | " + third + " |");
  // Needs as many cells as the heading, five with a date and four without, or Markdown does not
  // take the lines for a table.
  out.Line(layout.datums_spalte ? "|---:|---|---|---|---|" : "|---:|---|---|---|");
  for (int day = 1; day <= days.Count(); ++day) {
    const DayFields fields = FieldsOf(days, day, layout);
    std::string line = "| " + base::IntStr(day) + " |";
    // Must follow the same condition as the heading, or the cells would shift by one column.
    if (layout.datums_spalte) line += " " + fields.date + " |";
    // Appended in pieces, as a string and a string_view cannot simply be joined with +.
    for (const std::string_view text : fields.texts) {
      line += ' ';
      line += text;
      line += " |";
    }
    out.Line(line);
  }
}

// The current weather as the list shows it, or in one of the other forms.
void PrintWeather(Format format, bool raw) {
  // The day arrays must exist by now; both commands call PrepareForecastState before they get
  // here.
  const weather::TZeitAry& days = *weather::ZeitAry();
  const weather::ListLayout layout = weather::CurrentLayout();
  const std::string description = base::Trim(weather::PeriodeBeschreibung());
  // The JSON's texts are in UTF-8 already, made so where they are escaped; everything else in it
  // is ASCII.
  BatchOutput out(raw || format == Format::kJson);
  switch (format) {
    case Format::kText:
      out.Line(description);
      out.Line(base::TrimRight(
          weather::WetterKopf(weather::AktuelleJahreszeit(), weather::DatumsSpalte)));
      for (int day = 1; day <= days.Count(); ++day) {
        // Each line gets its own day's season, since a period entered by dates can run through
        // several.
        out.Line(base::TrimRight(weather::WetterZeile(days, day, days.Jahreszeit(day), layout)));
      }
      break;
    case Format::kCsv:
      PrintCsv(out, days, layout);
      break;
    case Format::kJson:
      PrintJson(out, days, layout, description);
      break;
    case Format::kMarkdown:
      PrintMarkdown(out, days, layout, description);
      break;
  }
}

// The weather on standard output, or with --drucken on the printer port (exit 2 when that fails).
int Output(Format format, const BatchArgs& args) {
  // DruckeWetter takes no arguments and works from the shared state, so neither the format nor
  // --cp437 has an effect on this path.
  if (args.Has("--drucken")) return printer::DruckeWetter() ? 0 : 2;
  PrintWeather(format, args.Has("--cp437"));
  return 0;
}

// The period as the entry dialogs set it; false after the message when it is refused.
bool SetPeriod(const PeriodArguments& period, int& exit_code) {
  // The start date is set for both kinds of period. A dated one takes its end from EndDatum, which
  // must be set before SetzeDatumsPeriode; a seasonal one is given its number of days and its
  // season directly.
  calendar::StartDatum()->SetzeTag(static_cast<std::uint16_t>(period.start));
  weather::PeriodOutcome outcome;
  if (period.dated) {
    calendar::EndDatum()->SetzeTag(static_cast<std::uint16_t>(period.end));
    outcome = weather::SetzeDatumsPeriode();
  } else {
    outcome = weather::SetzeSaisonPeriode(static_cast<std::uint16_t>(period.tage), period.season);
  }
  if (!outcome.accepted) {
    exit_code = BatchError(outcome.hint);
    return false;
  }
  // A shortage is no refusal: it is told in a line and the command goes on.
  if (!outcome.shortage.empty()) BatchLine(outcome.shortage);
  return true;
}

}  // namespace

// The literals are joined before the suffix applies, so the one _cpv at the end covers every line.
// The options named here have to be kept in step with the lists that RunWetter gives to
// ParseBatchArgs.
const std::string_view kWetterHelp =
    "nimbo wetter (--tage N --jahreszeit J [--beginn TAG] | --von TAG --bis TAG) [--seed ZAHL]\n"
    "             [--format text|csv|json|markdown] [--speichern DATEI.AGW] [--cp437] [--drucken]\n"
    "nimbo wetter --fortsetzen ALT.AGW (--tage N [--jahreszeit J] [--beginn TAG] |\n"
    "             [--von TAG] --bis TAG) [weitere Angaben wie oben]\n"
    "  Das Wetter eines Zeitraums, Tag für Tag ausgewürfelt: N Tage (1 bis 999) in einer\n"
    "  Jahreszeit, oder die Tage von --von bis --bis, jeder in der Jahreszeit seines Datums.\n"
    "  J        1 Sommer, 2 Herbst, 3 Winter, 4 Frühling, 5 Wüste, 6 See (Zahl oder Wort)\n"
    "  TAG      ein Tag des Jahres (1 bis 365), ein Datum wie 12PRA oder eines wie 3T07G,\n"
    "           so wie es dasteht (35PRA gibt es nicht); ohne --beginn das Startdatum\n"
    "  --seed ZAHL        dieselbe Zahl gibt dasselbe Wetter (sonst NIMBO_SEED, sonst die Uhr)\n"
    "  --format F         text (die Liste), csv, json oder markdown\n"
    "  --speichern DATEI  legt das Wetter zudem als Wetterdatei ab\n"
    "  --fortsetzen ALT   setzt das Wetter der Datei ALT fort: ihr letzter Tag wird Tag 0, der\n"
    "                     Zeitraum beginnt am Tag danach; ohne --jahreszeit und --bis wie dort\n"
    "  --drucken          druckt die Liste auf LPT1 (NIMBO_LPT1) statt sie auszugeben\n"
    "  --cp437            Ausgabe in Codepage 437 statt UTF-8\n"
    "  Ohne Angabe gelten die Einstellungen der NIMBO.INI.\n"_cpv;

const std::string_view kZeigeHelp =
    "nimbo zeige DATEI.AGW [--format text|csv|json|markdown] [--cp437] [--drucken]\n"
    "nimbo zeige DATEI.AGK [--cp437] [--drucken]\n"
    "  Gibt eine Wetterdatei so aus, wie nimbo wetter das Wetter ausgibt, eine\n"
    "  Kalenderdatei so, wie nimbo kalender den Kalender ausgibt.\n"
    "  --format F  text (die Liste), csv, json oder markdown\n"
    "  --cp437     Ausgabe in Codepage 437 statt UTF-8\n"
    "  --drucken   druckt die Liste auf LPT1 (NIMBO_LPT1) statt sie auszugeben\n"_cpv;

// Checks whatever can be judged from the arguments alone before it touches the forecast's state,
// so a mistyped option ends the command with nothing rolled, saved or printed.
int RunWetter(const std::vector<std::string>& raw) {
  // The first list holds the switches that stand alone, the second the options that take a value.
  const BatchArgs args = ParseBatchArgs(raw, {"--cp437", "--drucken"},
                                        {"--tage", "--jahreszeit", "--beginn", "--von", "--bis",
                                         "--seed", "--format", "--speichern", "--fortsetzen"});
  if (args.error) return BatchError(*args.error);
  if (!args.words.empty()) return BatchError("Unbekannte Angabe: " + args.words[0]);
  int exit_code = 0;
  if (PrintingRefused(args, exit_code)) return exit_code;
  // Stays empty without --seed; ForecastSeed then finds the seed by itself.
  std::optional<std::uint64_t> seed;
  if (const auto value = args.Value("--seed")) {
    seed = platform::ParseSeed(*value);
    if (!seed) return BatchError("--seed erwartet eine Zahl, nicht: " + *value);
  }
  const auto format = FormatArgument(args, exit_code);
  if (!format) return exit_code;
  const auto stored = args.Value("--fortsetzen");
  std::optional<PeriodArguments> period;
  // Without --fortsetzen the arguments alone give the period, and it is checked right here. With
  // it, season and start may come from the stored file, so the period has to wait until that has
  // been read.
  if (!stored && !(period = PeriodOf(args, exit_code))) return exit_code;
  if (!PrepareForecastState(exit_code)) return exit_code;
  std::optional<Continuation> from;
  if (stored) {
    // Loads the old weather into the shared state, so it has to come after PrepareForecastState
    // and before SetPeriod, which replaces the old period. What is still needed of it is kept in
    // from.
    from = ReadContinuation(*stored, exit_code);
    // The test of from must stand first, because ContinuedPeriodOf is given what it holds.
    if (!from || !(period = ContinuedPeriodOf(args, *from, exit_code))) return exit_code;
  }
  if (!SetPeriod(*period, exit_code)) return exit_code;
  base::Dice dice(weather::ForecastSeed(seed));
  // A continued weather hands over its stored last day as day 0: with --fortsetzen and --tage 5
  // the new days 1 to 5 follow on from it. Otherwise no day is given.
  weather::RollCurrentPeriod(dice, {}, from ? std::optional(from->day) : std::nullopt);
  weather::WetterStatus = 2;
  // Saving comes before the output, so when it fails no weather is printed and the exit code is
  // that of the failure.
  if (const auto path = args.Value("--speichern")) {
    if (!weather::SaveWeatherFile(*path)) return SaveFailed(*path);
  }
  return Output(*format, args);
}

// Takes exactly one file. A calendar goes to RunZeigeKalender before any forecast state is made; a
// weather file is loaded into that state and printed by the same Output as freshly rolled weather.
int RunZeige(const std::vector<std::string>& raw) {
  const BatchArgs args = ParseBatchArgs(raw, {"--cp437", "--drucken"}, {"--format"});
  if (args.error) return BatchError(*args.error);
  if (args.words.empty()) return BatchError("Bitte eine Wetterdatei angeben.");
  // The second word is the first one too many, so it is the one named.
  if (args.words.size() > 1) return BatchError("Unbekannte Angabe: " + args.words[1]);
  int exit_code = 0;
  if (PrintingRefused(args, exit_code)) return exit_code;
  const auto format = FormatArgument(args, exit_code);
  if (!format) return exit_code;
  const std::string& path = args.words[0];
  // In upper case, so that "wetter.agw" is taken like "WETTER.AGW"; the extension includes its
  // dot.
  const std::string extension = base::UpStr(base::SplitFileName(path).extension);
  if (extension == ".AGK") {
    if (*format != Format::kText) return BatchError("Einen Kalender gibt es nur als Text.");
    return RunZeigeKalender(path, args.Has("--cp437"), args.Has("--drucken"));
  }
  // Any other extension is refused by name alone, without an attempt to read the file.
  if (extension != ".AGW")
    return LoadFailed(path, weather::LoadReason(weather::WeatherRead::kNotWeather));
  // Makes the dates in the form of NIMBO.INI. The file brings its own form, which is why they are
  // made a second time after loading.
  if (!PrepareForecastState(exit_code)) return exit_code;
  const weather::WeatherRead read = weather::LoadWeatherFile(path);
  if (read != weather::WeatherRead::kRead) return LoadFailed(path, weather::LoadReason(read));
  // The dates of the description in the file's form, as the command that saved it wrote them.
  if (!calendar::RecreateDates(config::TheSettings().novadi_datumsformat)) return ShortOfMemory();
  return Output(*format, args);
}

}  // namespace nimbo::shell
