/*
 * Puts up the start screen, keeps the title row on the current day, and halts the program on
 * Aventurian days numbered 361 and above. ShowBanner makes the title line before anything is drawn
 * in it; StartTitleRow then hooks TitleTick in over the tick routine it finds, and an exit step
 * takes it out again. The shared state is shown_day: DrawTitleLine writes it, TitleTick compares
 * the clock with it.
 */
#include "shell/banner.h"

#include "base/dates.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/reckoning.h"
#include "calendar/ui/choice_lists.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "settings/settings.h"
#include "tui/color.h"
#include "tui/cursor.h"
#include "tui/screen_output.h"
#include "weather/forecast_state.h"

namespace nimbo::shell {
namespace {

constexpr int kBoxStyle = 2;
constexpr int kNamelessFrom = 361;
constexpr int kGreetingWendelgrund = 239;
constexpr int kGreetingOlmstedt = 308;

base::RegisteredPtr<tui::TZeile> title_line;
void (*previous_tick)() = nullptr;

// The day the title row shows: a real day, and before July 1996 the half of it, each half an
// Aventurian day of its own.
struct TitleDay {
  platform::CivilDate day;
  bool afternoon = false;
  friend bool operator==(const TitleDay&, const TitleDay&) = default;
};
TitleDay shown_day;

// At 12:00 on 30 June 1996 afternoon turns true and the day differs from the morning's; from July
// 1996 on it stays false, so that a new date alone makes a difference.
TitleDay DayOf(const platform::DateTime& t) {
  return {t.date, calendar::VorJuli1996(t.date.month, t.date.year) && t.hour >= 12};
}

bool TitleLineShown() { return base::IsRegistered(title_line); }

void DrawTitleLine(const platform::DateTime& now) {
  shown_day = DayOf(now);
  if (!TitleLineShown()) return;
  title_line->SetText(TitleLineText(now));
  title_line->Restore();
}

// A game evening often runs past midnight.
void TitleTick() {
  // The routine hooked before runs on every tick, whether or not the title has to change.
  if (previous_tick != nullptr) previous_tick();
  const platform::DateTime now = platform::Now();
  if (TitleLineShown() && !(DayOf(now) == shown_day)) calendar::ZeigeHeute(now);
}

// At the end the tick goes back to the routine before, as the clock's does.
void StopTitleRow() {
  // A routine hooked in later than TitleTick stays: putting previous_tick back over it would cut
  // it off.
  if (platform::TickHook() == TitleTick) platform::SetTickHook(previous_tick);
  calendar::TitleRowRest = nullptr;
}

// Two lines centred in width columns from column 5, rows 21 and 22, in their box.
void BoxedLines(std::string_view first, std::string_view second, int width) {
  // The box has columns 5 to 75 inside, so width may be 71 at most.
  tui::WriteXY(5, 21, base::CentreTrim(first, width, ' '));
  tui::WriteXY(5, 22, base::CentreTrim(second, width, ' '));
  tui::Box(4, 20, 76, 23, kBoxStyle);
}

void ClearScreenIn(int fg, int bg) {
  tui::SetColor(fg, bg);
  // An earlier, smaller window would limit the clearing, so the default one is put back first.
  platform::TheVideo().window = platform::OutputWindow{};
  platform::ClearWindow();
}

void Greeting(std::string_view name) {
  tui::SetColor(4, 15);
  BoxedLines("Herzlichen Glückwunsch zum Geburtstag,"_cp, name, 71);
  tui::ResetColor();
}

}  // namespace

std::string TitleLineText(const platform::DateTime& now) {
  return base::OverlayStr(base::CentreTrim(kTitleText, 80, ' '),
                          base::PadRight(" " + base::TodayText(now), 80, ' '));
}

void ShowBanner() {
  if (tui::TCursor* cursor = tui::TheCursor()) cursor->Hide();
  base::SetClosingLine("NIMBO 1.35 - DSA-Wetterprognose  von den nimbo-Entwicklern");
  weather::SetFooterHint(weather::kStartHint);
  ClearScreenIn(0, 7);
  BoxedLines("Kennen Sie schon die neuen KNUFFEL-Würstchen?"_cp,
             "Knuffel 27: Das Brötchen im Würstchen! Für den eiligen Questador!"_cp, 70);
  tui::ResetColor();
  if (!base::OpenLevel()) platform::Halt(0);
  title_line = tui::TZeile::Init(1, "", tui::kFooterColours);
  if (title_line == nullptr) platform::Halt(0);
  // Needs the line registered above: without it DrawTitleLine would note the day and draw nothing.
  DrawTitleLine(platform::Now());
  if (tui::TEchoZeile* footer = tui::FooterLine()) {
    footer->SetText(" Tip des Tages: Strg heißt nicht String, sondern Control."_cp);
    footer->Restore();
  }
}

tui::TZeile* TitleLine() { return title_line.get(); }

void DestroyTitleLine() { base::DoneIfRegistered(title_line); }

void StartTitleRow() {
  calendar::TitleRowRest = DrawTitleLine;
  // A second call must stop here: previous_tick would become TitleTick itself, which would then
  // call itself without end.
  if (platform::TickHook() == TitleTick) return;
  previous_tick = platform::TickHook();
  platform::SetTickHook(TitleTick);
  platform::HookExitStep(StopTitleRow);
}

void DateCheck() {
  // One reading of the clock, so that the date and the half of the day belong to one moment.
  const platform::DateTime now = platform::Now();
  const int tag = calendar::AvTagVonDatum(base::TodayText(now), now.hour < 12,
                                          calendar::DatumsformOf(config::TheSettings()).umrechnung);
  if (tag == kGreetingWendelgrund) Greeting("Herr Wendelgrund-Hohlbeck!");
  if (tag == kGreetingOlmstedt) Greeting("Herr Olmstedt!");
  if (tag >= kNamelessFrom) {
    // Replaces the closing line that ShowBanner set; this has to happen before Halt ends the
    // program.
    base::SetClosingLine("NIMBO 1.35 - Heute ist der " + calendar::DatumText(tag) +
                         ". An den Namenlosen kein Programmstart.");
    platform::Halt(0);
  }
}

}  // namespace nimbo::shell
