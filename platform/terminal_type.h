// Whether the terminal description of a terminal type is there and can show a screen.
#pragma once

#include <string>

namespace nimbo::platform {

// True when the terminal type is described and its description can place the cursor (a
// "dumb" terminal cannot), for the terminal on descriptor fd.
bool TerminalTypeUsable(const std::string& term, int fd);

}  // namespace nimbo::platform
