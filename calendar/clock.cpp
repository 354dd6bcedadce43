/*
 * Writes the time of day from the timer tick, as digits or as a German phrase. ClockStart keeps
 * the tick routine it finds and puts ClockTick in its place; ClockTick calls the kept routine
 * first, and ClockStop puts it back. They share one state, so ClockInit, which forgets the kept
 * routine, belongs before ClockStart and not into a running clock.
 */
#include "calendar/clock.h"

#include "base/strings.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "settings/settings.h"

namespace nimbo::calendar {
namespace {

struct Phrase {
  int last_minute;
  const char* text;
  bool special;  // names Mittag or Mitternacht instead of the hour
};

// Minute phrases up to their last minute; the special word belongs to the hour before noon or
// midnight from minute 51 on, to the hour itself up to minute 3.
constexpr Phrase kPhrases[] = {
    {3, "Kurz nach", true},        {5, "5 nach", false},         {8, "Fast 10 nach", false},
    {11, "10 nach", false},        {17, "Viertel nach", false},  {19, "Knapp 20 nach", false},
    {20, "20 nach", false},        {23, "Gut 20 nach", false},   {29, "Gleich halb", false},
    {34, "Kurz nach halb", false}, {37, "Gleich 20 vor", false}, {40, "20 vor", false},
    {47, "Viertel vor", false},    {50, "10 vor", false},        {53, "Bald", true},
    {55, "Kurz vor", true},        {59, "Gleich", true},
};

// The tick that writes sets the counter to 182 and the next 182 ticks only count down, which makes
// one writing in 183.
constexpr int kWordsEvery = 183;

struct ClockState {
  int exact_x = 2, exact_y = 2, words_x = 2, words_y = 2;
  int counter = 0;
  bool running = false;
  bool end_step_hooked = false;
  void (*previous)() = nullptr;
};

ClockState& State() {
  static ClockState state;
  return state;
}

constexpr std::string_view kHours[] = {"zwölf  "_cpv, "eins",   "zwei", "drei", "vier", "fünf"_cpv,
                                       "sechs",       "sieben", "acht", "neun", "zehn", "elf"};

std::string SpecialWord(int minute, int hour) {
  if (minute <= 3) return hour == 12 ? "Mittag" : hour == 0 ? "Mitternacht" : "";
  return hour == 11 ? "Mittag" : hour == 23 ? "Mitternacht" : "";
}

}  // namespace

std::string FuzzyTime(int hour, int minute) {
  std::string phrase;
  std::string special;
  for (const Phrase& p : kPhrases) {
    if (minute > p.last_minute) continue;
    phrase = p.text;
    // Asked before the hour is raised below: 11:52 gives "Bald Mittag" from hour 11.
    if (p.special) special = SpecialWord(minute, hour);
    break;
  }
  // From minute 24 on the phrases look ahead to the next hour: 14:30 is "Kurz nach halb drei". The
  // remainder by 12 turns 24 into "zwölf".
  if (minute > 23) ++hour;
  const std::string word = special.empty() ? std::string(kHours[hour % 12]) : special;
  return phrase + " " + word + "       ";
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void ClockInit() { State() = ClockState{}; }

void ClockStart() {
  ClockState& s = State();
  s.counter = 0;
  // Hooking a second time would keep ClockTick as its own predecessor, and it would call itself
  // without end.
  if (s.running) return;
  s.previous = platform::TickHook();
  platform::SetTickHook(ClockTick);
  s.running = true;
  if (!s.end_step_hooked) {
    s.end_step_hooked = true;
    platform::HookExitStep(ClockStop);
  }
}

void ClockStop() {
  ClockState& s = State();
  if (!s.running) return;
  platform::SetTickHook(s.previous);
  s.running = false;
  // Both forms are blanked, because the setting may have changed while the clock ran.
  BiosWriteXY(s.exact_x, s.exact_y, std::string(8, ' '));
  BiosWriteXY(s.words_x, s.words_y, std::string(26, ' '));
}

bool ClockRunning() { return State().running; }

void ClockTick() {
  ClockState& s = State();
  if (s.previous != nullptr) s.previous();
  const platform::DateTime now = platform::Now();
  if (config::TheSettings().fuzzy_uhr) {
    if (s.counter > 0) {
      --s.counter;
      return;
    }
    s.counter = kWordsEvery - 1;
    BiosWriteXY(s.words_x, s.words_y, FuzzyTime(now.hour, now.minute) + "       ");
    return;
  }
  BiosWriteXY(s.exact_x, s.exact_y,
              TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second));
}

void BiosWriteXY(int x, int y, const std::string& text) {
  platform::BiosWriteString(x, y, text, 0x70);
}

}  // namespace nimbo::calendar
