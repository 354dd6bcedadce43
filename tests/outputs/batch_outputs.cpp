/*
 * Runs the program's batch commands in prepared working directories and returns the transcript of
 * each run under its name, with the files it saved under further names. The runs are plain lists
 * of data, built first and then worked off by RunAll in three batches. RunAll joins its threads
 * before it returns, so a batch finds the finished files of the one before it. Within a batch
 * several runs go on at once and their order is open.
 */
#include "tests/outputs/batch_outputs.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/process.h"

namespace nimbo::testing {
namespace {

using Args = std::vector<std::string>;

// One output: the transcripts of its command lines, the files they save and what they print.
struct Run {
  // The lists below fill the members by position, so a run that saves files but adds no
  // environment passes {} for env, and a new member belongs at the end. The name is the key in
  // Outputs and must differ from the names of the other runs.
  std::string name;
  std::string dir;  // one of kDirs
  std::vector<Args> commands;
  std::vector<std::string> env = {};
  std::vector<std::string> files = {};  // saved by the commands, kept as "<name> file <FILE>"
  bool printer = false;                 // kept as "<name> printer stream"
};

// The working directories and the NIMBO.INI of each (none for the defaults).
struct Dir {
  const char* name;
  const char* ini;  // UTF-8, lines ended by \n
};
constexpr Dir kDirs[] = {
    {"standard", nullptr},
    {"datiert",
     "[Eingabe-Formate]\nZeitraum mit Datum=EIN\nZeitraum mit Datum strenge Prüfung=aus\n"},
    {"streng", "[Eingabe-Formate]\nZeitraum mit Datum=EIN\n"},
    {"novadi", "[Eingabe-Formate]\nZeitraum mit Datum=EIN\nNovadi-Datumsformat=EIN\n"},
    {"eigene",
     "[Letzte Eingaben]\nStartdatum=100\n"
     "[Wetter für Tag 0]\nTemperatur=7\nWind mit Wx=8\nWind Zuschlag=2\n"
     "[Wetterkontrolle]\nNAMenlose Tage=aus\n1PRA=aus\n"
     "[JZÜ]\nEinflußbereich=10\nStärkefaktor=9\nZuschlag bei wärmerer Jahreszeit=6\n"
     "Abzug bei kälterer Jahreszeit=1\nAbstand 1PRA zum Sommerbeginn=45\n"
     "[System]\nDatums-Umrechnung=3\nJahresrechnung nach=2\n"
     "[Kalender]\nBeginn=20.6.1996\nEnde=10.7.1996\nZweispaltig=aus\n"},
    {"drucker-ascii", "[Drucker]\nDrucker-Zeichensatz=1\n"},
    {"drucker-roman8", "[Drucker]\nDrucker-Zeichensatz=2\n"},
    {"drucker-iso21", "[Drucker]\nDrucker-Zeichensatz=3\n"},
    {"drucker-knapp",
     "[Drucker]\nDrucker-Zeichensatz=3\nSeitenlänge=12\nAbstand der Trennlinien=0\n"
     "Großer Zeilenabstand=aus\nEinrückung von links=0\n"},
};

// The environment of every command: the clock and the time zone fixed, the caller's settings
// empty, which leaves them unset.
const std::vector<std::string> kEnvironment = {"NIMBO_JETZT=22.12.2026 15:00:00",
                                               "NIMBO_SEED=",
                                               "NIMBO_HEAP=",
                                               "NIMBO_LPT1=",
                                               "NIMBO_FARBEN=",
                                               "TZ=UTC0"};

// A relative name, read back by RunAll in the run's working directory. Two printer runs in one
// directory at the same time would mix their streams, so each needs a directory of its own.
const char* const kPrinterFile = "LPT1.OUT";

// For the transcript only; RunProcess gets the raw arguments. The date 30 HES 1048 BF comes out in
// quotes, and an empty argument as a bare pair of quotes instead of vanishing.
std::string Quoted(const std::string& arg) {
  return arg.find(' ') == std::string::npos && !arg.empty() ? arg : "\"" + arg + "\"";
}

// The command line, what it printed, and its exit code and messages where it gave any.
std::string Transcript(const Args& args, const ProcessResult& result) {
  std::string text = "$ nimbo";
  for (const std::string& arg : args) text += " " + Quoted(arg);
  text += "\n" + result.out;
  // Only a nonzero code adds this line, so a command that starts to fail changes its transcript
  // even when it prints the same text.
  if (result.exit_code != 0) {
    text += "[exit " + std::to_string(result.exit_code) + " signal " +
            std::to_string(result.signal) + "]\n";
  }
  if (!result.err.empty()) text += "[standard error]\n" + result.err;
  return text;
}

// The runs' outputs, several commands at once.
void RunAll(const std::vector<Run>& runs, const std::string& nimbo, const std::string& root,
            Outputs& outputs) {
  // One slot per run, sized before the threads start: a worker writes only to the slot of the
  // index it drew, so no lock is needed.
  std::vector<Outputs> made(runs.size());
  std::atomic<std::size_t> next = 0;
  auto work = [&] {
    // next++ hands out each index once over all threads. With 3 runs, a draw of 0, 1 or 2 brings
    // work, and a draw of 3 or more ends that worker.
    for (std::size_t i = next++; i < runs.size(); i = next++) {
      const Run& run = runs[i];
      const std::filesystem::path dir = std::filesystem::path(root) / run.dir;
      std::vector<std::string> env = kEnvironment;
      // The run's own settings follow the common ones, so a name can stand twice, such as
      // NIMBO_JETZT for the runs set in 1990. This counts on the later entry winning.
      env.insert(env.end(), run.env.begin(), run.env.end());
      if (run.printer) env.push_back(std::string("NIMBO_LPT1=") + kPrinterFile);
      std::string record;
      for (const Args& args : run.commands) {
        record += Transcript(args, RunProcess(nimbo, args, env, dir.string()));
        if (run.printer) {
          record += "[printer stream]\n" + ReadFile((dir / kPrinterFile).string());
          // Without this, a command that printed nothing would be recorded with the stream of the
          // command before it.
          std::filesystem::remove(dir / kPrinterFile);
        }
      }
      made[i][run.name] = record;
      for (const std::string& file : run.files) {
        made[i][run.name + " file " + file] = ReadFile((dir / file).string());
      }
    }
  };
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1, while 16
  // cores give 4 workers.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  for (unsigned t = 0; t < count; ++t) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  // merge leaves alone an entry whose name outputs already has, so of two runs with one name the
  // later output would be dropped silently.
  for (Outputs& part : made) outputs.merge(part);
}

std::string Number(int n) { return std::to_string(n); }

// The Aventurian day of real days around the end of the two days a day and at the edges of the
// range, in every conversion and reckoning.
void DateRuns(std::vector<Run>& runs) {
  // Nine commands for each of the 16 pairs of conversion and reckoning. 30.6.1996 and 1.7.1996 lie
  // on either side of the change, and the first and last entries are the edges of the range.
  const Args kDates[] = {{"1.1.1600"},
                         {"Mo 1.1.1996"},
                         {"29.2.1996"},
                         {"29.2.1996", "--nachmittags"},
                         {"30.6.1996", "--nachmittags"},
                         {"1.7.1996"},
                         {"1.7.1996", "--nachmittags"},
                         {"21.12.2026"},
                         {"31.12.9999"}};
  for (int u = 1; u <= 4; ++u) {
    for (int j = 1; j <= 4; ++j) {
      Run run{"datum umrechnung=" + Number(u) + " jahresrechnung=" + Number(j), "standard", {}};
      // args is a copy, so kDates stays unchanged for the next pair. For u=2 and j=3 the fourth
      // entry becomes: datum 29.2.1996 --nachmittags --umrechnung 2 --jahresrechnung 3.
      for (Args args : kDates) {
        args.insert(args.begin(), "datum");
        args.insert(args.end(), {"--umrechnung", Number(u), "--jahresrechnung", Number(j)});
        run.commands.push_back(args);
      }
      runs.push_back(run);
    }
  }
  // No date is given, so the clock in NIMBO_JETZT decides. This run sets it to 9:00 and the next
  // to 15:00 of the same day, each with and without --nachmittags, which keeps the effect of the
  // hour apart from that of the option.
  runs.push_back({"datum heute vor Juli 1996",
                  "standard",
                  {{"datum"}, {"datum", "--nachmittags"}},
                  {"NIMBO_JETZT=3.3.1990 09:00"}});
  runs.push_back({"datum heute nachmittags vor Juli 1996",
                  "standard",
                  {{"datum"}, {"datum", "--nachmittags"}},
                  {"NIMBO_JETZT=3.3.1990 15:00"}});
  runs.push_back({"datum heute", "standard", {{"datum"}, {"datum", "--cp437", "21.12.2026"}}});
  runs.push_back({"datum heute eigene Einstellungen", "eigene", {{"datum"}}});
  for (int u = 1; u <= 4; ++u) {
    runs.push_back({"datum aventurisch umrechnung=" + Number(u),
                    "standard",
                    {{"datum", "30 HES 1048 BF", "--umrechnung", Number(u)},
                     {"datum", "Fe 30HES 1048BF", "--umrechnung", Number(u)},
                     {"datum", "12PRA 26nH", "--umrechnung", Number(u)},
                     {"datum", "3NAM 1020BF", "--umrechnung", Number(u), "--jahresrechnung", "2"},
                     {"datum", "30FIR 1022BF", "--umrechnung", Number(u), "--format", "json"},
                     {"datum", "1NAM 1023nBF", "--umrechnung", Number(u)}}});
  }
  for (const char* format : {"csv", "json", "markdown"}) {
    runs.push_back({std::string("datum format ") + format,
                    "standard",
                    {{"datum", "1.1.1996", "--format", format},
                     {"datum", "1.7.1996", "--format", format, "--jahresrechnung", "4"}}});
  }
  runs.push_back({"datum falsche Angaben",
                  "standard",
                  {{"datum", "31.12.1599"},
                   {"datum", "32.1.2000"},
                   {"datum", "--umrechnung", "5"},
                   {"datum", "1.1.2000", "2.1.2000"}}});
}

// Calendars over a year across July 1996 and over a change of year, in every conversion,
// reckoning and layout.
void CalendarRuns(std::vector<Run>& runs) {
  for (const char* layout : {"einspaltig", "zweispaltig"}) {
    for (int u = 1; u <= 4; ++u) {
      for (int j = 1; j <= 4; ++j) {
        const Args options = {std::string("--") + layout, "--umrechnung", Number(u),
                              "--jahresrechnung", Number(j)};
        Run run{std::string("kalender ") + layout + " umrechnung=" + Number(u) +
                    " jahresrechnung=" + Number(j),
                "standard",
                {}};
        for (const auto& [from, to] :
             {std::pair{"1.1.1996", "31.12.1996"}, std::pair{"20.12.2026", "10.1.2027"}}) {
          Args args = {"kalender", "--von", from, "--bis", to};
          args.insert(args.end(), options.begin(), options.end());
          run.commands.push_back(args);
        }
        runs.push_back(run);
      }
    }
  }
  runs.push_back(
      {"kalender cp437",
       "standard",
       {{"kalender", "--von", "28.6.1996", "--bis", "3.7.1996", "--cp437"},
        {"kalender", "--von", "28.6.1996", "--bis", "3.7.1996", "--einspaltig", "--cp437"}}});
  runs.push_back({"kalender 44 Jahre ab 1.1.1600 gekürzt",
                  "standard",
                  {{"kalender", "--von", "1.1.1600", "--bis", "1.1.1700", "--einspaltig"}}});
  for (const char* format : {"csv", "json", "markdown"}) {
    runs.push_back({std::string("kalender format ") + format,
                    "standard",
                    {{"kalender", "--von", "28.6.1996", "--bis", "3.7.1996", "--format", format},
                     {"kalender", "--von", "30.12.2026", "--bis", "2.1.2027", "--format", format,
                      "--umrechnung", "3", "--jahresrechnung", "2", "--speichern", "F.AGK"}},
                    {},
                    {"F.AGK"}});
  }
  // No range is given, so it comes from the settings: the defaults here, and 20.6.1996 to
  // 10.7.1996 from the NIMBO.INI of eigene in the next run.
  runs.push_back({"kalender Bereich der Einstellungen", "standard", {{"kalender"}}});
  runs.push_back({"kalender Bereich eigener Einstellungen", "eigene", {{"kalender"}}});
  runs.push_back({"kalender falsche Angaben",
                  "standard",
                  {{"kalender", "--von", "2.1.2000", "--bis", "1.1.2000"},
                   {"kalender", "--von", "1.1.1599"},
                   {"kalender", "--einspaltig", "--zweispaltig"},
                   {"kalender", "--drucken", "--cp437"}}});
  // The same eleven years under three heap budgets, so a difference between these transcripts
  // comes from the budget alone.
  for (const int heap : {14000, 30000, 60000}) {
    runs.push_back({"kalender NIMBO_HEAP=" + Number(heap),
                    "standard",
                    {{"kalender", "--von", "1.1.1990", "--bis", "31.12.2000"}},
                    {"NIMBO_HEAP=" + Number(heap)}});
  }
  // ReadingRuns opens both AGK files and ZWEI.ics by name in this directory, so a change of name
  // here has to be made there too.
  runs.push_back(
      {"kalender speichern",
       "standard",
       {{"kalender", "--von", "25.6.1996", "--bis", "5.7.1996", "--speichern", "ZWEI.AGK", "--ical",
         "ZWEI.ics"},
        {"kalender", "--von", "25.6.1996", "--bis", "5.7.1996", "--einspaltig", "--umrechnung", "4",
         "--jahresrechnung", "3", "--speichern", "EINS.AGK", "--ical", "EINS.ics"}},
       {},
       {"ZWEI.AGK", "ZWEI.ics", "EINS.AGK", "EINS.ics"}});
}

// The empty entry stands for text, chosen by leaving --format out. The others must keep the word
// of the format at index 1, where FormatName reads it.
const Args kFormats[] = {{}, {"--format", "csv"}, {"--format", "json"}, {"--format", "markdown"}};

std::string FormatName(const Args& format) { return format.empty() ? "text" : format[1]; }

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Weather of every season and climate, by season and by dates, in every format, saved.
void WeatherRuns(std::vector<Run>& runs) {
  // The file names spell out the umlauts and keep to eight characters before the dot, hence
  // FRUEHLNG. ReadingRuns names SOMMER, SEE and WUESTE again.
  const struct {
    const char* word;
    const char* file;
  } kSeasons[] = {{"sommer", "SOMMER.AGW"},     {"herbst", "HERBST.AGW"}, {"winter", "WINTER.AGW"},
                  {"frühling", "FRUEHLNG.AGW"}, {"wüste", "WUESTE.AGW"},  {"see", "SEE.AGW"}};
  for (const auto& [season, file] : kSeasons) {
    const Args period = {"wetter", "--tage", "40", "--jahreszeit", season, "--seed", "7"};
    for (const Args& format : kFormats) {
      runs.push_back({"wetter " + FormatName(format) + " " + season + " seed=7",
                      "standard",
                      {With(period, format)}});
    }
    runs.push_back({std::string("wetter text ") + season + " seed=7 datiert beginn=350",
                    "datiert",
                    {With(period, {"--beginn", "350"})}});
    runs.push_back({std::string("wetter speichern ") + season,
                    "standard",
                    {With(period, {"--speichern", file})},
                    {},
                    {file}});
  }
  // The first and last rows ask for the same days with the same seed in different directories, so
  // what differs between their outputs comes from the settings of eigene. In both, the end, 20, is
  // a lower number than the start, 300.
  const struct {
    const char* name;
    const char* dir;
    Args period;
  } kDated[] = {
      {"300 bis 20", "standard", {"--von", "300", "--bis", "20"}},
      {"1PRA bis 30PRA", "standard", {"--von", "1PRA", "--bis", "30PRA"}},
      {"80 bis 100", "standard", {"--von", "80", "--bis", "100"}},
      {"novadi 1T1G bis 5RHEL", "novadi", {"--von", "1T1G", "--bis", "5RHEL"}},
      {"eigene Einstellungen 300 bis 20", "eigene", {"--von", "300", "--bis", "20"}},
  };
  for (const auto& dated : kDated) {
    for (const Args& format : kFormats) {
      runs.push_back({"wetter " + FormatName(format) + " " + dated.name + " seed=11",
                      dated.dir,
                      {With(With({"wetter", "--seed", "11"}, dated.period), format)}});
    }
  }
  runs.push_back(
      {"wetter speichern 300 bis 20",
       "standard",
       {{"wetter", "--von", "300", "--bis", "20", "--seed", "3", "--speichern", "DATIERT.AGW"}},
       {},
       {"DATIERT.AGW"}});
  // 3T07G is in the date form that the NIMBO.INI of novadi switches on, so this run and the later
  // reading of NOVADI.AGW both belong in that directory.
  runs.push_back({"wetter speichern novadi",
                  "novadi",
                  {{"wetter", "--tage", "12", "--jahreszeit", "see", "--beginn", "3T07G", "--seed",
                    "5", "--speichern", "NOVADI.AGW"}},
                  {},
                  {"NOVADI.AGW"}});
  runs.push_back({"wetter text cp437",
                  "standard",
                  {{"wetter", "--tage", "9", "--jahreszeit", "wüste", "--seed", "2", "--cp437"},
                   {"wetter", "--tage", "9", "--jahreszeit", "6", "--seed", "2", "--cp437"}}});
  runs.push_back({"wetter Startdatum eigener Einstellungen",
                  "eigene",
                  {{"wetter", "--tage", "30", "--jahreszeit", "1", "--seed", "4"}}});
  runs.push_back(
      {"wetter streng geprüft",
       "streng",
       {{"wetter", "--tage", "30", "--jahreszeit", "winter", "--beginn", "1PRA", "--seed", "4"}}});
  // 1000 days is one more than the 999 of the heap runs below, and season 7 is one past the six
  // words of kSeasons. The first command names no period at all.
  runs.push_back({"wetter falsche Angaben",
                  "standard",
                  {{"wetter"},
                   {"wetter", "--tage", "1000", "--jahreszeit", "1"},
                   {"wetter", "--tage", "5", "--jahreszeit", "7"},
                   {"wetter", "--von", "35PRA", "--bis", "2PRA"},
                   {"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "-3"},
                   {"wetter", "--tage", "5", "--jahreszeit", "1", "--format", "xml"},
                   {"wetter", "--tage", "5", "--jahreszeit", "1", "--format", "csv", "--cp437"}}});
  for (const int heap : {3000, 5000, 6000}) {
    runs.push_back(
        {"wetter NIMBO_HEAP=" + Number(heap),
         "standard",
         {{"wetter", "--tage", "999", "--jahreszeit", "2", "--seed", "7", "--format", "csv"}},
         {"NIMBO_HEAP=" + Number(heap)}});
  }
}

// What reads the saved files: the list of each in every format, and periods going on from them.
void ReadingRuns(std::vector<Run>& runs) {
  // The first batch saves these files, so these runs cannot move into it: there they might start
  // before the files exist.
  for (const char* file : {"SOMMER.AGW", "SEE.AGW", "WUESTE.AGW", "DATIERT.AGW"}) {
    for (const Args& format : kFormats) {
      runs.push_back({"zeige " + FormatName(format) + " " + file,
                      "standard",
                      {With({"zeige", file}, format)}});
    }
  }
  runs.push_back(
      {"zeige text cp437 NOVADI.AGW",
       "novadi",
       {{"zeige", "NOVADI.AGW", "--cp437"}, {"zeige", "NOVADI.AGW", "--format", "json"}}});
  runs.push_back(
      {"zeige AGK",
       "standard",
       {{"zeige", "ZWEI.AGK"}, {"zeige", "EINS.AGK"}, {"zeige", "EINS.AGK", "--cp437"}}});
  // FEHLT.AGW is saved by no run and has to stay that way. ZWEI.ics does exist, but as the
  // calendar's iCalendar output, not as an AGK or AGW file.
  runs.push_back({"zeige falsche Angaben",
                  "standard",
                  {{"zeige"},
                   {"zeige", "FEHLT.AGW"},
                   {"zeige", "ZWEI.ics"},
                   {"zeige", "ZWEI.AGK", "--format", "csv"}}});
  // None of these commands passes --speichern, a rule to keep: other runs of the batch read the
  // same files at the same time.
  const struct {
    const char* name;
    Args args;
  } kContinued[] = {
      {"sommer --tage 10", {"--fortsetzen", "SOMMER.AGW", "--tage", "10"}},
      {"see --tage 10 --beginn 1", {"--fortsetzen", "SEE.AGW", "--tage", "10", "--beginn", "1"}},
      {"DATIERT --tage 10", {"--fortsetzen", "DATIERT.AGW", "--tage", "10"}},
      {"DATIERT --bis 40", {"--fortsetzen", "DATIERT.AGW", "--bis", "40"}},
      {"wüste --tage 5 --jahreszeit winter",
       {"--fortsetzen", "WUESTE.AGW", "--tage", "5", "--jahreszeit", "winter"}},
      {"see --jahreszeit sommer", {"--fortsetzen", "SEE.AGW", "--tage", "5", "--jahreszeit", "1"}},
  };
  for (const auto& continued : kContinued) {
    runs.push_back(
        {std::string("wetter fortsetzen ") + continued.name,
         "standard",
         {With(With({"wetter", "--seed", "13"}, continued.args), {"--format", "json"})}});
  }
}

// The printouts of a weather and of both calendar layouts in every character set.
void PrinterRuns(std::vector<Run>& runs) {
  for (const char* dir : {"drucker-ascii", "drucker-roman8", "drucker-iso21", "drucker-knapp"}) {
    // The two {} are env and files; the true after them sets printer, which makes RunAll pass
    // NIMBO_LPT1 and record the stream after each command.
    runs.push_back(
        {std::string("drucken ") + dir,
         dir,
         {{"wetter", "--tage", "30", "--jahreszeit", "herbst", "--seed", "7", "--drucken"},
          {"wetter", "--tage", "8", "--jahreszeit", "see", "--seed", "7", "--drucken"},
          {"kalender", "--von", "28.6.1996", "--bis", "3.7.1996", "--drucken"},
          {"kalender", "--von", "28.6.1996", "--bis", "3.7.1996", "--einspaltig", "--drucken"}},
         {},
         {},
         true});
  }
}

void HelpRuns(std::vector<Run>& runs) {
  runs.push_back({"hilfe",
                  "standard",
                  {{"--help"},
                   {"/?"},
                   {"--version"},
                   {"datum", "--help"},
                   {"kalender", "--help"},
                   {"wetter", "--help"},
                   {"zeige", "--help"}}});
}

// Nothing is cleared: a directory that exists keeps its files, and a NIMBO.INI already in standard
// would stay there.
void MakeDirs(const std::string& root) {
  for (const Dir& dir : kDirs) {
    const std::filesystem::path path = std::filesystem::path(root) / dir.name;
    std::filesystem::create_directories(path);
    if (dir.ini == nullptr) continue;
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the first command starts. Binary mode keeps the line ends as ProgramText returns them.
    std::ofstream(path / "NIMBO.INI", std::ios::binary) << ProgramText(dir.ini);
  }
}

}  // namespace

// The lists may be built in any order, but first must be run before second, because it saves the
// AGW and AGK files and the ZWEI.ics that second opens. printing has directories of its own and
// depends on neither.
Outputs BatchOutputs(const std::string& nimbo, const std::string& dir) {
  MakeDirs(dir);
  std::vector<Run> first;
  HelpRuns(first);
  DateRuns(first);
  CalendarRuns(first);
  WeatherRuns(first);
  std::vector<Run> second;
  ReadingRuns(second);
  std::vector<Run> printing;
  PrinterRuns(printing);
  Outputs outputs;
  RunAll(first, nimbo, dir, outputs);
  RunAll(second, nimbo, dir, outputs);
  RunAll(printing, nimbo, dir, outputs);
  return outputs;
}

}  // namespace nimbo::testing
