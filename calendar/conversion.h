// Real dates to days of the Aventurian year, in the four ways "Datums-Umrechnung" offers.
#pragma once

#include <string_view>

#include "platform/civil_date.h"

namespace nimbo::calendar {

// A real day as the date reader gives it (parts limited, not checked).
using RealDay = platform::CivilDate;

// The date of a real date text: its first three characters (weekday and blank) are dropped.
RealDay RealDayOfText(std::string_view date);
// Day, month and year of a whole text, as the year reckoning reads it.
RealDay RealDayOfWholeText(std::string_view text);

// A real day and whether it is morning, to a day of the year 1..365.
using Conversion = int (*)(const RealDay& date, bool morning);

// Before July 1996 one real day is two Aventurian days and half a year one Aventurian year.
inline bool VorJuli1996(int m, int y) { return y < 1996 || (y == 1996 && m < 7); }

// Day and month counted through the year (without leap day) and moved by k days.
int UmrechnungVersatz(const RealDay& date, bool morning, int k);

int AufJahresbeginn(const RealDay& date, bool morning);
int AufSonnenwende(const RealDay& date, bool morning);
int AufJahresmitte(const RealDay& date, bool morning);
int NachAventurischemBoten(const RealDay& date, bool morning);

inline constexpr int kUmrechnungen = 4;
// Conversion 1..4, or nothing.
Conversion ConversionNumber(int n);
// The number 1..4 of a conversion; 0 for none.
int NumberOfConversion(Conversion conversion);

// A real date text ("Mo 21.12.2026") under a conversion.
int AvTagVonDatum(std::string_view date, bool morning, Conversion conversion);

}  // namespace nimbo::calendar
