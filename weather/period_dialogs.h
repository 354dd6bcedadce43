// The two ways of entering a period: a number of days in one season (with its first day when the
// settings ask for dates), or a first and a last date.
#pragma once

namespace nimbo::weather {

// The main menu's " Zeitraum eingeben".
void ZeitraumEingeben();
// The main menu's " Anfangs-/Enddatum eingeben ".
void DatumsspanneEingeben();

}  // namespace nimbo::weather
