/*
 * Plays scripted key sequences against the whole program and collects the screens and files they
 * lead to. For each flow a directory is prepared and a child process forked, in which the program
 * runs on a headless backend. Whenever that backend has no key left, the driver keeps the screen
 * reached so far and types the next step. The child cannot share its map with the parent, so it
 * writes the screens and a possible failure into a record file, which the parent reads once the
 * child has ended. Files left by the flow are added last.
 */
#include "tests/outputs/screen_outputs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "shell/program.h"
#include "tests/support/process.h"
#include "tests/support/screen.h"

namespace nimbo::testing {
namespace {

namespace fs = std::filesystem;
using platform::KeyWord;

using platform::kEsc, platform::kReturn, platform::kTab, platform::kSpace, platform::kDown,
    platform::kEnd, platform::kPgDn, platform::kF1, platform::kAltD, platform::kAltE,
    platform::kAltJ, platform::kAltK, platform::kAltM, platform::kAltP, platform::kAltS,
    platform::kAltT, platform::kAltZ, platform::kUp, platform::kAltX, platform::kDel,
    platform::kCtrlC;

// Keys typed, then the screen at the next wait for a key kept under "screen <flow>: <name>"
// (not kept without a name).
struct Step {
  std::vector<KeyWord> keys;
  std::string name = {};
};

struct Flow {
  std::string name;
  std::vector<Step> steps;
  const char* ini = nullptr;            // NIMBO.INI before the start (UTF-8), none without it
  std::vector<std::string> files = {};  // left by the flow, kept as "screen <flow>: file <FILE>"
  std::vector<std::string> params = {};
  std::vector<std::string> inputs = {};  // weather and calendar files there before the start
};

// One key for each character: the text goes to code page 437 first, where an umlaut is a single
// byte. The cast to unsigned char keeps bytes above 127 from turning negative.
std::vector<KeyWord> Typed(std::string_view text) {
  std::vector<KeyWord> keys;
  for (const char c : platform::Utf8ToCp437Lossy(text)) {
    keys.push_back(Char(static_cast<unsigned char>(c)));
  }
  return keys;
}

// Lets a step join control keys and typed text, such as Ctrl-C, a file name and Return, in one
// list.
std::vector<KeyWord> operator+(std::vector<KeyWord> a, const std::vector<KeyWord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Where the flows run: a name of the same length on every machine, since the file selection
// shows it.
constexpr const char* kRootPattern = "/tmp/nimbo-screens-XXXXXX";

// The screen as it is shown: its rows as UTF-8, then each cell's attribute in two hexadecimal
// digits, then the cursor. Where the rows show the flows' directory (the file selection does),
// the random part of its name is left out.
std::string ScreenRecord(const std::string& root) {
  const platform::Video& video = platform::TheVideo();
  std::string text = HeadlessScreen::Screen();
  // The root and the pattern have the same length, since mkdtemp only exchanges the six X's, so
  // the replacement moves no column of the row.
  for (std::size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) {
    text.replace(at, root.size(), kRootPattern);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int y = 1; y <= platform::kRows; ++y) {
    for (int x = 1; x <= platform::kColumns; ++x) {
      // The high four bits come first: an attribute of 0x1F is written as "1f". Cells are counted
      // from 1, in columns as in rows.
      const std::uint8_t attr = platform::CellAt(x, y)->attr;
      text += kDigits[attr >> 4];
      text += kDigits[attr & 0xF];
    }
    text += "\n";
  }
  text += "cursor " + std::to_string(video.cursor_x) + "," + std::to_string(video.cursor_y) +
          (platform::CursorShapeVisible(video.cursor_shape) ? " shown" : " hidden") +
          (video.blink ? ", blinking\n" : ", bright backgrounds\n");
  return text;
}

// Carries the exit code from the place where the program ends itself back to RunFlowHere, which
// still has the record to write.
struct ProgramEnded {
  int code;
};
// Thrown out of the wait for a key when a flow has no step left, as there is no key that could be
// given.
struct FlowAbandoned {};

[[noreturn]] void EndProgram(int code) { throw ProgramEnded{code}; }

// Types the steps of a flow and keeps their screens.
class FlowDriver {
 public:
  // Flow, root and outputs are held by reference and must outlive the driver.
  FlowDriver(const Flow& flow, const std::string& root, Outputs& outputs)
      : flow_(flow), root_(root), outputs_(outputs) {}

  // Runs each time the backend is out of keys. The screen now showing is the result of the step
  // before, so it is kept before the next step is typed. With the step {kEsc}, "Hauptmenü", one
  // call types Esc and the following call keeps the screen under that name.
  void KeyWanted(platform::HeadlessBackend& backend) {
    if (!pending_.empty()) outputs_[Name(pending_)] = ScreenRecord(root_);
    pending_.clear();
    // The program should have ended on the keys of the last step. The failure text is made before
    // the throw, while the screen still shows where the program is waiting.
    if (next_ == flow_.steps.size()) {
      failure_ = "it waits for a key after its last step:\n" + HeadlessScreen::Screen();
      throw FlowAbandoned{};
    }
    const Step& step = flow_.steps[next_++];
    for (const KeyWord key : step.keys) backend.AddKeys({key});
    pending_ = step.name;
  }

  // An end counts as expected only when each step was typed and no named screen is outstanding. A
  // name on the last step would therefore fail here, since its screen is kept only at a further
  // wait: the step that ends the program has to go without one.
  void Ended(int code) {
    if (next_ != flow_.steps.size() || !pending_.empty()) {
      failure_ = "it ended (exit code " + std::to_string(code) + ") before its step " +
                 std::to_string(next_) + ":\n" + HeadlessScreen::Screen();
    }
  }

  // Empty as long as the flow went as its steps say.
  const std::string& Failure() const { return failure_; }

  std::string Name(const std::string& what) const { return "screen " + flow_.name + ": " + what; }

 private:
  const Flow& flow_;
  const std::string& root_;
  Outputs& outputs_;
  // Index of the step to type next, which is also the number of steps already typed.
  std::size_t next_ = 0;
  // Name of the screen that the next wait will show; empty when the last typed step keeps none.
  std::string pending_;
  std::string failure_;
};

// A file's bytes; a file that is not there is said so.
std::string FileRecord(const fs::path& path) {
  return fs::exists(path) ? ReadFile(path.string()) : "[no such file]\n";
}

// The files that flows load, each made by the command whose last word names it.
const std::vector<std::vector<std::string>> kMadeFiles = {
    {"wetter", "--tage", "30", "--jahreszeit", "sommer", "--seed", "3", "--speichern",
     "SOMMER.AGW"},
    {"wetter", "--tage", "60", "--jahreszeit", "see", "--seed", "5", "--speichern", "SEE.AGW"},
    {"wetter", "--von", "12PRA", "--bis", "20RON", "--seed", "9", "--speichern", "DATIERT.AGW"},
};

// The files above, and a weather file cut short.
void MakeInputs(const std::string& nimbo, const fs::path& made) {
  fs::create_directories(made);
  for (const std::vector<std::string>& args : kMadeFiles) {
    const ProcessResult run =
        RunProcess(nimbo, args, {"NIMBO_JETZT=22.12.2026 15:00:00"}, made.string());
    EXPECT_EQ(run.exit_code, 0) << args.back() << ": " << run.err;
  }
  const std::string whole = ReadFile((made / "SOMMER.AGW").string());
  std::ofstream(made / "KAPUTT.AGW", std::ios::binary) << whole.substr(0, whole.size() / 2);
}

// The flows' directory, removed at the end.
struct FlowsRoot {
  // A copy of the pattern that mkdtemp can write the real name into. An empty path afterwards
  // means that no directory was made, and the destructor then removes nothing.
  std::string path = kRootPattern;
  FlowsRoot() {
    if (mkdtemp(path.data()) == nullptr) path.clear();
  }
  ~FlowsRoot() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

// The entries one after the other, each its name, its size and its bytes on lines of their own.
std::string Serialized(const Outputs& outputs) {
  // The size in front lets the bytes hold line ends of their own; a name must not hold one. The
  // entry "a" with the bytes "x\ny" becomes "a\n3\nx\ny\n".
  std::string text;
  for (const auto& [name, bytes] : outputs) {
    text += name + "\n" + std::to_string(bytes.size()) + "\n" + bytes + "\n";
  }
  return text;
}

// Reads back what Serialized wrote. In "a\n3\nx\ny\n" the name ends at 1 and the size at 3, so the
// bytes are the 3 from position 4, and the next entry would start at 3 + 1 + 3 + 1 = 8, the end of
// the text.
Outputs Deserialized(const std::string& text) {
  Outputs outputs;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t name_end = text.find('\n', at);
    const std::size_t size_end = text.find('\n', name_end + 1);
    if (size_end == std::string::npos) break;
    const std::size_t size = std::stoul(text.substr(name_end + 1, size_end - name_end - 1));
    outputs[text.substr(at, name_end - at)] = text.substr(size_end + 1, size);
    at = size_end + 1 + size + 1;
  }
  return outputs;
}

// The flow in this process, which it leaves by _exit: its screens and what went wrong (under the
// name "") go into the file at record.
[[noreturn]] void RunFlowHere(const Flow& flow, const std::string& root, const fs::path& dir,
                              const fs::path& record) {
  Outputs outputs;
  FlowDriver driver(flow, root, outputs);
  // Only the child changes its directory, so the test process keeps its own.
  fs::current_path(dir);
  const int null = open("/dev/null", O_WRONLY);
  // What the program prints to standard output stays out of the test's own output.
  dup2(null, STDOUT_FILENO);
  // The same moment as the one the input files are made at. Clock, video, backend, waits and
  // process end are all set before the program starts.
  platform::FixClock(platform::ParseMoment("22.12.2026 15:00:00"));
  platform::ResetVideo();
  auto backend = std::make_unique<platform::HeadlessBackend>();
  // The backend is about to be moved away, but the callback still has to add keys to it, so a
  // plain pointer is kept.
  platform::HeadlessBackend* headless = backend.get();
  headless->SetOnExhausted([&] { driver.KeyWanted(*headless); });
  platform::SetBackend(std::move(backend));
  platform::ResetWaits();
  // The program's end becomes an exception, so that control returns here and the screens can still
  // be saved.
  platform::SetProcessEnd(EndProgram);
  std::vector<std::string> args{"nimbo"};
  args.insert(args.end(), flow.params.begin(), flow.params.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  try {
    shell::Main(static_cast<int>(argv.size()), argv.data());
  } catch (const ProgramEnded& end) {
    driver.Ended(end.code);
  } catch (const FlowAbandoned&) {
    // An abandoned flow was torn out of a wait for a key and did not end by itself, so the exit
    // steps are run from here.
    platform::RunExitSteps();
  }
  // The empty name cannot clash with a screen, since Name puts "screen " in front of each of them.
  if (!driver.Failure().empty()) outputs[""] = driver.Failure();
  // The stream is a temporary and closes at the end of this statement. That matters, as _exit
  // flushes no streams.
  std::ofstream(record, std::ios::binary) << Serialized(outputs);
  // Leaving by _exit skips the exit handlers and static destructors that the child inherited from
  // the test process.
  _exit(0);
}

// Each flow starts the program in a process of its own, as a user does: nothing that one run
// leaves in the program's variables reaches the next.
void RunFlow(const Flow& flow, const std::string& root, const fs::path& dir, Outputs& outputs) {
  // The record lies beside the flow's directory, as in "flow3.record" next to "flow3", so the flow
  // does not find a foreign file among its own.
  const fs::path record = fs::path(root) / (dir.filename().string() + ".record");
  const pid_t child = fork();
  if (child == 0) RunFlowHere(flow, root, dir, record);
  int status = 0;
  // Covers a failed fork or wait, a child killed by a signal and a nonzero exit code. Nothing of
  // the flow is then added, not even its files.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "flow \"" << flow.name << "\" did not run to its end (status " << status
                  << ")";
    return;
  }
  Outputs made = Deserialized(ReadFile(record.string()));
  if (made.contains("")) {
    ADD_FAILURE() << "flow \"" << flow.name << "\": " << made[""];
    // The failure text is taken out before the merge, or it would be kept as an output. Screens
    // reached before the failure are still merged.
    made.erase("");
  }
  // A merge leaves names that are already there as they are, so two flows of the same name would
  // lose screens.
  outputs.merge(made);
  for (const std::string& file : flow.files) {
    outputs["screen " + flow.name + ": file " + file] = FileRecord(dir / file);
  }
}

// A step without keys, such as start, uses up one wait and types nothing; with a name it keeps the
// screen of the wait after it, as the first flow does with "INI-Frage". Names of flows and screens
// become names of outputs, which the hash test refuses when they hold a slash. The texts are UTF-8
// and are converted when typed or written.
std::vector<Flow> Flows() {
  const Step start = {{}};
  const Step to_menu = {{kEsc}};
  return {
      {"erster Start",
       {{{}, "INI-Frage"}, {{Char('j')}, "Credits"}, {{kEsc}, "Hauptmenü"}, {{kAltX}}},
       nullptr,
       {"NIMBO.INI"}},
      {"Zeitraum",
       {start,
        to_menu,
        {{Char('1')}, "Dialog"},
        {{Char('*'), Char('+'), kReturn, kReturn, kDown, kDown}, "Jahreszeit-Liste"},
        {{kSpace}, "Winter gewählt"},
        {{kAltK}, "Wetteransicht"},
        {{kDown, kDown, kAltE}, "Editor"},
        {{Char('+'), kTab, Char('-')}, "Editor geändert"},
        {{kReturn}, "Wetteransicht nach dem Editor"},
        {{kAltD}, "Druckeinstellungen"},
        {{kAltK}, "Frage nach dem Ausdruck"},
        {{kReturn}, "nach dem Ausdruck"},
        {{kAltS}, "Speichern"},
        {std::vector<KeyWord>{kCtrlC} + Typed("WINTER") + std::vector<KeyWord>{kReturn},
         "nach dem Speichern"},
        {{kEsc}, "Hauptmenü mit Wetter"},
        {{kAltX}}},
       "[Letzte Eingaben]\nZeitraum Dauer=20\n",
       {"LPT1.OUT", "NIMBO.INI", "WINTER.AGW"}},
      {"Datumsspanne",
       {start,
        to_menu,
        {{Char('2')}, "Dialog"},
        {{kAltK}, "Wetteransicht"},
        {{kPgDn}, "Wetteransicht Seite 2"},
        {{kEnd}, "Wetteransicht Ende"},
        {{kEsc}, "Hauptmenü"},
        {{kAltX}}},
       "[Letzte Eingaben]\nStartdatum=350\nEndDatum=20\n"},
      {"Seewetter",
       {start,
        to_menu,
        {{Char('1')}, "Dialog"},
        {{kAltK}, "Wetteransicht"},
        {{kAltE}, "Editor"},
        {{kTab, Char('+'), kTab, Char('+')}, "Editor geändert"},
        {{kReturn}, "Wetteransicht nach dem Editor"},
        {{kEsc}},
        {{kAltX}, "Frage vor dem Ende"},
        {{Char('N')}}},
       "[Letzte Eingaben]\nJahreszeit=6\nZeitraum Dauer=12\n"},
      {"Novadi",
       {start,
        to_menu,
        {{Char('1')}, "Dialog"},
        {{kAltK}, "Vorschlag bei strenger Prüfung"},
        {{kReturn}, "Dialog mit dem Vorschlag"},
        {{kAltK}, "Wetteransicht"},
        {{kEsc}},
        {{kAltX}}},
       "[Letzte Eingaben]\nZeitraum Dauer=15\nStartdatum=360\n"
       "[Eingabe-Formate]\nZeitraum mit Datum=EIN\nNovadi-Datumsformat=EIN\n"},
      {"Wetter laden",
       {start,
        to_menu,
        {{Char('3')}, "Dateiauswahl"},
        {{kTab}, "Dateiliste"},
        {{kDown, kReturn}, "geladenes Wetter"},
        {{kEsc, Char('4')}, "Wetter zeigen"},
        {{kEsc}},
        {{kAltX}}},
       "",
       {},
       {},
       {"SOMMER.AGW", "SEE.AGW", "DATIERT.AGW"}},
      {"Kalender",
       {start,
        to_menu,
        {{Char('6')}, "Kalender-Menü"},
        {{kReturn}, "Neuer Kalender"},
        {{kReturn, kReturn, kReturn, kReturn, kReturn}, "Kalenderansicht"},
        {{kDown, kAltE}, "Zeile bearbeiten"},
        {Typed("!") + std::vector<KeyWord>{kReturn}, "Zeile bearbeitet"},
        {{kDown, kDel}, "Zeile gelöscht"},
        {{kAltD}, "Druckeinstellungen"},
        {{kAltK}, "Frage nach dem Ausdruck"},
        {{kReturn}, "nach dem Ausdruck"},
        {{kAltS}, "Speichern"},
        {std::vector<KeyWord>{kCtrlC} + Typed("JUNI") + std::vector<KeyWord>{kReturn},
         "nach dem Speichern"},
        {{kEsc}, "Hauptmenü"},
        {{Char('6'), kDown, kReturn}, "Kalender laden"},
        {{kTab}, "Kalenderliste"},
        {{kReturn}, "geladener Kalender"},
        {{kEsc}},
        {{Char('6'), kDown, kDown, kReturn}, "Kalender löschen"},
        {{kTab}, "Kalenderliste zum Löschen"},
        {{kReturn}, "Frage vor dem Löschen"},
        {{Char('j')}, "zweite Frage vor dem Löschen"},
        {{Char('j')}, "nach dem Löschen"},
        {{kAltX}}},
       "[Kalender]\nBeginn=25.6.1996\nEnde=5.7.1996\n",
       {"JUNI.AGK", "JUNI.BAK", "LPT1.OUT"}},
      {"Kalender einspaltig speichersparend",
       {start,
        to_menu,
        {{Char('6'), kReturn}, "Neuer Kalender"},
        {{kReturn, kReturn, kReturn, kReturn, kReturn}, "Kalenderansicht"},
        {{kPgDn}, "Kalenderansicht Seite 2"},
        {{kEsc}},
        {{kAltX}}},
       "[Kalender]\nBeginn=25.6.1996\nEnde=25.8.1996\nZweispaltig=aus\n"
       "Speichersparend (aber langsam)=EIN\n"},
      {"Einstellungen",
       {start,
        to_menu,
        {{Char('7')}, "Optionen-Menü"},
        {{Char('1')}, "Wetter-Einstellungen"},
        {{kAltM, kSpace, kAltT, Char('+')}, "Wetter-Einstellungen geändert"},
        {{kAltZ, kUp, kReturn}, "Hauptmenü"},
        {{Char('7'), Char('2')}, "Allgemein"},
        {{kAltJ}, "Jahresrechnung-Liste"},
        {{kDown, kSpace}, "Jahresrechnung gewählt"},
        {{kAltZ, kSpace}, "Allgemein geändert"},
        {{kAltP, kUp, kReturn}, "Hauptmenü nach den Einstellungen"},
        {{kAltX}}},
       "",
       {"NIMBO.INI"}},
      {"Speicheranzeige",
       {start,
        {{kEsc}, "Hauptmenü"},
        {{Char('3')}, "Dateiauswahl mit unvollständiger Datei"},
        {std::vector<KeyWord>{kCtrlC} + Typed("KAPUTT.AGW") + std::vector<KeyWord>{kReturn},
         "nach dem Laden der unvollständigen Datei"},
        {std::vector<KeyWord>{Char('3'), kCtrlC} + Typed("SOMMER.AGW") +
             std::vector<KeyWord>{kReturn},
         "Wetteransicht"},
        {{kEsc}},
        {{kAltX}}},
       "",
       {},
       {"/MEM", "VERBOSE"},
       {"SOMMER.AGW", "KAPUTT.AGW"}},
      {"Informationen",
       {start,
        to_menu,
        {{Char('8')}, "Informationen-Menü"},
        {{kReturn}, "Allgemeines"},
        {{kPgDn}, "Allgemeines weiter"},
        {{kEsc, kEsc}, "Hauptmenü"},
        {{kF1}, "Hilfe zum Hauptmenü"},
        {{kEsc, Char('1'), kF1}, "Hilfe zum Zeitraum-Dialog"},
        {{kEsc, kEsc}},
        {{kAltX}}},
       ""},
  };
}

}  // namespace

// The input files are made once, before the first flow, and each flow works on copies, so one that
// changes or deletes a file does not affect the others. Without a root directory the result is
// empty and the test is marked as failed.
Outputs ScreenOutputs(const std::string& nimbo, const std::string& help_file) {
  FlowsRoot root;
  if (root.path.empty()) {
    ADD_FAILURE() << "cannot make " << kRootPattern;
    return {};
  }
  const fs::path made = fs::path(root.path) / "made";
  MakeInputs(nimbo, made);
  const std::string help = ReadFile(help_file);
  Outputs outputs;
  int number = 0;
  for (const Flow& flow : Flows()) {
    // Only the root's name is masked in the screens, not this part. A flow put in front of others
    // shifts their numbers, and with them any path shown on a screen.
    const fs::path dir = fs::path(root.path) / ("flow" + std::to_string(++number));
    fs::create_directories(dir);
    std::ofstream(dir / "NIMBO.HLP", std::ios::binary) << help;
    // A null pointer leaves the file out, while an empty text makes an empty NIMBO.INI: the
    // program then starts with a settings file that sets nothing.
    if (flow.ini != nullptr) {
      std::ofstream(dir / "NIMBO.INI", std::ios::binary) << ProgramText(flow.ini);
    }
    // An input has to be one of the files that MakeInputs leaves; copy_file throws when the source
    // is not there.
    for (const std::string& input : flow.inputs) fs::copy_file(made / input, dir / input);
    RunFlow(flow, root.path, dir, outputs);
  }
  return outputs;
}

}  // namespace nimbo::testing
