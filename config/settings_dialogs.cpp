/*
 * Builds the settings dialogs out of items bound to the fields of TheSettings(), runs them and
 * makes the program follow the result. Numbers and toggles go from the items into their variables
 * on OK. The three choices go through the marks of their lists instead, set from the settings
 * before the pages are built and read back after OK. The weather and general dialogs share one
 * path and differ by title, while the printer dialog reuses the first page of the general one and
 * returns whether to print.
 */
#include "config/settings_dialogs.h"

#include <optional>
#include <string>

#include "base/memory_register.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "calendar/clock.h"
#include "calendar/date_object.h"
#include "calendar/ui/choice_lists.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/program_exit.h"
#include "settings/settings.h"
#include "tui/dialog.h"
#include "tui/dialog_frame.h"
#include "tui/echo_line.h"
#include "tui/footer_copy.h"
#include "tui/help.h"
#include "tui/question_windows.h"

namespace nimbo::config {
namespace {

constexpr std::int32_t kPrinterDialogMemory = 5000;
// Stored when the toggle for the beginning of summer is off; on is stored as 0, so this must stay
// other than 0.
constexpr std::uint8_t kSommerbeginnVersetzt = 45;
constexpr std::string_view kSettingsKeys = " Alt-<Buchstabe>   <Tab>=Vor   <Esc>=Abbruch";
constexpr std::string_view kPrinterKeys =
    " Alt-<Buchstabe>   <Tab>   <Return>=Drucken   <Esc>=Abbruch";

// The items of one page: one column, one width.
class Page {
 public:
  // The dialog is held by reference, and the variables given to the methods must last until it has
  // run, as OK writes to them.
  Page(tui::TDialog& dialog, int x, int width) : dialog_(dialog), x_(x), width_(width) {}

  void Toggle(int y, std::string_view label, bool* variable) {
    dialog_.AddItem(tui::TToggleItem::Init(x_, y, label, width_, variable));
  }
  // The maximum must stay within 255, the most the variable can hold.
  void Byte(int y, std::string_view label, std::uint8_t* variable, int maximum) {
    dialog_.AddItem(tui::TByteItem::Init(x_, y, label, width_, variable, 0, maximum));
  }
  void Int(int y, std::string_view label, std::int16_t* variable, int minimum, int maximum) {
    dialog_.AddItem(tui::TIntItem::Init(x_, y, label, width_, variable, minimum, maximum));
  }
  // Without its list the item is left out and its row stays empty; the other items keep their
  // fixed rows.
  void Choice(int y, std::string_view label, tui::TAnkLister* list) {
    if (list != nullptr) dialog_.AddItem(tui::TChoiceItem::Init(x_, y, label, width_, list));
  }

 private:
  tui::TDialog& dialog_;
  int x_, width_;
};

// The choices of the settings and the lists they are shown and set in.
struct ChoiceList {
  // A pointer to member lets the table be a constant and work on whichever Settings is passed in;
  // the list is a function because it is asked for at each use and may be null.
  std::uint8_t Settings::*value;
  calendar::TAuswahlListe* (*list)();
};
constexpr ChoiceList kChoiceLists[] = {{&Settings::zeichensatz, calendar::ZeichensatzListe},
                                       {&Settings::umrechnung, calendar::UmrechnungListe},
                                       {&Settings::jahresrechnung, calendar::JahresrechnungListe}};

// Before a dialog: each list marks the settings' choice, which its item then starts from.
void MarkChoices(const Settings& s) {
  for (const ChoiceList& c : kChoiceLists) {
    if (calendar::TAuswahlListe* list = c.list()) list->SetMark(s.*c.value);
  }
}

// After a dialog's OK: the choice marked in each list is the settings'; a list without a mark
// leaves its choice as it was.
void TakeChoices(Settings& s) {
  // This goes over all three lists, also those the dialog did not show. The printer dialog shows
  // only the character set; the other two still carry the marks from MarkChoices, so their values
  // come back unchanged.
  for (const ChoiceList& c : kChoiceLists) {
    const calendar::TAuswahlListe* list = c.list();
    if (const int marked = list != nullptr ? list->GetMarked() : 0; marked != 0) {
      s.*c.value = static_cast<std::uint8_t>(marked);
    }
  }
}

// Shared by two dialogs, both 40 columns wide. It fills rows 2 to 7, so the general page goes on
// from row 9 and must not use the letters P, S, T, D, G and E again.
void AddPrinterPage(tui::TDialog& dialog, Settings& s) {
  Page page(dialog, 3, 34);
  page.Toggle(2, "~P~apiervorschub senden", &s.form_feed_per_hand);
  page.Byte(3, "~S~eitenlänge für Vorschub"_cp, &s.seitenlaenge, 255);
  page.Byte(4, "~T~rennlinien-Abstand", &s.abstand_trennlinien, 100);
  page.Choice(5, "~D~rucker-Zeichensatz", calendar::ZeichensatzListe());
  page.Toggle(6, "~G~roßer Zeilenabstand"_cp, &s.grosser_zeilenabstand);
  page.Byte(7, "~E~inrückung in Zeichen"_cp, &s.einrueckung, 64);
}

void AddGeneralPages(tui::TDialog& dialog, Settings& s) {
  AddPrinterPage(dialog, s);
  Page page(dialog, 3, 34);
  page.Toggle(9, "~U~hr-Anzeige", &s.uhr_anzeige);
  page.Toggle(10, "Uhr ~f~uzzy statt exakt", &s.fuzzy_uhr);
  page.Choice(12, "~A~venturisches Datumsformat", calendar::UmrechnungListe());
  page.Choice(13, "~J~ahres/Tagesbezeichnungen", calendar::JahresrechnungListe());
  page.Toggle(15, "Kalender ~z~weispaltig", &s.zweispaltig);
  page.Toggle(16, "~K~alender speichersparend", &s.speichersparend);
}

// The wind labels show the other wind value as it is while the page is built.
void AddPeriodPage(tui::TDialog& dialog, Settings& s) {
  Page page(dialog, 3, 30);
  page.Toggle(2, "~Z~eitraum mit Datum", &s.zeitraum_mit_datum);
  page.Toggle(3, "~S~ee/Wüstenwetter mit Datum"_cp, &s.seewetter_mit_datum);
  page.Toggle(4, "~D~atumskontrolle streng", &s.strenge_pruefung);
  page.Toggle(5, "~N~ovadi-Zeitrechnung", &s.novadi_datumsformat);
  page.Byte(7, "~T~emperatur-Anfangswert", &s.tag0_temperatur, 8);
  // The two labels spell one formula from both sides: with tag0_wind_wx at 2 the next line's label
  // ends in "W2+?", where the question mark is the value being edited.
  page.Byte(8, "Wind-~A~nfangswert W?+" + base::IntStr(s.tag0_wind_zuschlag), &s.tag0_wind_wx, 8);
  page.Int(9, "W~i~nd-Anfangswert W" + base::IntStr(s.tag0_wind_wx) + "+?", &s.tag0_wind_zuschlag,
           -8, 8);
  page.Toggle(11, "Editor: A~u~to-Korrektur", &s.folgekorrektur);
  page.Toggle(12, "~B~ei Bedarf neu rechnen", &s.rechnen_sofort);
}

void AddWeatherControlPage(tui::TDialog& dialog, Settings& s, bool* sommer_am_1pra) {
  Page page(dialog, 36, 34);
  page.Toggle(2, "Wette~r~kontrolle NAMenlose Tage", &s.kontrolle_namenlose);
  page.Toggle(3, "Wetterk~o~ntrolle 1. PRAios", &s.kontrolle_1pra);
  page.Byte(5, "JZÜ-~E~influßbereich [Tage]"_cp, &s.jzue_einflussbereich, 45);
  page.Byte(6, "JZÜ-Stärke~f~aktor"_cp, &s.jzue_staerkefaktor, 10);
  page.Byte(7, "JZÜ-Temperatur ~w~ärmer um"_cp, &s.jzue_zuschlag_waermer, 8);
  page.Byte(8, "JZÜ-Temperatur ~k~älter um"_cp, &s.jzue_abzug_kaelter, 8);
  page.Toggle(9, "So~m~merbeginn am 1PRA", sommer_am_1pra);
}

// What follows the settings after the weather and the general dialog, whichever way it ended.
void ApplySettings() {
  const Settings& s = TheSettings();
  calendar::ZeigeHeute();
  // The blanks go out before the clock is started, so they cannot wipe what it shows.
  calendar::BiosWriteXY(1, 2, std::string(30, ' '));
  if (s.uhr_anzeige) {
    calendar::ClockStart();
  } else {
    calendar::ClockStop();
  }
}

// Runs the dialog; on OK the values are stored.
bool RunDialog(const tui::DialogFrame& frame, std::string_view footer_keys, int help_page) {
  tui::SetFooter(footer_keys);
  // Page 0 means that the caller has set the help context itself.
  if (help_page != 0) tui::SetHelpContext(2, 3, 50, 22, help_page);
  const bool ok = frame.dialog->Run(true, *frame.window);
  // After Esc neither step runs and the bound fields keep their values. A mark changed before the
  // Esc does no harm, since MarkChoices sets it again for the next dialog.
  if (ok) {
    frame.dialog->PutValues();
    TakeChoices(TheSettings());
  }
  return ok;
}

// Runs the dialog in its frame; false when it could not be built.
bool RunSettingsLevel(std::string_view title, int column, int row, int width, int height,
                      int help_page, bool* sommer_am_1pra) {
  const auto frame = tui::OpenDialogFrame(column, row, column + width, row + height, title, true);
  if (!frame) return false;
  frame->window->TextXY(2, frame->window->Height() + 1, "Esc");
  Settings& s = TheSettings();
  MarkChoices(s);
  // The text of the title picks the pages; a title other than this one gets the general settings.
  const bool weather = title == kWetterEinstellungen;
  if (weather) {
    AddPeriodPage(*frame->dialog, s);
    AddWeatherControlPage(*frame->dialog, s, sommer_am_1pra);
  } else {
    AddGeneralPages(*frame->dialog, s);
  }
  // The button's place follows from the window's size: 72 by 14 gives column 64, row 12 for the
  // weather, 40 by 19 gives column 31, row 17 for the general settings.
  frame->dialog->AddItem(tui::TOKButton::Init(width - (weather ? 8 : 9), height - 2));
  // The answer is dropped on purpose: true from this function means only that the dialog could be
  // shown.
  RunDialog(*frame, kSettingsKeys, help_page);
  ApplySettings();
  tui::CloseDialogFrame(*frame);
  return true;
}

}  // namespace

void SettingsDialog(std::string_view title, int column, int row, int width, int height,
                    int help_page) {
  Settings& s = TheSettings();
  // The toggle needs a bool where the settings keep a number, so a local stands in for it while
  // the dialog runs.
  bool sommer_am_1pra = s.abstand_sommerbeginn == 0;
  if (!RunSettingsLevel(title, column, row, width, height, help_page, &sommer_am_1pra)) return;
  // The date objects are made anew in the chosen format, so a pointer taken from StartDatum or
  // EndDatum before this call must not be used after it. If they cannot be made, the program ends.
  if (!calendar::RecreateDates(s.novadi_datumsformat)) platform::Halt(0);
  s.abstand_sommerbeginn = sommer_am_1pra ? 0 : kSommerbeginnVersetzt;
  // Undoes the footer and help context set by RunDialog; the early return above comes before
  // either was touched.
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Restore();
  tui::MainHelpContext();
}

void WetterEinstellungen() { SettingsDialog(kWetterEinstellungen, 3, 5, 72, 14, 8); }

void AllgemeineEinstellungen() { SettingsDialog(kAllgemeineEinstellungen, 35, 3, 40, 19, 9); }

bool PrinterSettings() {
  // When memory is short a plain question takes the dialog's place. Its answer has the same
  // meaning for the caller: true orders the printout, with the settings as they are.
  if (platform::MaxAvail() < kPrinterDialogMemory) {
    base::MessageProc("Zu wenig Speicher für die Druckeinstellungen!"_cp);
    return tui::JaNeinFenster(5, 10, "Die Liste mit den aktuellen Drucker-Einstellungen drucken");
  }
  // Remembered because page 13 replaces it for the time of the dialog; it is put back after the
  // frame is closed.
  const int page = tui::HelpContext().page;
  const auto frame = tui::OpenDialogFrame(20, 6, 60, 16, "Einstellungen für den Ausdruck"_cp, true);
  if (!frame) return false;
  MarkChoices(TheSettings());
  AddPrinterPage(*frame->dialog, TheSettings());
  frame->dialog->AddItem(tui::TOKButton::Init(31, 8));
  tui::SetHelpContext(0, 0, 0, 0, 13);
  const bool ok = RunDialog(*frame, kPrinterKeys, 0);
  tui::CloseDialogFrame(*frame);
  tui::SetHelpContext(0, 0, 0, 0, page);
  return ok;
}

}  // namespace nimbo::config
