// Key words as a failing test shows them: each by its name and its word.
#pragma once

#include <deque>
#include <string>

#include "platform/backend.h"

namespace nimbo::testing {

// "Strg-Links 73E0, a 1E61"; nothing for no keys.
std::string Named(const std::deque<platform::KeyWord>& keys);

}  // namespace nimbo::testing
