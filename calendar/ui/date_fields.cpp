/*
 * Connects two kinds of date text to the text items of dialogs. TDatumFeld edits a copy of its
 * date's text: GetValue fills the copy from the date, Take rewrites what the user typed, and
 * PutValue hands the copy back to the date. AventurianKeys checks and steps such texts, in the
 * form that KeysOf picks from the date's class. TGregorDatumFeld works on a string of its caller
 * and draws the matching Aventurian date beside it.
 */
#include "calendar/ui/date_fields.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "calendar/day_of_year.h"
#include "calendar/reckoning.h"
#include "settings/settings.h"
#include "tui/line_editor.h"

namespace nimbo::calendar {
namespace {

constexpr int kBesideWidth = 22;
constexpr int kFirstYear = 1600;

// An Aventurian date in either form, written in one of them: + and - step the day round the
// year, through the Nameless Days; Ctrl with grey plus and minus the month, in the month-code
// form only (a Novadi date has weeks, not months). It has no year.
class AventurianKeys final : public tui::DateKeys {
 public:
  explicit AventurianKeys(bool novadi) : novadi_(novadi) {}

  std::string Text(int day) const { return novadi_ ? NovadiText(day) : DatumText(day); }

  // Reads either form but writes its own, so a step can also change the form of the text. No value
  // means that the text is no date or that the step does not exist in this form.
  std::optional<std::string> Stepped(std::string_view text, tui::DateStep step) const override {
    const int day = DayOfEitherForm(text);
    if (day == 0) return std::nullopt;
    switch (step) {
      case tui::DateStep::kDayUp:
        return Text(NormTag(day + 1));
      case tui::DateStep::kDayDown:
        // Adding a whole year first keeps the argument above 0: day 1 gives kDaysPerYear, where a
        // plain subtraction would give 0, the value that stands for "no date" here.
        return Text(NormTag(day - 1 + kDaysPerYear));
      case tui::DateStep::kMonthUp:
      case tui::DateStep::kMonthDown:
        if (novadi_) return std::nullopt;
        return Text(MonthStepped(day, step == tui::DateStep::kMonthUp ? 1 : -1));
      default:
        return std::nullopt;
    }
  }
  bool IsDate(std::string_view text) const override { return DayOfEitherForm(text) != 0; }
  std::string Refusal() const override {
    return std::string("Bitte ein Datum wie ") + (novadi_ ? "3T07G" : "12PRA") + " eingeben";
  }

 private:
  bool novadi_;
};

// The class of the date object decides the form. The two key objects are static because Dates
// hands out their address, which must outlast the call; they hold nothing but the form, so fields
// can share them.
const AventurianKeys& KeysOf(const TDatum& date) {
  static const AventurianKeys month_codes(false);
  static const AventurianKeys novadi(true);
  return dynamic_cast<const TNovadiDatum*>(&date) != nullptr ? novadi : month_codes;
}

}  // namespace

std::unique_ptr<TDatumFeld> TDatumFeld::Init(int x, int y, std::string_view label, int width,
                                             TDatum* date, int max_length) {
  return base::MakeOwned<TDatumFeld>(x, y, label, width, date, max_length);
}

TDatumFeld::TDatumFeld(int x, int y, std::string_view label, int width, TDatum* date,
                       int max_length)
    : TTextItem(x, y, label, width, &buffer_, max_length, tui::kTextField), date_(date) {
  // The date is read during construction already, so it must not be null, and it must outlive the
  // field.
  SetText(date_->Datum());
}

// Answers with the text of the date object, not with the one being edited. Code that needs the
// edited text must call TTextItem::GetText, as PutValue does.
std::string TDatumFeld::GetText() const { return date_->Datum(); }

void TDatumFeld::GetValue() { SetText(date_->Datum()); }

void TDatumFeld::PutValue() { date_->PerDatumSetzen(TTextItem::GetText()); }

const tui::DateKeys* TDatumFeld::Dates() const { return &KeysOf(*date_); }

void TDatumFeld::Take(const std::string& edited) {
  // An empty edit leaves the field as it was. Going through the day number turns either form into
  // that of the date: a month code typed for a TNovadiDatum comes out as Novadi text.
  if (!edited.empty()) SetText(KeysOf(*date_).Text(DayOfEitherForm(edited)));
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
  const std::string beside =
      AvDatumZeile("   " + GetText(), DatumsformOf(config::TheSettings()), true);
  window.TextXY(X() + ItemWidth() + 2, Y(), base::PadRight(beside, kBesideWidth, ' '));
  TTextItem::Draw(window);
}

void TGregorDatumFeld::Take(const std::string& edited) {
  const std::string remembered = GetText();
  // The base class takes the edit first, so the check reads the text as the field now holds it.
  // 1599 brings the remembered text back, 1600 stays.
  TTextItem::Take(edited);
  if (base::SplitDate(GetText()).year < kFirstYear) {
    SetText(remembered);
    base::MessageProc("Sorry, das Jahr ist zu klein.");
  }
}

}  // namespace nimbo::calendar
