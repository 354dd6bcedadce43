// The screen's start steps, shared by the interactive program and the key tester.
#pragma once

namespace nimbo::shell {

// Opens the terminal when no screen is there yet (a test may have put its own), then the
// cursor, the colour and output-only footer, and the window module; false when an object
// cannot be made. Without a usable terminal the program ends with exit code 1.
[[nodiscard]] bool StartScreen();

}  // namespace nimbo::shell
