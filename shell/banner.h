// The start-up banner with the title line and the tip of the day, and the check of today's
// Aventurian date: a birthday greeting on two days, no start on the Nameless Days.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "tui/footer_line.h"

namespace nimbo::shell {

// The program title as the title line shows it, centred; short enough to end before today's
// Aventurian date, which stands from column 58.
inline constexpr std::string_view kTitleText = "NIMBO 1.35 - Wetter vom nimbo-Team";

// The banner over the whole screen, a level of its own and the title line with today's date;
// the program ends when the level or the line cannot be made.
void ShowBanner();

// The title line on row 1, nothing before the banner or after the end.
tui::TZeile* TitleLine();
void DestroyTitleLine();

// From now on the whole title row shows the day of the clock: it is drawn anew at midnight, and
// before July 1996 at noon too, when the Aventurian day changes with the half of the real one.
void StartTitleRow();

// The greeting or refusal for today's Aventurian day under the settings' conversion; the program
// ends on a Nameless Day.
void DateCheck();

// The row-1 text: the centred title under " " + TodayText(now), the date winning.
std::string TitleLineText(const platform::DateTime& now);

}  // namespace nimbo::shell
