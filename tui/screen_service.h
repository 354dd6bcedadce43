// The start and end of the screen services: cursor, colour, footer line, and the exit handler
// that leaves the screen tidy and shows the closing line.
#pragma once

namespace nimbo::tui {

// The cursor object; false when it cannot be made (the program then ends).
[[nodiscard]] bool StartCursor();

// A level of the register for the screen's objects, the colour object (yellow on blue,
// blinking off) and the output-only footer line, shown; messages go to the footer from now on
// and the exit handler is hooked in. False when memory or an object fails.
[[nodiscard]] bool StartColourAndFooter();

// Only an armed closing display clears the screen at the end and shows the closing line.
void ArmClosingDisplay(bool armed);
bool ClosingDisplayArmed();

// The exit handler: releases the objects of the current level, sends messages back to the
// console, restores the start colour and, when armed, shows the closing line on the cleared
// screen.
void ScreenExitHandler();

}  // namespace nimbo::tui
