#include "weather/ui/weather_editor.h"

#include <array>
#include <vector>

#include "base/messages.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "tui/echo_line.h"
#include "tui/footer_copy.h"
#include "tui/help.h"
#include "tui/keyboard.h"
#include "tui/question_windows.h"
#include "tui/screen_output.h"
#include "weather/day_correction.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

constexpr std::uint8_t kRed = 4;

struct Field {
  int offset, width;
};
constexpr std::array<Field, 3> kFields{{{5, 28}, {34, 19}, {53, 16}}};

// A day's three values as the editor found them.
struct DayValues {
  std::int8_t lage, wind, temperatur;
  friend bool operator==(const DayValues&, const DayValues&) = default;
};

class Editor {
 public:
  Editor(TWetterLister& view, TZeitAry& days, int b)
      : view_(view), days_(days), b_(b), n_(days.Count()), sea_(RuleOf(days, b).sea) {
    // Every day a correction may reach, so that Esc gives back the whole weather.
    for (int d = b; d <= n_; ++d) {
      backup_.push_back({days.Lage(d), days.Wind(d), days.Temperatur(d)});
    }
    rec_ = view.KeyRecord();
    tui::SetNormalEnds(rec_, tui::Keys({tui::ascii::kReturn, tui::ascii::kEsc}));
    tui::RemoveExtendedEnds(
        rec_, tui::Keys({tui::scan::kUp, tui::scan::kPgUp, tui::scan::kDown, tui::scan::kPgDn}));
  }

  // True when Return kept a change of a day.
  bool Run() {
    do {
      MarkField();
      ShowRanges(b_);
      const DayValues before = Values(b_);
      tui::ReadKey(rec_);
      HandleKey();
      if (Changed(before)) {
        Correct(b_);
        Renew(b_, "Tut mir leid, konnte die Anzeige nicht erneuern.");
        view_.DrawPage();
      }
      if (NextDayMayMove(before) && !Key(tui::ascii::kEsc)) FollowingDays();
    } while (!Key(tui::ascii::kReturn) && !Key(tui::ascii::kEsc));
    tui::NormalXY(view_.X1() + 1, Row(), view_.Width());
    if (Key(tui::ascii::kEsc)) {
      RestoreAll();
      return false;
    }
    return AnyDayChanged();
  }

 private:
  bool Key(std::uint8_t code) const { return tui::IsNormalKey(rec_, code); }
  int Row() const { return view_.Y1() + view_.Bar(); }
  DayValues Values(int d) const { return {days_.Lage(d), days_.Wind(d), days_.Temperatur(d)}; }
  bool Changed(const DayValues& v) const { return Values(b_) != v; }
  // The day after b rests on b's situation, at sea on its direction. A value that differs from
  // the one the editor found is checked again after every key: the user may have refused the
  // correction.
  bool NextDayMayMove(const DayValues& before) const {
    const DayValues& start = backup_.front();
    if (sea_) return Changed(before) || days_.Temperatur(b_) != start.temperatur;
    return days_.Lage(b_) != before.lage || days_.Lage(b_) != start.lage;
  }
  std::int8_t& Value(int field) {
    if (field == 1) return days_.Lage(b_);
    return field == 2 ? days_.Wind(b_) : days_.Temperatur(b_);
  }

  void MarkField() {
    tui::NormalXY(view_.X1() + 1, Row(), view_.Width());
    const Field& f = kFields[static_cast<std::size_t>(field_ - 1)];
    const int shift = DatumsSpalte ? 6 : 0;
    tui::BackRun(view_.X1() + f.offset + shift, Row(), f.width, kRed);
  }

  void HandleKey() {
    if (rec_.extended) {
      if (rec_.code == tui::scan::kShiftTab) field_ = field_ == 1 ? 3 : field_ - 1;
      if (rec_.code == tui::scan::kAltV) Value(field_) = Backed(field_);
      if (rec_.code == tui::scan::kF1) tui::ShowHelp();
      return;
    }
    if (rec_.code == tui::ascii::kTab) field_ = field_ % 3 + 1;
    if (rec_.code == '+') ++Value(field_);
    if (rec_.code == '-') --Value(field_);
  }

  std::int8_t Backed(int field) const {
    const DayValues& v = backup_.front();
    if (field == 1) return v.lage;
    return field == 2 ? v.wind : v.temperatur;
  }

  void ShowRanges(int d) {
    std::string text;
    TagPruefen(days_, d, text);
    if (view_.Window() != nullptr) view_.Window()->BottomLine(text);
  }

  bool Correct(int d) {
    std::string text;
    const bool changed = TagKorrigieren(days_, d, text);
    if (view_.Window() != nullptr) view_.Window()->BottomLine(text);
    return changed;
  }

  void Renew(int d, const char* failure) {
    if (!view_.RenewLine(d)) base::MessageProc(failure);
  }

  bool AskToCorrect() {
    if (Key(tui::ascii::kReturn)) {
      if (tui::JaNeinFenster(10, 10, "Die Folgetage korrigieren (Sonst Änderung verwerfen!)"_cp)) {
        return true;
      }
      tui::SetKey(rec_, tui::ascii::kEsc, false);
      return false;
    }
    if (config::TheSettings().folgekorrektur) return true;
    return tui::JaNeinFenster(10, 10, "Sollen die folgenden Tage korrigiert werden");
  }

  // A fixed day hands the situation before it on to the day after it, whose ranges may have
  // moved although the fixed day fits.
  bool Fixed(int d) const { return RuleOf(days_, d).fixed_lage.has_value(); }

  // Whether day i and the days after it whose ranges rest on the day before i fit.
  bool FollowersFit(int i) {
    std::string text;
    for (; i <= n_; ++i) {
      if (TagPruefen(days_, i, text)) return false;
      if (!Fixed(i)) return true;
    }
    return true;
  }

  // The days after b, corrected one after the other until the first that fits.
  void FollowingDays() {
    int i = b_ + 1;
    if (i > n_) return;
    if (!FollowersFit(i) && AskToCorrect()) {
      while (i <= n_ && (Correct(i) || Fixed(i))) {
        Renew(i, "Tut mir leid, konnte die Anzeige nicht erneuern.");
        ++i;
      }
    }
    if (i <= n_) Renew(i, "Tut mir leid, konnte die Anzeige nicht erneuern.");
    view_.DrawPage();
  }

  bool AnyDayChanged() const {
    for (int d = b_; d <= n_; ++d) {
      if (Values(d) != backup_[static_cast<std::size_t>(d - b_)]) return true;
    }
    return false;
  }

  void RestoreAll() {
    for (int d = b_; d <= n_; ++d) {
      const DayValues& v = backup_[static_cast<std::size_t>(d - b_)];
      days_.Lage(d) = v.lage;
      days_.Wind(d) = v.wind;
      days_.Temperatur(d) = v.temperatur;
      Renew(d, "Tut mir leid, konnte den Text nicht erneuern.");
    }
    view_.DrawPage();
  }

  TWetterLister& view_;
  TZeitAry& days_;
  const int b_;
  const int n_;
  const bool sea_;
  std::vector<DayValues> backup_;
  tui::TKeyRec rec_;
  int field_ = 1;
};

}  // namespace

void WetterEditor(TWetterLister& view) {
  TZeitAry* days = ZeitAry();
  // A view without days has nothing to edit.
  if (days == nullptr || days->Count() == 0 || view.Count() == 0) return;
  const int b = view.Top() + view.Bar() - 1;
  if (b < 1 || b > days->Count()) return;
  tui::TEchoZeile* footer = tui::FooterLine();
  tui::TFooterCopy* copy = footer != nullptr ? tui::TFooterCopy::Init(*footer) : nullptr;
  if (footer != nullptr && copy == nullptr) return;
  tui::SetFooter(" ±=Ändern   <Tab>=Bewegen   <Return>=OK"_cp);
  const int page = tui::HelpContext().page;
  tui::SetHelpContext(28, 0, 0, 0, 15);
  tui::HelpHook = tui::ShowHelp;
  if (Editor(view, *days, b).Run()) WetterGeaendert = true;
  if (copy != nullptr) {
    copy->RestoreTo(*footer);
    copy->Done();
    footer->Restore();
  }
  tui::SetHelpContext(0, 0, 0, 0, page);
  tui::HelpHook = base::NoAction;
}

}  // namespace nimbo::weather
