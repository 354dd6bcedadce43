// German names of the keys, as the key tester shows them.
#pragma once

#include <string>

#include "platform/backend.h"

namespace nimbo::shell {

// "2D00 erweitert Alt-X", "1E61 normal a": the key word, how the program reads it, its name.
std::string KeyLine(platform::KeyWord word);

}  // namespace nimbo::shell
