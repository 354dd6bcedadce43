/*
 * Lets the user page through a calendar and print, save, edit or delete its lines. KalenderZeigen
 * places the list and runs the choice; for each key ScrollKey lets the base list act first, then
 * starts the matching action or blanks a key that must not end the view. Edit and Delete set
 * geaendert_, and MayClose asks about it before Esc gets through. The actions change the shared
 * help context, whose page ScrollKey puts back.
 */
#include "calendar_tool/calendar_view.h"

#include "base/messages.h"
#include "base/strings.h"
#include "calendar/calendar_lines.h"
#include "calendar_tool/calendar_storage.h"
#include "config/settings_dialogs.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "printer/list_printout.h"
#include "settings/settings.h"
#include "tui/echo_line.h"
#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/line_editor.h"
#include "tui/question_windows.h"

namespace nimbo::calendar {
namespace {

constexpr std::int32_t kEditMemory = 5000;
constexpr std::string_view kTitle = "Kalender-Tool";
constexpr int kLongestLine = 255;

}  // namespace

TKalenderLister* TKalenderLister::Init(std::uint16_t capacity, bool zwei_spalten) {
  // A capacity of 0 is raised to 1.
  return MakeListOf<TKalenderLister>(std::max<std::uint16_t>(capacity, 1), 50, zwei_spalten);
}

TKalenderLister::TKalenderLister(bool zwei_spalten) : zwei_spalten_(zwei_spalten) {
  SetTypName("TKalenderLister");
}

void TKalenderLister::Footer() const {
  const config::Settings& s = config::TheSettings();
  // The exact opposite of the test in Edit, so footer and key agree: with 5000 free the footer
  // offers Alt-E and Edit runs, with 4999 it shows the brackets and Edit refuses.
  const bool room = platform::MaxAvail() > kEditMemory - 1;
  tui::SetFooter(" " + base::Trim(s.beginn) + " bis " + base::Trim(s.ende) +
                 " │ Alt-D=Druck   Alt-S=Save"_cp + (room ? "   Alt-E=Edit" : "   (Alt-E)"));
}

void TKalenderLister::ScrollKey(std::string& search) {
  Footer();
  // Remembered before the keys are handled, because Save switches to page 18 and Edit to page 16.
  const int page = tui::HelpContext().page;
  TLLister::ScrollKey(search);
  tui::TKeyRec& key = KeyRecord();
  if (key.extended) {
    if (key.code == tui::scan::kAltD) Print();
    if (key.code == tui::scan::kAltS) Save();
    if (key.code == tui::scan::kAltE) Edit();
    if (key.code == tui::scan::kDel) Delete();
  } else if (key.code == tui::ascii::kEsc) {
    // The key record is changed in place: once the user declines to close, whoever reads it after
    // this call no longer finds Esc there.
    if (!MayClose()) tui::SetKey(key, 0, true);
  } else if (key.code == tui::ascii::kReturn) {
    // Only Esc leaves a calendar.
    tui::SetKey(key, 0, true);
  }
  tui::SetHelpContext(0, 0, 0, 0, page);
}

void TKalenderLister::Print() {
  if (!config::PrinterSettings()) return;
  // A printout that failed has said why; the view stays as it was.
  static_cast<void>(printer::WetterDrucken(KalenderDruckTitel(datei_titel_),
                                           KalenderDruckKopf(zwei_spalten_), *this,
                                           printer::Waiting::kAskOnKey));
}

// A saved calendar carries its file's name in the title; the blanks clear a longer old one.
void TKalenderLister::Save() {
  tui::SetHelpContext(0, 0, 0, 0, 18);
  KalenderSpeichern(*this);
  // Still empty when a calendar that never had a file was not saved, either by choice or by
  // failure; the window then keeps its title.
  if (datei_titel_.empty()) return;
  const std::string title = std::string(kTitle) + datei_titel_ + std::string(10, ' ');
  SetTitle(title);
  if (Window() != nullptr) {
    Window()->SetTitle(title);
    Window()->DrawFrame();
  }
  DrawPage();
}

void TKalenderLister::Edit() {
  if (platform::MaxAvail() < kEditMemory) {
    if (tui::TEchoZeile* footer = tui::FooterLine()) {
      footer->Echo("Zu wenig Speicher, um die Änderung zu vermerken!"_cp);
    }
    return;
  }
  const int line = Current();
  if (line < 1 || line > Count() || Window() == nullptr) return;
  tui::SetHelpContext(0, 0, 0, 0, 16);
  tui::TKeyRec rec;
  tui::SetNormalEnds(rec, tui::Keys({tui::ascii::kReturn}));
  const std::string old = GetElement(line);
  // The field starts one column after its (empty) label: on the window's first inner column. A
  // line may be as long as a calendar file's line and scrolls in the window's width.
  tui::HelpHook = tui::ShowHelp;
  const std::string edited = tui::EditLine(X1(), Y1() + Bar(), "", old, Window()->Width(),
                                           tui::kTextField, rec, kLongestLine);
  // The hook is global, so the help set for the field is taken out again as soon as the editing
  // ends.
  tui::HelpHook = base::NoAction;
  // An empty result counts as no change, so a line cannot be blanked here; Delete removes it
  // instead. The mark is set only after SetElement has succeeded.
  if (!edited.empty() && edited != old && SetElement(line, edited)) geaendert_ = true;
  DrawPage();
}

void TKalenderLister::Delete() {
  const int line = Current();
  if (line < 1 || line > Count()) return;
  DeleteElement(line);
  Recount();
  geaendert_ = true;
  DrawPage();
}

bool TKalenderLister::MayClose() {
  // An unchanged calendar closes without a question. A successful save clears the mark, so the
  // question concerns changes made since then.
  return !geaendert_ ||
         tui::JaNeinFenster(10, 10, "Der Kalender wurde geändert. Trotzdem schließen"_cp);
}

void KalenderZeigen(TKalenderLister& view) {
  tui::SetHelpContext(29, 3, 78, 23, 12);
  view.Place(2, 3, 78, 23, std::string(kTitle) + view.DateiTitel(), false, false);
  tui::TKeyRec rec;
  tui::SetNormalEnds(rec, tui::Keys({tui::ascii::kEsc}));
  view.Choose(1, rec, 4);
}

}  // namespace nimbo::calendar
