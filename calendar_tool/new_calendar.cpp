/*
 * Computes a calendar for a range of real dates and shows it, and sets calendar files aside as
 * backups. NeuerKalender opens one dialog frame and passes it on: AskRange returns an accepted
 * range, then Compute shortens it if necessary, fills a TKalenderLister and shows it. The settings
 * are shared along the way: AskRange writes both dates, and a later cut changes "Ende" again,
 * which the view's footer and a save read. KalenderLoeschen works apart from this, on files alone.
 */
#include "calendar_tool/new_calendar.h"

#include <optional>
#include <string>

#include "base/dates.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/strings.h"
#include "calendar/calendar_lines.h"
#include "calendar/reckoning.h"
#include "calendar/ui/date_fields.h"
#include "calendar_tool/calendar_view.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/waits.h"
#include "settings/settings.h"
#include "tui/dialog_frame.h"
#include "tui/echo_line.h"
#include "tui/file_select.h"
#include "tui/help.h"
#include "tui/question_windows.h"

namespace nimbo::calendar {
namespace {

constexpr int kFieldWidth = 32;
// Enough for two-digit days and months with a four-digit year: 31.12.1600 has ten characters.
constexpr int kDateLength = 10;

struct Range {
  RealDay begin, end;
};

// Asks until the range is one a calendar may have, or the user leaves; the settings take it.
std::optional<Range> AskRange(const tui::DialogFrame& frame) {
  config::Settings& s = config::TheSettings();
  // The dates are edited in copies, so leaving with Esc keeps those of the settings; the two
  // toggles get the settings' own variables. As the date fields refer to these locals, the dialog
  // must not be run or read after this function returns.
  std::string beginn = s.beginn;
  std::string ende = s.ende;
  tui::TDialog& dialog = *frame.dialog;
  dialog.AddItem(TGregorDatumFeld::Init(4, 2, "~A~nfang:", kFieldWidth, &beginn, kDateLength));
  dialog.AddItem(TGregorDatumFeld::Init(4, 3, "~E~nde  :", kFieldWidth, &ende, kDateLength));
  dialog.AddItem(
      tui::TToggleItem::Init(4, 4, "Kalender ~z~weispaltig", kFieldWidth, &s.zweispaltig));
  dialog.AddItem(
      tui::TToggleItem::Init(4, 5, "~K~alender speichersparend", kFieldWidth, &s.speichersparend));
  dialog.AddItem(tui::TOKButton::Init(30, 7));
  frame.window->TextXY(2, frame.window->Height() + 1, "Esc");
  tui::SetFooter(" <Esc>=Abbruch");
  for (;;) {
    frame.window->TextXY(4, 9, "Als Datum ist frühestens der 1.1.1600 möglich."_cp);
    if (!dialog.Run(true, *frame.window)) return std::nullopt;
    dialog.PutValues();
    if (RangeAccepted(beginn, ende)) break;
  }
  s.beginn = beginn;
  s.ende = ende;
  return Range{ReadRealDay(beginn), ReadRealDay(ende)};
}

// The range in the window while the calendar is computed; a cut end shows here and in "Ende".
void ShowRange(tui::TScreenWindow& window, Range& range, const Datumsform& form) {
  config::Settings& s = config::TheSettings();
  const RealDay cut = CutToMaxYears(range.begin, range.end);
  // A result that differs from the end means the range was too long. The range belongs to Compute,
  // which goes on with the shortened end, and "Ende" must change before the lines below are
  // written from it.
  if (!(cut == range.end)) {
    range.end = cut;
    s.ende = base::DateText(cut);
  }
  // The last argument is the morning flag, as in ZeigeHeute: the range starts in the morning of
  // its first day, hence true here, and ends in the later half of its last, hence false below.
  window.TextXY(4, 2,
                "Vom " + base::PadLeft(s.beginn, 10, ' ') + "   " +
                    AvDatumZeile("   " + s.beginn, form, true));
  window.TextXY(
      4, 3,
      "Bis " + base::PadLeft(s.ende, 10, ' ') + "   " + AvDatumZeile("   " + s.ende, form, false));
  window.TextXY(4, 6, "Der Kalender wird berechnet ...");
  // Shown once before the work: the screen is shown at waits, and computing has none.
  platform::PresentNow();
}

// Computes the calendar into its view and shows it; nothing when the view cannot be made.
void Compute(tui::TScreenWindow& window, Range range, const Datumsform& form) {
  ShowRange(window, range, form);
  const config::Settings& s = config::TheSettings();
  // Counts 366 lines for every calendar year the range touches: 1.1.2000 to 31.12.2001 gives 2 *
  // 366 = 732. From 45 years on (16470) the limit of 16383 applies, which also keeps the value
  // within 16 bits.
  const auto capacity =
      static_cast<std::uint16_t>(std::min(16383, (range.end.year - range.begin.year + 1) * 366));
  TKalenderLister* view = TKalenderLister::Init(capacity, s.zweispaltig);
  if (view == nullptr) return;
  const bool saving = s.speichersparend;
  const CalendarFill fill = FillCalendar(*view, range.begin, range.end, s.zweispaltig, saving, form,
                                         [&window, saving](const std::string& day) {
                                           if (!saving) window.TextXY(5, 9, day);
                                         });
  if (fill.cut) {
    if (tui::TEchoZeile* footer = tui::FooterLine()) {
      footer->Echo("Der Speicher wird knapp - Der Kalender mußte gekürzt werden!"_cp);
    }
    // Must be set before the view is shown: its footer displays "Ende", and saving writes it into
    // the file's header.
    config::TheSettings().ende = fill.ende;
  }
  // The range window is finished before the list takes the screen; NeuerKalender still closes the
  // frame afterwards.
  window.Done();
  KalenderZeigen(*view);
}

// The file's name with the extension BAK: only the name's own last extension changes.
std::string BackupName(const std::string& name) {
  const platform::PathParts parts = platform::SplitDirectory(name);
  // The directory is split off first, so a dot in it is not taken for an extension. a.b.AGK
  // becomes a.b.BAK, and a name without a dot just gets .BAK added.
  const std::size_t dot = parts.name.rfind('.');
  return parts.directory + (dot == std::string::npos ? parts.name : parts.name.substr(0, dot)) +
         ".BAK";
}

}  // namespace

void NeuerKalender() {
  const auto frame = tui::OpenDialogFrame(11, 5, 71, 16, "Zeitrahmen für den Kalender"_cp, false);
  if (!frame) return;
  tui::SetHelpContext(0, 0, 0, 0, 14);
  const std::optional<Range> range = AskRange(*frame);
  // Done whether or not a range came back, and before Compute, since AskRange has put its own text
  // into the footer and the view will put in another.
  if (frame->saved_footer != nullptr && tui::FooterLine() != nullptr) {
    frame->saved_footer->RestoreTo(*tui::FooterLine());
    tui::FooterLine()->Restore();
  }
  frame->dialog->Done();
  if (range) Compute(*frame->window, *range, DatumsformOf(config::TheSettings()));
  tui::CloseDialogFrame(*frame);
  tui::MainHelpContext();
}

void KalenderLoeschen() {
  const std::string name = tui::SelectFile("", "AGK");
  const std::string shown = tui::ShownName(name);
  // An empty name ends this before any question, and the second question comes only after a yes to
  // the first.
  if (name.empty() || !tui::JaNeinFenster(7, 7, "Den Kalender " + shown + " löschen"_cp) ||
      !tui::JaNeinFenster(8, 8, "Den Kalender " + shown + " WIRKLICH löschen"_cp)) {
    return;
  }
  const std::string backup = BackupName(name);
  // The backup lies beside the calendar: its name alone says which file is in the way.
  if (const auto existing = platform::FindExisting(backup)) {
    base::MessageProc("Fehler: Konnte den Kalender nicht löschen! Es gibt schon "_cp +
                      platform::SplitDirectory(*existing).name + ".");
    return;
  }
  // The test above serves to name the file in the way; a backup that appears after it is still not
  // replaced, and the rename then reports failure.
  base::MessageProc(platform::RenameWithoutReplacing(name, backup)
                        ? "Der Kalender wurde gelöscht."_cp
                        : "Fehler: Konnte den Kalender nicht löschen!"_cp);
}

}  // namespace nimbo::calendar
