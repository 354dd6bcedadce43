// Real dates to days of the Aventurian year, in the four ways "Datums-Umrechnung" offers.
#pragma once

#include <string_view>

namespace nimbo::calendar {

// A real date text ("Mo 21.12.2026": two letters and a blank before the date) and whether it is
// morning, to a day of the year 1..365.
using Conversion = int (*)(std::string_view date, bool morning);

// Before July 1996 one real day is two Aventurian days and half a year one Aventurian year.
bool VorJuli1996(int m, int y);

// Day and month counted through the year (without leap day) and moved by k days.
int UmrechnungVersatz(std::string_view date, bool morning, int k);

int AufJahresbeginn(std::string_view date, bool morning);
int AufSonnenwende(std::string_view date, bool morning);
int AufJahresmitte(std::string_view date, bool morning);
int NachAventurischemBoten(std::string_view date, bool morning);

// Conversion 1..4, or nothing.
Conversion ConversionNumber(int n);

// The conversion in force: "Auf Sonnenwende justiert" until the settings choose.
extern Conversion AvTagVonDatum;

}  // namespace nimbo::calendar
