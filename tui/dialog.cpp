/*
 * Runs a form of one-line items that draw themselves, edit copies of their values and hand the
 * ending key back in a shared key record. TDialog::Run passes that record from item to item and
 * reads from it where to go next, until Esc or the OK code ends the dialog. Hot letters travel as
 * Alt scan codes, which the items also make out of plain letters. Run does not store the edited
 * values; that takes a separate call of PutValues.
 */
#include "tui/dialog.h"

#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/waits.h"
#include "tui/line_editor.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

constexpr std::uint8_t kLightRedOnBlue = 0x1C;
constexpr std::uint8_t kBlackOnGrey = 0x70;
constexpr std::uint8_t kYellowOnGrey = 0x7E;
constexpr int kPressMs = 800;

// Runs with the current colour set to attr and gives the old one back.
template <class Draw>
void InColour(std::uint8_t attr, Draw draw) {
  const std::uint8_t kept = TextAttr();
  SetTextAttr(attr);
  draw();
  SetTextAttr(kept);
}

// The background goes into the high four bits, the foreground into the low ones: Attr(14, 9) is
// 0x9E.
std::uint8_t Attr(int fg, int bg) {
  return static_cast<std::uint8_t>((bg & 0x0F) << 4 | (fg & 0x0F));
}

}  // namespace

std::uint8_t AltCode(char c) {
  if (c == '\xE1') return platform::ScanOf(platform::kAltSz);  // ß
  return platform::ScanOf(platform::AltLetter(c));
}

TDialogItem::TDialogItem(int x, int y, std::string_view label, int width)
    : x_(x), y_(y), width_(width) {
  // The limit of 80 counts the marks too.
  std::string text(label.substr(0, 80));
  const std::size_t mark = text.find('~');
  if (mark != std::string::npos) {
    // Once the first mark is erased, its index points at the hot letter: "  O~K~  " becomes "  OK
    // " with the hot letter K at position 4, counted from 1.
    text.erase(mark, 1);
    const std::size_t second = text.find('~', mark);
    if (second != std::string::npos) text.erase(second, 1);
    // A mark at the very end has no letter after it, so the item stays without a hot key.
    if (mark < text.size()) {
      hot_letter_ = text[mark];
      hot_position_ = static_cast<int>(mark) + 1;
    }
  }
  label_ = static_cast<int>(text.size()) > width_ ? base::CutStr(text, width_)
                                                  : base::PadRight(text, width_, '.');
}

void TDialogItem::Draw(TScreenWindow& window) { DrawLine(window, GetText()); }

void TDialogItem::DrawLine(TScreenWindow& window, std::string_view value) {
  // The blanks that pad the value on the left let the label show through.
  window.TextXY(x_, y_, base::OverlayStr(label_, base::PadLeft(value, width_, ' ')));
  if (hot_position_ > 0) {
    InColour(kLightRedOnBlue, [&] { window.Normal(x_ + hot_position_ - 1, y_, 1); });
  }
}

void TDialogItem::WriteBeneath(TScreenWindow& window, std::string_view text) const {
  window.TextXY(x_, y_, text.substr(0, static_cast<std::size_t>(width_)));
}

void TDialogItem::Mark(TScreenWindow& window, bool on) {
  window.Colorback(x_, y_, width_, on ? 7 : 1);
}

void TDialogItem::LetterToAltKey(TKeyRec& rec) {
  const char c = static_cast<char>(rec.code);
  if (!rec.extended && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
    SetKey(rec, AltCode(c), true);
  }
}

std::unique_ptr<TToggleItem> TToggleItem::Init(int x, int y, std::string_view label, int width,
                                               bool* variable) {
  return base::MakeOwned<TToggleItem>(x, y, label, width, variable);
}

// The variable is read here and used again by GetValue and PutValue, so it must not be null and
// must live as long as the item is used.
TToggleItem::TToggleItem(int x, int y, std::string_view label, int width, bool* variable)
    : TDialogItem(x, y, label, width), value_(*variable), variable_(variable) {}

void TToggleItem::Edit(TKeyRec& rec, TScreenWindow& window) {
  window.BottomLine("Leertaste=Umschalten");
  // Each key changes value_ at once, so Esc needs the value from the start of this edit.
  const bool remembered = value_;
  do {
    // Set anew in each round, because Draw rewrites the line at the end of the round before.
    Mark(window, true);
    ReadKey(rec);
    if (IsNormalKey(rec, ' ')) value_ = !value_;
    if (IsNormalKey(rec, '+')) value_ = true;
    if (IsNormalKey(rec, '-')) value_ = false;
    Draw(window);
    // Must come before the end test: as an Alt code, a typed letter can match the hot keys that
    // Run put among the end keys.
    LetterToAltKey(rec);
  } while (!IsEndKey(rec));
  if (IsNormalKey(rec, ascii::kEsc)) {
    value_ = remembered;
    Draw(window);
  }
  Mark(window, false);
}

TNumberItem::TNumberItem(int x, int y, std::string_view label, int width, std::int32_t minimum,
                         std::int32_t maximum)
    : TDialogItem(x, y, label, width), maximum_(maximum), minimum_(minimum) {}

void TNumberItem::SetValue(std::int32_t v) { value_ = base::LimitL(v, minimum_, maximum_); }

std::string TNumberItem::GetText() const { return base::IntStr(value_); }

void TNumberItem::Edit(TKeyRec& rec, TScreenWindow& window) {
  window.BottomLine("±=Ändern  PgUp=Maximum  PgDn=Minimum"_cp);
  const std::int32_t remembered = value_;
  do {
    Mark(window, true);
    ReadKey(rec);
    // A step may overshoot, since SetValue brings the result back within the limits: with a
    // maximum of 99, "*" takes 95 to 99.
    if (IsNormalKey(rec, '+')) SetValue(value_ + 1);
    if (IsNormalKey(rec, '-')) SetValue(value_ - 1);
    if (IsNormalKey(rec, '*')) SetValue(value_ + 10);
    if (IsNormalKey(rec, '/')) SetValue(value_ - 10);
    if (IsExtKey(rec, scan::kPgUp)) SetValue(maximum_);
    if (IsExtKey(rec, scan::kPgDn)) SetValue(minimum_);
    Draw(window);
    LetterToAltKey(rec);
  } while (!IsEndKey(rec));
  if (IsNormalKey(rec, ascii::kEsc)) {
    SetValue(remembered);
    Draw(window);
  }
  Mark(window, false);
}

std::unique_ptr<TTextItem> TTextItem::Init(int x, int y, std::string_view label, int width,
                                           std::string* variable, int max_length, int kind) {
  return base::MakeOwned<TTextItem>(x, y, label, width, variable, max_length, kind);
}

TTextItem::TTextItem(int x, int y, std::string_view label, int width, std::string* variable,
                     int max_length, int kind)
    : TDialogItem(x, y, label, width),
      max_length_(std::clamp(max_length, 1, 255)),
      variable_(variable),
      kind_(kind) {
  // Comes after the initialisers because it needs max_length_ and variable_. In a constructor the
  // call reaches this class's version, so a derived class with its own GetValue has to load its
  // value itself.
  GetValue();
}

// The shorter of max_length_ and 80 characters is kept, as SetText cuts at 80.
void TTextItem::GetValue() { SetText(variable_->substr(0, static_cast<std::size_t>(max_length_))); }

void TTextItem::Draw(TScreenWindow& window) { DrawLine(window, base::HardSpaces(text_)); }

// The field lies over the right end of the item, where the value is drawn: the value is
// right-aligned and never longer than the field, so the field covers all of it.
std::string TTextItem::EditField(TKeyRec& rec, TScreenWindow& window) {
  // Window columns become screen columns, both counted from 1. With the window's left at 10, X 3,
  // width 30 and max_length 8, the item spans columns 12 to 41 and the field starts at 34.
  const int field_start = window.Left() + X() - 1 + ItemWidth() - max_length_;
  const int row = window.Top() + Y() - 1;
  std::string edited;
  InColour(kBlackOnGrey, [&] {
    edited = EditLine(field_start - 1, row, "", text_, max_length_, kind_, rec, 0, Dates());
  });
  return edited;
}

void TTextItem::Take(const std::string& edited) {
  // An empty result keeps the former text, whatever key ended the edit.
  if (!edited.empty()) SetText(edited);
}

void TTextItem::Edit(TKeyRec& rec, TScreenWindow& window) {
  window.BottomLine("Shift-F1=Tastenbelegung");
  Mark(window, true);
  Take(EditField(rec, window));
  Mark(window, false);
  Draw(window);
}

std::unique_ptr<TChoiceItem> TChoiceItem::Init(int x, int y, std::string_view label, int width,
                                               TAnkLister* list) {
  // AddItem skips the null result, so a missing list just leaves its item out.
  if (list == nullptr) return nullptr;
  return base::MakeOwned<TChoiceItem>(x, y, label, width, list);
}

TChoiceItem::TChoiceItem(int x, int y, std::string_view label, int width, TAnkLister* list)
    : TDialogItem(x, y, label, width), list_(list) {
  GetValue();
}

void TChoiceItem::GetValue() { saved_ = current_ = list_->GetMarked(); }

// With nothing chosen (0), the mark read by GetValue is set again.
void TChoiceItem::PutValue() { list_->SetMark(current_ != 0 ? current_ : saved_); }

std::string TChoiceItem::GetText() const {
  // The list is borrowed to look up the title: its mark moves to the current choice and then back
  // to saved_. Until PutValue, the list's own mark has to stay the stored one, as it is the value
  // this item is bound to.
  list_->SetMark(current_);
  const base::ListElement* marked = list_->GetMarkedElement();
  const std::string title = marked != nullptr && current_ != 0 ? base::Trim(marked->GetText()) : "";
  list_->SetMark(saved_);
  return title;
}

void TChoiceItem::Draw(TScreenWindow& window) {
  DrawLine(window, "(" + base::IntStr(current_) + ")");
}

void TChoiceItem::Edit(TKeyRec& rec, TScreenWindow& window) {
  window.BottomLine("\x18\x19=Bewegen  Leertaste=Auswahl");
  Mark(window, true);
  // The box reaches beyond the item on both sides: with the window's left at 10, X 3 and width 20,
  // the item spans columns 12 to 31 and the box 9 to 35.
  int left = window.Left() + X() - 1 - 3;
  int right = left + ItemWidth() + 6;
  int top = window.Top() + Y() - 1;
  // One row for each element, and one more above and below them.
  int bottom = top + list_->Count() + 1;
  // The box must end above row 25, the footer's row: one from 18 to 29 moves up by five to 13 to
  // 24.
  if (bottom > 24) {
    top -= bottom - 24;
    bottom = 24;
  }
  list_->Place(left, top, right, bottom, Label(), true, false);
  // A list wider than its box widens the box, the odd column to the left, within the screen.
  while (list_->ContentWidth() > list_->Width()) {
    // Five missing columns are split into three on the left and two on the right. The loop
    // measures again because the screen's edge can swallow part of the widening.
    const int missing = list_->ContentWidth() - list_->Width();
    const int wider_left = std::max(1, left - (missing + 1) / 2);
    const int wider_right = std::min(platform::kColumns, right + missing / 2);
    // Neither edge moved, so another round would change nothing and the loop would not end.
    if (wider_left == left && wider_right == right) break;
    left = wider_left;
    right = wider_right;
    list_->Place(left, top, right, bottom, Label(), true, false);
  }
  list_->SetMark(current_);
  // Up and Down move within the list and must not end the edit here. Run adds these keys again
  // before the next item is edited.
  RemoveExtendedEnds(rec, Keys({scan::kUp, scan::kDown, scan::kF1}));
  InColour(kYellowOnGrey, [&] {
    // The selection starts at the marked element, the last one if several are marked, or at the
    // first if none is.
    int start = 1;
    for (int i = 1; i <= list_->Count(); ++i) {
      if (list_->IsMarked(i)) start = i;
    }
    list_->Choose(start, rec, 1);
  });
  // Read before the mark goes back to saved_ below, which would lose the choice.
  current_ = list_->GetMarked();
  // The box lies over the item, so it closes before the item is drawn.
  list_->Close();
  Draw(window);
  list_->SetMark(saved_);
  Mark(window, false);
  LetterToAltKey(rec);
}

std::unique_ptr<TOKButton> TOKButton::Init(int x, int y) {
  return base::MakeOwned<TOKButton>(x, y);
}

TOKButton::TOKButton(int x, int y) : TDialogItem(x, y, "  O~K~  ", 6) {}

void TOKButton::DrawButton(TScreenWindow& window, int dx, int dy, bool shadow) {
  const int x = X() + dx;
  const int y = Y() + dy;
  InColour(Attr(14, colour_), [&] { window.TextXY(x, y, Label()); });
  // The fourth character of "  OK  " is the hot letter K.
  InColour(Attr(12, colour_), [&] { window.Normal(x + 3, y, 1); });
  if (shadow) {
    // Shadow gets screen positions, so the window's origin is added; both counts start at 1, hence
    // the minus one.
    const int sx = window.Left() + x - 1;
    const int sy = window.Top() + y - 1;
    Shadow(sx, sy, sx + ItemWidth() - 1, sy);
  }
}

void TOKButton::Draw(TScreenWindow& window) { DrawButton(window, 0, 0, true); }

void TOKButton::Edit(TKeyRec& rec, TScreenWindow& window) {
  window.BottomLine("Return=Werte übernehmen"_cp);
  window.Colorback(X(), Y(), ItemWidth(), 7);
  // After a jump by hot letter the record still holds that Alt code, so the button is pressed at
  // once without waiting for another key.
  if (!IsExtKey(rec, AltCode(HotLetter()))) ReadKey(rec);
  if (IsExtKey(rec, AltCode(HotLetter())) || IsNormalKey(rec, ascii::kReturn)) {
    // Run takes Return as a move to the next item, so a confirmation needs a code of its own.
    SetKey(rec, kDialogOk, true);
    // The press is played by clearing the button and its shadow, drawing it two columns to the
    // right and one row lower without a shadow, and putting it back after kPressMs. Two extra
    // blanks cover the shift.
    const std::string blanks(static_cast<std::size_t>(ItemWidth() + 2), ' ');
    window.TextXY(X(), Y(), blanks);
    window.TextXY(X(), Y() + 1, blanks);
    DrawButton(window, 2, 1, false);
    platform::Delay(kPressMs);
    window.TextXY(X() + 2, Y() + 1, blanks);
    Draw(window);
  }
  window.Colorback(X(), Y(), ItemWidth(), colour_);
  LetterToAltKey(rec);
}

TDialog* TDialog::Init() { return MakeListOf<TDialog>(20, 5); }

TDialog::~TDialog() {
  // The window may have gone before the dialog at the end of their level.
  if (base::IsRegistered(window_)) window_->Open(false);
}

void TDialog::AddItem(std::unique_ptr<TDialogItem> item) {
  if (item == nullptr) return;
  // Read before the move below, after which item is empty.
  const std::uint8_t code = AltCode(item->HotLetter());
  if (!Add(std::move(item))) {
    base::MessageProc("Dialog.AddItem(): kein Insert möglich.");
    return;
  }
  // Each stored item adds one byte, even a 0 for one without a hot letter, so that index n belongs
  // to item n + 1. A refused item must add none, or later letters would lead to the wrong items.
  hot_codes_ += static_cast<char>(code);
  // Codes outside this range, such as the 0 of an item without a hot letter, do not become end
  // keys.
  if (code >= platform::ScanOf(platform::kAltQ) && code <= platform::ScanOf(platform::kAltM)) {
    hot_set_.set(code);
  }
}

void TDialog::GetValues() {
  for (int i = 1; i <= Count(); ++i) Item(i)->GetValue();
}

void TDialog::PutValues() {
  for (int i = 1; i <= Count(); ++i) Item(i)->PutValue();
}

// If two items share a letter, the first one wins; an unknown code leads to item 1.
int TDialog::ItemOfHotCode(std::uint8_t code) const {
  const std::size_t at = hot_codes_.find(static_cast<char>(code));
  return at == std::string::npos ? 1 : static_cast<int>(at) + 1;
}

bool TDialog::Run(bool load_first, TScreenWindow& window) {
  // Without loading, the items keep the values they already hold.
  if (load_first) GetValues();
  ClearKeys(key_);
  SetNormalEnds(key_, Keys({ascii::kEsc}));
  SetExtendedEnds(key_, Keys({kDialogOk}));
  // Kept for the destructor, which redraws this window.
  window_ = &window;
  for (int i = 1; i <= Count(); ++i) Item(i)->Draw(window);
  // Leaving here also keeps Count() from being 0 in the modulo below.
  if (Count() == 0) return false;
  const KeySet moves_extended =
      Keys({scan::kShiftTab, scan::kF1, scan::kUp, scan::kDown}) | hot_set_;
  const KeySet moves_normal = Keys({ascii::kTab, ascii::kReturn});
  int current = 1;
  do {
    if (current == 0) current = 1;
    AddExtendedEnds(key_, moves_extended);
    AddNormalEnds(key_, moves_normal);
    Item(current)->Edit(key_, window);
    // Once the moves are removed, Esc and OK remain as end keys, and the last branch below relies
    // on that.
    RemoveExtendedEnds(key_, moves_extended);
    RemoveNormalEnds(key_, moves_normal);
    if (IsExtKey(key_, scan::kF1)) {
      ShowHelp();
    } else if (IsNormalKey(key_, ascii::kTab) || IsNormalKey(key_, ascii::kReturn) ||
               IsExtKey(key_, scan::kDown)) {
      // Wraps at the end: of four items, 2 leads to 3 and 4 leads to 1.
      current = current % Count() + 1;
    } else if (IsExtKey(key_, scan::kUp) || IsExtKey(key_, scan::kShiftTab)) {
      current = current == 1 ? Count() : current - 1;
    } else if (!IsEndKey(key_)) {
      // A hot key arrives here because its code was just removed from the end keys. A plain key
      // that the OK button did not use leads to item 1.
      current = key_.extended ? ItemOfHotCode(key_.code) : 1;
    }
  } while (!IsNormalKey(key_, ascii::kEsc) && !IsExtKey(key_, kDialogOk));
  return IsExtKey(key_, kDialogOk);
}

}  // namespace nimbo::tui
