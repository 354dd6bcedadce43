// The monkey: the whole interactive program on the headless screen, started again and again,
// driven by random keys, and checked after every key.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/memory_register.h"
#include "platform/headless.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "tests/monkey/monkey_files.h"
#include "tests/monkey/monkey_keys.h"
#include "tests/monkey/watchdog.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"
#include "tui/echo_line.h"
#include "tui/footer_line.h"
#include "tui/help.h"

#if defined(__SANITIZE_ADDRESS__)
#define NIMBO_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBO_MONKEY_SANITIZED 1
#endif
#endif
#ifdef NIMBO_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace nimbo::testing {
namespace {

using platform::KeyWord;

// How the program leaves the test's process: its Halt, or the monkey giving up a run.
struct ProgramEnded {
  int code;
};
struct RunAbandoned {};

[[noreturn]] void EndProgram(int code) { throw ProgramEnded{code}; }

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? fallback : std::strtoull(value, nullptr, 10);
}

// The keys of one run before the monkey walks out of the program on its own.
constexpr std::uint64_t kKeysPerRun = 2500;
// Keys on the way out after which the program counts as one that cannot be left.
constexpr std::uint64_t kKeysHome = 400;
constexpr std::chrono::seconds kWatchdogBound{60};

// The heap budgets of the runs with little memory, and how often such a run comes.
constexpr std::size_t kSmallHeaps[] = {6000, 9000, 14000, 25000, 60000, 150000};
constexpr int kSmallHeapEvery = 4;

const std::vector<std::vector<std::string>> kParameters = {
    {}, {}, {"/MEM"}, {"/VERBOSE"}, {"-mem", "verbose"}};

// Texts that only a fault of the program shows.
constexpr std::string_view kFaultTexts[] = {"): Overflow.", "): Release error."};

std::string FaultIn(std::string_view text) {
  for (const std::string_view fault : kFaultTexts) {
    const std::size_t at = text.find(fault);
    if (at != std::string_view::npos) {
      const std::size_t from = text.rfind('\x07', at);
      return std::string(
          text.substr(from == std::string_view::npos ? 0 : from + 1, at + fault.size()));
    }
  }
  return "";
}

std::string RowText(const platform::Cells& cells, int y) {
  std::string text;
  for (int x = 0; x < platform::kColumns; ++x) text += cells[(y - 1) * platform::kColumns + x].ch;
  return text;
}

// The register's objects by type and level; objects made anew come in another order.
std::vector<std::string> RegisterImage() {
  std::vector<std::string> image;
  if (const base::TSpeicherRegister* reg = base::SpeicherRegister()) {
    for (int i = 1; i <= reg->Count(); ++i) {
      image.push_back(reg->ObjectAt(i)->TypName() + "@" + std::to_string(reg->LevelAt(i)));
    }
  }
  std::sort(image.begin(), image.end());
  return image;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += part + " ";
  return text;
}

std::uint8_t Attr(int fg, int bg) { return static_cast<std::uint8_t>((bg & 0x0F) << 4 | fg); }

// Row 25 as the footer line may show it: its resting image (with "Ins" or "OVR" at the right
// while an input line runs), or one of its messages or questions over the whole row.
bool IsFooterImage(const tui::TEchoZeile& footer) {
  const tui::LineColours& c = tui::kFooterColours;
  const std::uint8_t info = Attr(c.info_fg, c.info_bg);
  const std::uint8_t echo = Attr(c.echo_fg, c.echo_bg);
  const auto& image = footer.StandardImage();
  const std::string mode = RowText(platform::TheVideo().cells, platform::kRows).substr(76, 3);
  const bool mode_shown = mode == "Ins" || mode == "OVR";
  bool resting = true;
  bool one_colour = true;
  const std::uint8_t first = platform::CellAt(1, platform::kRows)->attr;
  for (int x = 1; x <= platform::kColumns; ++x) {
    const platform::Cell& cell = *platform::CellAt(x, platform::kRows);
    const bool mode_cell = mode_shown && x >= 77 && x <= 79 && cell.attr == info;
    if (!(cell == image[x - 1] || mode_cell)) resting = false;
    if (cell.attr != first) one_colour = false;
  }
  return resting || (one_colour && (first == info || first == echo));
}

class Monkey;
Monkey* the_monkey = nullptr;

class MonkeyBackend : public platform::HeadlessBackend {
 public:
  explicit MonkeyBackend(std::function<void(const platform::Cells&)> shown)
      : shown_(std::move(shown)) {}
  void Present(const platform::Frame& frame) override {
    shown_(frame.cells);
    HeadlessBackend::Present(frame);
  }

 private:
  std::function<void(const platform::Cells&)> shown_;
};

class Monkey {
 public:
  Monkey(std::uint64_t seed, std::uint64_t keys)
      : keys_(seed), total_(keys), watchdog_(kWatchdogBound, [this] { return Report(); }) {
    the_monkey = this;
    platform::SetProcessEnd(EndProgram);
    default_budget_ = platform::HeapInUse() + static_cast<std::size_t>(platform::MemAvail());
  }
  ~Monkey() {
    platform::SetProcessEnd(nullptr);
    platform::SetBackend(nullptr);
    the_monkey = nullptr;
  }

  void Run(MonkeyFiles& files) {
    for (int run = 0; keys_.Count() < total_ && !failed_; ++run) {
      const std::string problems = files.Renew(run % 5 != 0, run % 7 == 3);
      if (!problems.empty()) {
        ADD_FAILURE() << problems << Report();
        return;
      }
      RunOnce(run);
    }
  }

  std::string Report() const { return keys_.Report() + "The screen:\n" + HeadlessScreen::Screen(); }

  int Runs() const { return runs_; }
  std::uint64_t Keys() const { return keys_.Count(); }
  std::chrono::milliseconds LongestWait() const { return watchdog_.LongestWait(); }
  const MonkeyKeys& KeySource() const { return keys_; }

 private:
  void RunOnce(int run) {
    ++runs_;
    const bool small_heap = run % kSmallHeapEvery == kSmallHeapEvery - 1;
    if (small_heap)
      platform::SetHeapBudget(kSmallHeaps[(run / kSmallHeapEvery) % std::size(kSmallHeaps)]);
    std::vector<std::string> args{"nimbo"};
    for (const std::string& p : kParameters[static_cast<std::size_t>(run) % kParameters.size()]) {
      args.push_back(p);
    }
    StartBackend();
    const std::size_t heap_before = platform::HeapInUse();
    ::testing::internal::CaptureStdout();
    int code = -1;
    try {
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      shell::Main(static_cast<int>(argv.size()), argv.data());
    } catch (const ProgramEnded& end) {
      code = end.code;
    } catch (const RunAbandoned&) {
      platform::RunExitSteps();
      code = 0;
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    platform::SetHeapBudget(default_budget_);
    AfterRun(code, heap_before, out);
    if (failed_) ADD_FAILURE() << failure_;
  }

  void StartBackend() {
    platform::ResetVideo();
    auto backend = std::make_unique<MonkeyBackend>([this](const platform::Cells& c) { Shown(c); });
    backend_ = backend.get();
    backend_->SetOnExhausted([this] { KeyWanted(); });
    platform::SetBackend(std::move(backend));
    platform::ResetWaits();
    start_register_.reset();
    fault_.clear();
    off_screen_ = platform::OffScreenWrites();
    run_keys_ = 0;
    home_keys_ = 0;
  }

  void AfterRun(int code, std::size_t heap_before, const std::string& out) {
    if (failed_) return;
    if (code != 0) Fail("the program ended with exit code " + std::to_string(code));
    if (base::SpeicherRegister() != nullptr) Fail("the register outlived the program");
    if (platform::HeapInUse() != heap_before) {
      Fail("the program kept " + std::to_string(platform::HeapInUse() - heap_before) +
           " bytes of its heap after its end");
    }
    const std::string fault = fault_.empty() ? FaultIn(out) : fault_;
    if (!fault.empty()) Fail("the program said: " + fault);
    if (platform::OffScreenWrites() != off_screen_) Fail("a write landed off the screen");
  }

  void Shown(const platform::Cells& cells) {
    if (!fault_.empty()) return;
    fault_ = FaultIn(RowText(cells, platform::kRows));
  }

  // The program waits for a key: the checks, then the next key.
  void KeyWanted() {
    watchdog_.Feed();
    if (failed_) {
      if (++home_keys_ > kKeysHome) std::abort();
      backend_->AddKeys({platform::kEsc});
      return;
    }
    ++run_keys_;
    const bool home = keys_.Count() >= total_ || run_keys_ > kKeysPerRun;
    std::string problem = Check();
    if (problem.empty() && home && ++home_keys_ > kKeysHome) {
      problem = "Esc and Alt-X do not end the program";
    }
    if (!problem.empty()) {
      Fail(problem);
      // The run ends here; its exit steps still run.
      throw RunAbandoned{};
    }
    backend_->AddKeys({home ? keys_.NextHome() : keys_.Next()});
    if (home) return;
    if (const KeyWord ahead = keys_.TypedAhead()) backend_->AddKeys({ahead});
  }

  // What is wrong at this key wait, or nothing.
  std::string Check() {
    if (!fault_.empty()) return "the program said: " + fault_;
    if (platform::OffScreenWrites() != off_screen_) return "a write landed off the screen";
    const tui::TEchoZeile* footer = tui::FooterLine();
    if (footer == nullptr) return "the program waits for a key without a footer line";
    if (!IsFooterImage(*footer)) return "row 25 is not the footer line's own image";
    // At the main menu: it reads its own keys, not those of the help window that F1 opened.
    const tui::TMenu* menu = shell::MainMenu();
    if (menu == nullptr || menu->Reading() != menu || tui::ShowHelp != tui::HilfeZeigen) return "";
    const std::vector<std::string> image = RegisterImage();
    if (!start_register_) start_register_ = image;
    if (image == *start_register_) return "";
    return "at the main menu the register holds " + Joined(image) + "instead of " +
           Joined(*start_register_);
  }

  // Kept until the run's standard output is no longer captured.
  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    failure_ = what + "\n" + Report();
  }

  MonkeyKeys keys_;
  const std::uint64_t total_;
  Watchdog watchdog_;
  MonkeyBackend* backend_ = nullptr;
  std::size_t default_budget_ = 0;
  std::optional<std::vector<std::string>> start_register_;
  std::string fault_;
  std::string failure_;
  std::uint64_t off_screen_ = 0;
  std::uint64_t run_keys_ = 0;
  std::uint64_t home_keys_ = 0;
  int runs_ = 0;
  bool failed_ = false;
};

// A sanitizer report or a crash ends the process at once: the seed and the keys go with it.
void ReportOnDeath() {
  if (the_monkey == nullptr) return;
  const std::string report = the_monkey->KeySource().Report();
  std::fputs(report.c_str(), stderr);
}

#ifndef NIMBO_MONKEY_SANITIZED
void ReportAndDie(int signal) {
  ReportOnDeath();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

void ReportDeaths() {
#ifdef NIMBO_MONKEY_SANITIZED
  __sanitizer_set_death_callback(ReportOnDeath);
#else
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    std::signal(signal, ReportAndDie);
#endif
}

TEST(Monkey, RandomKeysFindNoFault) {
  setenv("NIMBO_JETZT", "14.3.2026 10:00:00", 1);
  setenv("NIMBO_SEED", "4711", 1);
  setenv("NIMBO_LPT1", "/dev/null", 1);
  TempDir dir;
  MonkeyFiles files(NIMBO_BINARY, NIMBO_HELP_FILE);
  ASSERT_FALSE(::testing::Test::HasFailure());
  ReportDeaths();
  Monkey monkey(EnvNumber("NIMBO_MONKEY_SEED", 20250711), EnvNumber("NIMBO_MONKEY_KEYS", 20000));
  monkey.Run(files);
  std::printf("monkey: %llu keys in %d runs, the longest wait for a key %lld ms\n",
              static_cast<unsigned long long>(monkey.Keys()), monkey.Runs(),
              static_cast<long long>(monkey.LongestWait().count()));
}

}  // namespace
}  // namespace nimbo::testing
