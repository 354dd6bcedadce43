// Command-line switches.
#pragma once

#include <string_view>

namespace nimbo::base {

// True when a parameter (first 100 characters, one leading "/" or "-" dropped) equals name in
// upper case; no abbreviation.
bool ParamGiven(std::string_view name);

// The switch VERBOSE: the developer wording of messages (object, operation and error code) and
// the developer's views of the forecast and the weather list.
bool Verbose();

// The switch TESTLAUF: a run that stores nothing (no weather, no printout, no NIMBO.INI).
bool Testlauf();

// True when a parameter is exactly this word: in its letter case, its marks as they stand.
bool ParamIs(std::string_view word);

}  // namespace nimbo::base
