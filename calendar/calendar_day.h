// What the calendar tells of one real day, field by field, for programs that read it: the real
// date, weekday and moon, and each Aventurian half with its date, year, weekday, Mada and Novadi
// date, under a conversion and a year reckoning.
#pragma once

#include <optional>
#include <string>

#include "calendar/conversion.h"
#include "calendar/reckoning.h"

namespace nimbo::calendar {

// One Aventurian day of a real day.
struct AvHalbtag {
  std::string datum;       // "13FIR", " 1NAM" without the blank
  int tag = 0;             // of the month, 1..30 (1..5 for the Nameless Days)
  int monat = 0;           // 1..13, 13 the Nameless Days
  int jahr = 0;            // in the reckoning, negative before its epoch
  std::string jahrestext;  // "1050nBF"
  std::string wochentag;   // the reckoning's code: "Wa", "--"
  std::string mada;        // "Neumond", "Kelch", "Rad", "Helm" on the day a phase begins, else ""
  std::string novadi;      // "4T08G"
  std::string zeile;       // the line that nimbo datum prints: "Wa 13FIR 1050nBF"
};

struct KalenderTag {
  RealDay day;
  std::string iso;        // "2026-12-21"
  std::string text;       // "21.12.2026"
  std::string wochentag;  // "Mo"
  std::string mond;       // "N", "Z", "V", "A" around the quarters (1700..2199), else ""
  AvHalbtag vormittags;   // from July 1996 the one Aventurian day
  std::optional<AvHalbtag> nachmittags;  // before July 1996
};

KalenderTag KalenderTagOf(const RealDay& day, const Datumsform& form);

}  // namespace nimbo::calendar
