// Every batch command under every heap budget, run as the real program: it ends with exit 0 and
// the whole result (or a result that one line on standard error explains), or with exit 2 and one
// line; never by a signal, and the files of its working directory stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "tests/shell/run_nimbo.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Settings that change every command's result, so that a command that did not read them shows.
constexpr char kIni[] =
    "[Letzte Eingaben]\r\nZeitraum Dauer=40\r\nStartdatum=100\r\n"
    "[Eingabe-Formate]\r\nZeitraum mit Datum=EIN\r\nNovadi-Datumsformat=EIN\r\n"
    "[System]\r\nDatums-Umrechnung=Auf Jahresmitte justiert\r\n"
    "Jahresrechnung nach=Bosparans Fall (nBF)\r\n[Kalender]\r\nZweispaltig=aus\r\n";

struct SweepCase {
  std::string name;
  std::vector<std::string> args;
  bool with_ini = true;
  std::string saves;  // the file the command is asked to write
};

void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kWetter = {"wetter", "--tage", "30", "--jahreszeit",
                                          "2",      "--seed", "7"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const SweepCase kCases[] = {
    {"datum", {"datum", "1.1.1990"}, true, ""},
    // A list of about 100,000 bytes, cut when memory runs short, and saved.
    {"kalender",
     {"kalender", "--von", "1.1.1996", "--bis", "31.12.1997", "--speichern", "NEU.AGK"},
     true,
     "NEU.AGK"},
    {"wetter", kWetter, true, ""},
    {"wetter_csv", With(kWetter, {"--format", "csv"}), true, ""},
    {"wetter_json", With(kWetter, {"--format", "json"}), true, ""},
    {"wetter_markdown", With(kWetter, {"--format", "markdown"}), true, ""},
    {"wetter_ohne_ini", With(kWetter, {"--speichern", "NEU.AGW"}), false, "NEU.AGW"},
    {"zeige_agw", {"zeige", "W.AGW"}, true, ""},
    {"zeige_agk", {"zeige", "K.AGK"}, true, ""},
};

Files FilesIn(const fs::path& dir) {
  Files files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename()] = testing::ReadFile(entry.path());
  }
  return files;
}

void WriteFiles(const fs::path& dir, const Files& files) {
  fs::create_directory(dir);
  for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Standard error on one line, for the report.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', '|');
  return text;
}

struct Outcome {
  int heap = -1;  // -1: the program's own budget
  testing::ProcessResult run;
  Files files;
};

class MemorySweep : public ::testing::TestWithParam<SweepCase> {
 protected:
  void SetUp() override {
    const fs::path dir = root_.path() / "vorlage";
    WriteFiles(dir, {{"NIMBO.INI", kIni}});
    for (const auto& args :
         {With(kWetter, {"--speichern", "W.AGW"}),
          {"kalender", "--von", "1.1.1996", "--bis", "31.3.1996", "--speichern", "K.AGK"}}) {
      ASSERT_EQ(Nimbo(args, {}, dir).exit_code, 0);
    }
    if (!GetParam().with_ini) fs::remove(dir / "NIMBO.INI");
    template_ = FilesIn(dir);
    reference_ = Run(-1, root_.path() / "referenz");
    ASSERT_EQ(reference_.run.exit_code, 0) << reference_.run.err;
    ASSERT_EQ(reference_.run.err, "");
    ASSERT_NE(reference_.run.out, "");
  }

  Outcome Run(int heap, const fs::path& dir) const {
    WriteFiles(dir, template_);
    Outcome outcome{heap, {}, {}};
    std::vector<std::string> env;
    if (heap >= 0) env.push_back("NIMBO_HEAP=" + std::to_string(heap));
    outcome.run = Nimbo(GetParam().args, env, dir);
    outcome.files = FilesIn(dir);
    fs::remove_all(dir);
    return outcome;
  }

  // The runs under these budgets, a few at a time: each case is a test of its own, and the tests
  // run side by side.
  std::vector<Outcome> RunAll(const std::vector<int>& heaps) const {
    constexpr int kWorkers = 4;
    std::vector<Outcome> outcomes(heaps.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
      workers.emplace_back([&] {
        for (std::size_t i = next++; i < heaps.size(); i = next++) {
          outcomes[i] = Run(heaps[i], root_.path() / ("lauf" + std::to_string(i)));
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
    return outcomes;
  }

  bool Whole(const Outcome& o) const {
    return o.run.exit_code == 0 && o.run.err.empty() && o.run.out == reference_.run.out &&
           o.files == reference_.files;
  }

  // The smallest budget with the whole result, found by halving.
  int Need() const {
    int short_of = 0;
    int enough = 1 << 22;
    if (!Whole(Run(enough, root_.path() / "genug"))) {
      ADD_FAILURE() << "not the whole result with " << enough << " bytes";
      return enough;
    }
    while (enough - short_of > 1) {
      const int mid = short_of + (enough - short_of) / 2;
      (Whole(Run(mid, root_.path() / "mitte")) ? enough : short_of) = mid;
    }
    return enough;
  }

  // What is wrong with a run, or nothing.
  std::string Fault(const Outcome& o) const {
    const testing::ProcessResult& r = o.run;
    const std::string said = OneLine(r.err);
    if (r.signal != 0) return "killed by signal " + std::to_string(r.signal) + ": " + said;
    if (r.exit_code != 0 && r.exit_code != 2) return "exit " + std::to_string(r.exit_code);
    if (r.exit_code == 2 && Lines(r.err) != 1) return "exit 2 with: " + said;
    if (r.exit_code == 0 && !r.err.empty() && Lines(r.err) != 1) return "exit 0 with: " + said;
    if (r.exit_code == 0 && r.err.empty() && r.out != reference_.run.out) {
      return "another result without a word";
    }
    // What the command was asked to save is there after a success, and whole unless a line says
    // that it was cut; after a failure it is whole or not there.
    Files expected = template_;
    const std::string& saves = GetParam().saves;
    const bool saved = o.files.count(saves) > 0;
    if (!saves.empty() && (r.exit_code == 0 || saved)) {
      const bool cut = r.exit_code == 0 && !r.err.empty() && saved;
      expected[saves] = cut ? o.files.at(saves) : reference_.files.at(saves);
    }
    if (o.files != expected) return "the files changed: " + said;
    return {};
  }

  testing::TempDir root_;
  Files template_;
  Outcome reference_;
};

TEST_P(MemorySweep, EveryBudgetEndsCleanlyAndLeavesTheFiles) {
  std::vector<int> heaps;
  for (int heap = 0; heap <= 12000; heap += NIMBO_SWEEP_STEP) heaps.push_back(heap);
  const int need = Need();
  for (int heap = std::max(0, need - 500); heap <= need + 100; heap += 5) heaps.push_back(heap);
  int faults = 0;
  std::string shown;
  for (const Outcome& o : RunAll(heaps)) {
    const std::string fault = Fault(o);
    if (fault.empty()) continue;
    if (++faults <= 8) shown += "\n  NIMBO_HEAP=" + std::to_string(o.heap) + ": " + fault;
  }
  EXPECT_EQ(faults, 0) << "needs " << need << " bytes;" << shown;
}

INSTANTIATE_TEST_SUITE_P(BatchCommands, MemorySweep, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nimbo::shell
