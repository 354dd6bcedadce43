#include "platform/terminal_type.h"

#include <curses.h>
#include <term.h>

namespace nimbo::platform {

// Asked of the description alone before the screen is set up: the curses library keeps memory
// behind when setting up a screen fails, which a known answer avoids.
TerminalType CheckTerminalType(const std::string& term, int fd) {
  int error = 0;
  TERMINAL* const before = cur_term;
  if (setupterm(term.c_str(), fd, &error) != OK) {
    // 1 is a description of a printing terminal; 0 none found, -1 no descriptions at all.
    return error == 1 ? TerminalType::kUnusable : TerminalType::kUnknown;
  }
  const char* cup = tigetstr("cup");
  const bool usable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
  TERMINAL* const probe = set_curterm(before);
  del_curterm(probe);
  return usable ? TerminalType::kUsable : TerminalType::kUnusable;
}

bool SpeaksXterm(std::string_view term) {
  if (term.find("xterm") != std::string_view::npos) return true;
  for (const std::string_view kin :
       {"alacritty", "foot", "foot-extra", "wezterm", "st", "st-256color"}) {
    if (term == kin) return true;
  }
  return false;
}

}  // namespace nimbo::platform
