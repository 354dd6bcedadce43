// The words of a batch command: options with and without a value, and the other words.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nimbo::shell {

struct BatchArgs {
  std::set<std::string> flags;                // "--cp437"
  std::map<std::string, std::string> values;  // "--von" → "1.1.1996"
  std::vector<std::string> words;             // everything else, in order
  std::optional<std::string> error;           // "Unbekannte Angabe: WORT"

  bool Has(const std::string& flag) const { return flags.count(flag) > 0; }
  std::optional<std::string> Value(const std::string& option) const;
};

// Reads the words: a known flag, a known option with the word after it as value or joined to it
// by "=" ("--seed=7"); any other word that begins with "-" is an error, the rest are plain words,
// and so is every word after "--".
BatchArgs ParseBatchArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& options);

// The end of a batch command on bad input: the one line on standard error, exit code 2.
[[nodiscard]] int BatchError(const std::string& message);

// The end of a batch command whose file could not be saved: the file and the reason on one line,
// exit code 2.
[[nodiscard]] int SaveFailed(const std::string& path);

// The end of every batch command and of the usage texts, once their results are out: an output
// that failed makes the command fail, exit code 2 after the one line that says why, unless the
// command has failed already.
[[nodiscard]] int OutputChecked(int exit_code);

// The end of a batch command whose file could not be loaded: the file and the reason on one line
// (without a reason the message has been given), exit code 2.
[[nodiscard]] int LoadFailed(const std::string& path, const std::string& reason);

// --drucken sends the list to the printer port, where no other form and no raw bytes go: true
// (after the message) when the words ask for one of them beside it.
[[nodiscard]] bool PrintingRefused(const BatchArgs& args, int& exit_code);

// Results on standard output: UTF-8, or the raw bytes with --cp437; PrintLine adds a line end.
void PrintText(const std::string& cp437, bool raw);
void PrintLine(const std::string& cp437, bool raw);

// Many result lines, written in blocks so that a long result needs little memory.
class BatchOutput {
 public:
  explicit BatchOutput(bool raw) : raw_(raw) {}
  BatchOutput(const BatchOutput&) = delete;
  BatchOutput& operator=(const BatchOutput&) = delete;
  ~BatchOutput() { Flush(); }

  void Line(std::string_view cp437);
  // Whole lines with their line ends.
  void Text(std::string_view cp437);
  void Flush();

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  bool raw_;
  std::string pending_;
};

// An option value 1..max, or nothing.
[[nodiscard]] std::optional<int> ChoiceValue(const std::string& text, int max);

}  // namespace nimbo::shell
