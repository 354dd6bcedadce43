// The main menu "Hauptmenü" with its submenus "Informationen", "Programmeinstellungen" and
// "Kalender-Tool": the program's only main loop.
#pragma once

#include <cstdint>
#include <string>

#include "tui/menu.h"

namespace nimbo::shell {

// The four menus, without entries; false when one cannot be made.
[[nodiscard]] bool CreateMenus();
tui::TMenu* MainMenu();
tui::TMenu* OptionsMenu();

// The main loop: the main menu until the user leaves it and the weather may go (asked when it
// was edited and not saved; Esc brings the menu back); in a test run again and again.
void RunMainLoop();

// The entries of all four menus. The program ends when the main menu stays incomplete; a
// submenu keeps the entries made before a failure.
void BuildMenus();

// The label of the weather entry for a weather status: in brackets with a trailing blank at the
// start, without it after a period was entered, plain when a weather exists.
std::string WeatherEntryLabel(std::uint8_t status);
// Gives the weather entry the label of the current status; false when it cannot.
[[nodiscard]] bool RelabelWeatherEntry();

// A page of the help file in the window 10,3 - 70,23.
void HelpPage(int page);

// The weather entry: a period entered but not computed is computed now; a weather is shown.
void WetterZeigen();

}  // namespace nimbo::shell
