/*
 * Keeps one process-wide set of faults, indexed by save step, which the Inject functions fill and
 * SaveFault, WriteLimit and NamedTemporary read. With NIMBO_SAVE_FAULTS defined, the set starts
 * from the environment at the first use of State; otherwise it starts empty. Asking uses nothing
 * up, so a fault stays until it is replaced or cleared.
 */
#include "platform/save_faults.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace nimbo::platform {
namespace {

constexpr std::size_t kShortWrite = 7;

// The value of a SaveStep is the index into both arrays, so a step added to the enum needs a
// higher count here.
constexpr std::size_t kStepCount = 6;

struct Faults {
  std::array<int, kStepCount> errors{};
  std::array<int, kStepCount> signals{};
  std::size_t write_limit = 0;
  bool named = false;
};

#ifdef NIMBO_SAVE_FAULTS

constexpr std::pair<std::string_view, SaveStep> kSteps[] = {
    {"create", SaveStep::kCreate}, {"write", SaveStep::kWrite}, {"sync", SaveStep::kSync},
    {"link", SaveStep::kLink},     {"close", SaveStep::kClose}, {"rename", SaveStep::kRename}};

constexpr std::pair<std::string_view, int> kErrors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO},
                                                        {"EACCES", EACCES}, {"EROFS", EROFS},
                                                        {"EDQUOT", EDQUOT}, {"EXDEV", EXDEV}};

constexpr std::pair<std::string_view, int> kSignals[] = {{"SIGTERM", SIGTERM},
                                                         {"SIGINT", SIGINT},
                                                         {"SIGHUP", SIGHUP},
                                                         {"SIGQUIT", SIGQUIT},
                                                         {"SIGKILL", SIGKILL}};

template <class Value, std::size_t N>
const Value* Lookup(const std::pair<std::string_view, Value> (&table)[N], std::string_view word) {
  for (const auto& [name, value] : table) {
    if (name == word) return &value;
  }
  return nullptr;
}

// A fault that cannot be read would let a test pass without it: the program stops at once.
[[noreturn]] void Refuse(std::string_view entry) {
  const std::string text = "NIMBO_SAVE_FAULT: unknown fault " + std::string(entry) + "\n";
  if (write(STDERR_FILENO, text.data(), text.size()) < 0) {
    // Nowhere left to tell it.
  }
  std::_Exit(2);
}

// Entries add up, and a later one for the same step and kind replaces the earlier. For "write:EIO"
// the colon is at 5, "write" gives index 1, and errors[1] becomes EIO.
void Add(Faults& faults, std::string_view entry) {
  if (entry == "short") {
    faults.write_limit = kShortWrite;
  } else if (entry == "named") {
    faults.named = true;
  } else if (entry == "kill") {
    faults.signals[static_cast<std::size_t>(SaveStep::kRename)] = SIGKILL;
  } else {
    const std::size_t colon = entry.find(':');
    const SaveStep* step =
        colon == std::string_view::npos ? nullptr : Lookup(kSteps, entry.substr(0, colon));
    // An entry without a colon has to stop here, because colon + 1 would wrap round to 0 below.
    if (step == nullptr) Refuse(entry);
    const std::string_view what = entry.substr(colon + 1);
    const auto index = static_cast<std::size_t>(*step);
    if (const int* error = Lookup(kErrors, what)) {
      faults.errors[index] = *error;
    } else if (const int* sig = Lookup(kSignals, what)) {
      faults.signals[index] = *sig;
    } else {
      Refuse(entry);
    }
  }
}

Faults FromEnvironment() {
  Faults faults;
  const char* value = std::getenv("NIMBO_SAVE_FAULT");
  std::string_view rest = value == nullptr ? "" : value;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    // An empty entry between two commas reaches Add and is refused; a single comma at the end
    // leaves rest empty and passes.
    Add(faults, rest.substr(0, comma));
    rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
  }
  return faults;
}

#else

Faults FromEnvironment() { return {}; }

#endif

Faults& State() {
  static Faults faults = FromEnvironment();
  return faults;
}

}  // namespace

void InjectSaveFault(SaveStep step, int error) {
  State().errors[static_cast<std::size_t>(step)] = error;
}

void InjectSaveSignal(SaveStep step, int sig) {
  State().signals[static_cast<std::size_t>(step)] = sig;
}

void InjectShortWrites(std::size_t most) { State().write_limit = most; }

void InjectNamedTemporary() { State().named = true; }

// Drops the faults from the environment too, which is not read again.
void ClearSaveFaults() { State() = {}; }

int SaveFault(SaveStep step) {
  const auto index = static_cast<std::size_t>(step);
  // The signal comes first; if its handler returns or it is held back, the step still gets its
  // error, 0 meaning none.
  if (const int sig = State().signals[index]) raise(sig);
  return State().errors[index];
}

std::size_t WriteLimit(std::size_t asked) {
  const std::size_t limit = State().write_limit;
  // With a limit of 7, a write of 4096 bytes is cut to 7 and one of 3 stays 3.
  return limit == 0 ? asked : std::min(asked, limit);
}

bool NamedTemporary() { return State().named; }

}  // namespace nimbo::platform
