// The words of a batch command: options with and without a value, and the other words.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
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

// Reads the words: a known flag, a known option with the word after it as value; any other word
// that begins with "--" is an error, the rest are plain words.
BatchArgs ParseBatchArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& options);

// The end of a batch command on bad input: the one line on standard error, exit code 2.
int BatchError(const std::string& message);

// A line of results on standard output: UTF-8, or the raw bytes with --cp437.
void PrintLine(const std::string& cp437, bool raw);

// An option value 1..max, or nothing.
std::optional<int> ChoiceValue(const std::string& text, int max);

}  // namespace nimbo::shell
