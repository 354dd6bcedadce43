// The clock near the top left corner: the time of day exactly or in words, renewed by the timer
// tick in the background of every screen.
#pragma once

#include <string>

namespace nimbo::calendar {

// "Kurz nach Mittag", "Viertel vor zwölf  ", each followed by seven blanks.
std::string FuzzyTime(int hour, int minute);
std::string TwoDigits(int n);

// Off, at column 2 of row 2 for both forms.
void ClockInit();
// Puts the clock on the timer tick (once), the words to be written at the next tick.
void ClockStart();
// Takes it off again and blanks its cells.
void ClockStop();
bool ClockRunning();

// One timer tick: the tick routine before the clock's first, then the clock. The words are
// renewed every 183rd tick, the exact time at every tick; "Fuzzy-Uhr" chooses at each tick.
void ClockTick();

// Writes through the video BIOS in black on light grey, leaving cursor, window and colour alone.
void BiosWriteXY(int x, int y, const std::string& text);

}  // namespace nimbo::calendar
