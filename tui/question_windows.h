// The program's yes/no question window and its note window, blue on yellow over the screen.
#pragma once

#include <string_view>

#include "tui/keyboard.h"

namespace nimbo::tui {

// The text (cut to 70 - x) and " [J/N] ?"; true for Return, J and j.
bool JaNeinFenster(int x, int y, std::string_view text);
// The same window for a question where Esc means neither: it leaves things as they are.
Answer JaNeinEscFenster(int x, int y, std::string_view text);

// The text over "<Return> oder <Esc> zum Fortfahren ...", until one of the two keys.
void HinweisFenster(int x, int y, std::string_view text);

}  // namespace nimbo::tui
