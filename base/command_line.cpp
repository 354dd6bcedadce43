/*
 * Answers whether a command-line switch was given by scanning the parameters anew on each call,
 * with no result kept between calls.
 */
#include "base/command_line.h"

#include "base/strings.h"
#include "platform/params.h"

namespace nimbo::base {

bool ParamGiven(std::string_view name) {
  const std::string wanted = UpStr(name.substr(0, 80));
  for (int i = 1; i <= platform::ParamCount(); ++i) {
    std::string param = platform::ParamStr(i).substr(0, 100);
    // One mark is dropped: "-verbose" matches VERBOSE, while "--verbose" keeps a "-" and does not.
    if (!param.empty() && (param.front() == '/' || param.front() == '-')) param.erase(0, 1);
    if (UpStr(param) == wanted) return true;
  }
  return false;
}

bool Verbose() { return ParamGiven("VERBOSE"); }

bool Testlauf() { return ParamGiven("TESTLAUF"); }

bool ParamIs(std::string_view word) {
  for (int i = 1; i <= platform::ParamCount(); ++i) {
    if (platform::ParamStr(i) == word) return true;
  }
  return false;
}

}  // namespace nimbo::base
