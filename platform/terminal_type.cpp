#include "platform/terminal_type.h"

#include <curses.h>
#include <term.h>

namespace nimbo::platform {

// Asked of the description alone before the screen is set up: the curses library keeps memory
// behind when setting up a screen fails, which a known answer avoids.
bool TerminalTypeUsable(const std::string& term, int fd) {
  int error = 0;
  TERMINAL* const before = cur_term;
  if (setupterm(term.c_str(), fd, &error) != OK) return false;
  const char* cup = tigetstr("cup");
  const bool usable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
  TERMINAL* const probe = set_curterm(before);
  del_curterm(probe);
  return usable;
}

}  // namespace nimbo::platform
