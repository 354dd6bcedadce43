// The program's screen and keyboard on a real terminal, through the curses library: the 80 × 25
// cells at the top left in 16 colours, only what changed written, keys decoded into BIOS key
// words. While the terminal is open, console texts are held back, and it is given back to the
// shell on every way out: as an exit step, on an ending signal and on a crash.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace nimbo::platform {

// Opens the terminal on standard input and output, or gives nothing and the reason (one German
// line in code page 437) when there is no usable terminal. One terminal at a time.
[[nodiscard]] std::unique_ptr<Backend> OpenTerminal(std::string* problem = nullptr);

// The same on given descriptors and terminal type (empty: $TERM), for tests on a
// pseudo-terminal.
[[nodiscard]] std::unique_ptr<Backend> OpenTerminalOn(int in_fd, int out_fd, std::string_view term,
                                                      std::string* problem = nullptr);

// Opens the terminal and makes it the backend of the waits; without a usable terminal says why
// on standard error and ends the program with exit code 1.
void UseTerminal();

// Gives the open terminal back as it was found (modes, cursor, attributes, normal screen) and
// writes the held console texts; nothing when none is open. The terminal's exit step and its
// backend's destructor do this themselves.
void RestoreTerminal();

// The value of NIMBO_FARBEN when it is neither empty nor "terminal", for the start-up message.
std::optional<std::string_view> BadColourSetting();

}  // namespace nimbo::platform
