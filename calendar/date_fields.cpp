#include "calendar/date_fields.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "calendar/choice_lists.h"
#include "calendar/day_of_year.h"
#include "calendar/reckoning.h"
#include "tui/line_editor.h"

namespace nimbo::calendar {
namespace {

constexpr std::size_t kRememberedDate = 10;
constexpr int kBesideWidth = 22;
constexpr int kFirstYear = 1600;

// Esc always leaves; another end key only with a text that the two readers take differently:
// both give 0 for a text that is no date at all, and the field does not let that go.
bool LeavesField(const tui::TKeyRec& rec, const std::string& text) {
  if (!tui::IsEndKey(rec)) return false;
  return tui::IsNormalKey(rec, tui::ascii::kEsc) || DatumAusText(text) != NovadiAusText(text);
}

}  // namespace

std::unique_ptr<TDatumFeld> TDatumFeld::Init(int x, int y, std::string_view label, int width,
                                             TDatum* date, int max_length) {
  return base::MakeOwned<TDatumFeld>(x, y, label, width, date, max_length);
}

TDatumFeld::TDatumFeld(int x, int y, std::string_view label, int width, TDatum* date,
                       int max_length)
    : TTextItem(x, y, label, width, &buffer_, max_length, tui::kTextField), date_(date) {
  SetText(date_->Datum());
}

std::string TDatumFeld::GetText() const { return date_->Datum(); }

void TDatumFeld::GetValue() { SetText(date_->Datum()); }

void TDatumFeld::PutValue() { date_->PerDatumSetzen(TTextItem::GetText()); }

// The date follows the text only while the field is edited; the dialog's values are stored
// with PutValue, so the day it had comes back at the end.
void TDatumFeld::Edit(tui::TKeyRec& rec, tui::TScreenWindow& window) {
  const std::uint16_t day = date_->HoleTag();
  const std::string remembered = TTextItem::GetText().substr(0, kRememberedDate);
  do {
    TTextItem::Edit(rec, window);
    date_->PerDatumSetzen(TTextItem::GetText());
  } while (!LeavesField(rec, TTextItem::GetText()));
  if (tui::IsNormalKey(rec, tui::ascii::kEsc)) {
    date_->PerDatumSetzen(remembered);
    SetText(date_->Datum());
  }
  Draw(window);
  date_->SetzeTag(day);
}

std::unique_ptr<TGregorDatumFeld> TGregorDatumFeld::Init(int x, int y, std::string_view label,
                                                         int width, std::string* variable,
                                                         int max_length) {
  return base::MakeOwned<TGregorDatumFeld>(x, y, label, width, variable, max_length);
}

TGregorDatumFeld::TGregorDatumFeld(int x, int y, std::string_view label, int width,
                                   std::string* variable, int max_length)
    : TTextItem(x, y, label, width, variable, max_length, tui::kDateField) {}

void TGregorDatumFeld::Draw(tui::TScreenWindow& window) {
  // The field's text has no weekday; three blanks stand where the reader skips it.
  const TJahresrechnung* reckoning = GewaehlteJahresrechnung();
  const std::string beside =
      reckoning != nullptr ? AvDatumZeile("   " + GetText(), *reckoning, true) : std::string();
  window.TextXY(X() + ItemWidth() + 2, Y(), base::PadRight(beside, kBesideWidth, ' '));
  TTextItem::Draw(window);
}

void TGregorDatumFeld::Edit(tui::TKeyRec& rec, tui::TScreenWindow& window) {
  window.BottomLine("Shift-F1=Tastenbelegung");
  const std::string remembered = GetText();
  Mark(window, true);
  const std::string edited = EditField(rec, window, tui::kDateField);
  if (!edited.empty()) SetText(edited);
  if (base::SplitDate(GetText()).year < kFirstYear) {
    SetText(remembered);
    base::MessageProc("Sorry, das Jahr ist zu klein.");
  }
  Mark(window, false);
  Draw(window);
}

}  // namespace nimbo::calendar
