#include "tui/line_editor.h"

#include <algorithm>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/waits.h"
#include "tui/echo_line.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

// The field being edited: its text filled up with "_" to the most it may hold, the cursor, the
// first column shown and, for dates, the parts of the date. A text longer than the field is
// edited whole and scrolls in it: what is cut for the screen never becomes the text.
class Field {
 public:
  Field(std::string_view initial, int width, int capacity, int kind)
      : initial_(initial),
        width_(width),
        capacity_(std::max({width, capacity, static_cast<int>(initial.size())})),
        kind_(kind),
        text_(initial) {
    Normalise();
    const int length = Length();
    // Opened at the text's start, as a cut text is shown; the cursor after the text, or on the
    // last character that no cut mark covers.
    pos_ = std::min(length + 1, width_);
    if (length > width_ && width_ >= kRoomForMarks) pos_ = width_ - 1;
  }

  // The text without its surrounding "_", filled up again.
  std::string Text() const { return base::TrimUnderscore(text_); }
  void Normalise() {
    text_ = Text();
    if (static_cast<int>(text_.size()) < capacity_) text_.resize(capacity_, '_');
    Split();
  }
  std::string Shown() const;
  // The cursor's column in the field, from 1.
  int Column() const { return pos_ - hidden_; }
  void Scroll();

  void Extended(std::uint8_t code, int x, int y);
  void Normal(std::uint8_t code);
  // The kind's check of an end key: dates must be real ones (unless Esc), signed numbers
  // well-formed (Esc too).
  bool Accepts(bool esc) const;

 private:
  // Narrower fields cannot keep the cursor off the marks.
  static constexpr int kRoomForMarks = 3;

  int Length() const { return static_cast<int>(Text().size()); }
  bool MoreLeft() const { return hidden_ > 0; }
  bool MoreRight() const { return Length() > hidden_ + width_; }
  void Split() {
    if (kind_ == kDateField) date_ = base::SplitDate(Text());
  }
  void Rebuild() {
    text_ =
        base::IntStr(date_.day) + "." + base::IntStr(date_.month) + "." + base::IntStr(date_.year);
  }
  void Erase(int at) {
    if (at >= 1 && at <= static_cast<int>(text_.size())) text_.erase(at - 1, 1);
    Split();
  }
  void Type(char c);
  bool DateStep(std::uint8_t code);

  std::string initial_;
  int width_;
  int capacity_;
  int kind_;
  std::string text_;
  int pos_ = 1;
  int hidden_ = 0;  // characters of the text left of the field
  base::SplitDateResult date_;
};

std::string Field::Shown() const {
  std::string shown =
      text_.substr(static_cast<std::size_t>(hidden_), static_cast<std::size_t>(width_));
  shown.resize(static_cast<std::size_t>(width_), '_');
  if (MoreLeft()) shown.front() = base::kCutLeft;
  if (MoreRight()) shown.back() = base::kCutRight;
  return shown;
}

// The field shows as much of the text as it can and always the cursor, but never under a mark.
void Field::Scroll() {
  const int used = std::max(Length() + 1, pos_);
  hidden_ = std::min(hidden_, std::max(used - width_, 0));
  if (pos_ <= hidden_) hidden_ = pos_ - 1;
  if (pos_ > hidden_ + width_) hidden_ = pos_ - width_;
  if (width_ < kRoomForMarks) return;
  if (MoreLeft() && Column() == 1) hidden_ = pos_ - 2;
  if (MoreRight() && Column() == width_) ++hidden_;
}

void Field::Extended(std::uint8_t code, int x, int y) {
  switch (code) {
    case scan::kF1:
      HelpHook();
      break;
    case scan::kShiftF1:
      KeyHelpHook(y);
      break;
    case scan::kCtrlF1:
      AsciiHook(x);
      break;
    case scan::kLeft:
      if (pos_ > 1) --pos_;
      break;
    case scan::kRight:
      if (pos_ < capacity_) ++pos_;
      break;
    case scan::kHome:
    case scan::kCtrlLeft:
      pos_ = 1;
      break;
    case scan::kEnd:
    case scan::kCtrlRight:
      pos_ = std::min(Length() + 1, capacity_);
      break;
    case scan::kDel:
      if (pos_ <= Length()) Erase(pos_);
      break;
    default:
      if (kind_ == kDateField && DateStep(code)) Rebuild();
      break;
  }
}

// Month and year by Ctrl and Alt with grey plus and minus; the day is not fitted to the month.
// Four year digits are what a date text holds, so the year stops at 9999.
bool Field::DateStep(std::uint8_t code) {
  switch (code) {
    case scan::kCtrlGreyPlus:
      if (date_.month < 12) ++date_.month;
      return true;
    case scan::kCtrlGreyMinus:
      if (date_.month > 1) --date_.month;
      return true;
    case scan::kAltGreyPlus:
      if (date_.year < 9999) ++date_.year;
      return true;
    case scan::kAltGreyMinus:
      if (date_.year > 1) --date_.year;
      return true;
    default:
      return false;
  }
}

void Field::Normal(std::uint8_t code) {
  switch (code) {
    case ascii::kBackspace:
      if (pos_ > 1) Erase(--pos_);
      return;
    case ascii::kCtrlC:
      // The cursor goes with the text: left where it stood, what is typed next would land far
      // behind an empty line with "_" before it.
      text_.clear();
      pos_ = 1;
      Split();
      return;
    case ascii::kCtrlV:
      text_ = initial_;
      Split();
      return;
    case ascii::kCtrlR:
      text_.resize(std::min<std::size_t>(text_.size(), pos_ - 1));
      Split();
      return;
    default:
      if (code >= 32) Type(static_cast<char>(code));
      return;
  }
}

void Field::Type(char c) {
  const bool digit = base::IsDigit(c);
  switch (kind_) {
    case kTextField:
      break;
    case kDateField:
      if (c == '+' || c == '-') {
        const int length = base::GregorianMonthLength(date_.year, date_.month);
        if (c == '+' && date_.day < length) {
          ++date_.day;
          Rebuild();
        }
        if (c == '-' && date_.day > 1) {
          --date_.day;
          Rebuild();
        }
        return;
      }
      if (!digit && c != '.') return;
      break;
    case kSignedField:
      if (!digit && c != '-' && c != ',' && c != '.') return;
      break;
    case kUnsignedField:
      if (!digit && c != ',' && c != '.') return;
      break;
    default:
      return;
  }
  if (c == '_' && pos_ == 1) return;
  if (platform::InsertMode()) {
    if (Length() >= capacity_) return;
    text_.insert(std::min<std::size_t>(pos_ - 1, text_.size()), 1, c);
  } else {
    if (static_cast<int>(text_.size()) < pos_) text_.resize(pos_, '_');
    text_[pos_ - 1] = c;
  }
  if (pos_ < capacity_) ++pos_;
  Split();
}

bool Field::Accepts(bool esc) const {
  const std::string text = Text();
  if (kind_ == kDateField) return esc || base::IsDate(text);
  if (kind_ != kSignedField) return true;
  const std::string first = text.substr(0, 10);
  if (first.empty()) return true;
  if (first.find('-', 1) != std::string::npos) return false;
  const auto mark = [](char c) { return c == ',' || c == '.'; };
  return !mark(first.front()) && !mark(first.back());
}

}  // namespace

std::string EditLine(int x, int y, std::string_view label, std::string_view initial, int width,
                     int kind, TKeyRec& rec, int capacity) {
  const KeySet kept_normal = rec.normal_ends;
  const KeySet kept_extended = rec.extended_ends;
  if (kind == kDateField) width = std::min(width, 10);
  width = std::clamp(width, 1, 255);
  Field field(initial, width, capacity, kind);
  const int fx = x + static_cast<int>(label.size()) + 1;
  WriteXY(x, y, label);
  AddExtendedEnds(rec, Keys({scan::kUp, scan::kPgUp, scan::kDown, scan::kPgDn}));
  AddNormalEnds(rec, Keys({ascii::kTab, ascii::kEsc}));
  for (;;) {
    field.Normalise();
    field.Scroll();
    WriteXY(fx, y, field.Shown());
    InvertXY(fx + field.Column() - 1, y, 1);
    if (FooterLine() != nullptr) FooterLine()->ShowInsMode();
    ReadKey(rec);
    RemoveNormalEnds(rec, Keys({ascii::kCtrlC, ascii::kCtrlR, ascii::kCtrlV}));
    if (rec.extended) {
      field.Extended(rec.code, x, y);
    } else {
      field.Normal(rec.code);
    }
    if (!IsEndKey(rec)) continue;
    if (field.Accepts(IsNormalKey(rec, ascii::kEsc))) break;
    SetKey(rec, 0, false);
  }
  const std::string text = field.Text();
  rec.normal_ends = kept_normal;
  rec.extended_ends = kept_extended;
  if (FooterLine() != nullptr) FooterLine()->Restore();
  NormalXY(fx, y, width);
  return IsNormalKey(rec, ascii::kEsc) ? std::string() : text;
}

std::string ReadLine(int x, int y, std::string_view label, std::string_view initial, int width,
                     int kind, int capacity) {
  TKeyRec rec;
  SetNormalEnds(rec, Keys({ascii::kReturn}));
  return EditLine(x, y, label, initial, width, kind, rec, capacity);
}

}  // namespace nimbo::tui
