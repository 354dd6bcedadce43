// The two ways of entering a period: a number of days in one season (with its first day when the
// settings ask for dates), or a first and a last date. Both ask first when the weather that a new
// period replaces was edited and not saved.
#pragma once

namespace nimbo::weather {

// The main menu's " Zeitraum eingeben".
void ZeitraumEingeben();
// The main menu's " Anfangs-/Enddatum eingeben ".
void DatumsspanneEingeben();

}  // namespace nimbo::weather
