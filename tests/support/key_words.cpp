/*
 * Joins key words into one comma-separated line, converting each name from CP437 to UTF-8 and
 * padding its word to four upper-case hex digits.
 */
#include "tests/support/key_words.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace nimbo::testing {

std::string Named(const std::deque<platform::KeyWord>& keys) {
  std::string out;
  for (const platform::KeyWord key : keys) {
    char word[8];
    std::snprintf(word, sizeof word, " %04X", key);
    if (!out.empty()) out += ", ";
    out += platform::Cp437ToUtf8(platform::KeyName(key)) + word;
  }
  return out;
}

}  // namespace nimbo::testing
