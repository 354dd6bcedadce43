// Whether the terminal description of a terminal type is there and can show a screen, and which
// terminal types can do with xterm's description where the machine has none of their own.
#pragma once

#include <string>
#include <string_view>

namespace nimbo::platform {

enum class TerminalType {
  kUsable,    // described, and the description can place the cursor
  kUnknown,   // no description of that name
  kUnusable,  // described, but unable to show a screen ("dumb")
};

// What the terminal descriptions say of the terminal type, for the terminal on descriptor fd.
TerminalType CheckTerminalType(const std::string& term, int fd);

// The type that terminals speaking xterm's language fall back to, and whether a type names one
// of them (kitty, alacritty, foot, wezterm, st, ghostty, and every name with "xterm" in it).
inline constexpr const char* kXtermFallback = "xterm-256color";
bool SpeaksXterm(std::string_view term);

}  // namespace nimbo::platform
