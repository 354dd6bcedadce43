#include "tui/line_editor.h"

#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/waits.h"
#include "tui/echo_line.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

// The field being edited: its text filled up with "_" to the most it may hold, the cursor and the
// first column shown; a date field's keys step its date. A text longer than the field is edited
// whole and scrolls in it: what is cut for the screen never becomes the text.
class Field {
 public:
  Field(std::string_view initial, int width, int capacity, int kind, const DateKeys* dates)
      : initial_(initial),
        width_(width),
        capacity_(std::max({width, capacity, static_cast<int>(initial.size())})),
        kind_(kind),
        dates_(dates),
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
  }
  std::string Shown() const;
  // The cursor's column in the field, from 1.
  int Column() const { return pos_ - hidden_; }
  void Scroll();

  // What a key does to the field, the hooks of F1, Shift-F1 and Ctrl-F1 included.
  void Key(const TKeyRec& rec, int x, int y);
  // The kind's check of an end key: dates must be dates (unless Esc), signed numbers well-formed
  // (Esc too).
  bool Accepts(bool esc) const;
  // Says why an end key was refused, where the field has words for it.
  void Refused() const;

 private:
  // Narrower fields cannot keep the cursor off the marks.
  static constexpr int kRoomForMarks = 3;

  int Length() const { return static_cast<int>(Text().size()); }
  bool MoreLeft() const { return hidden_ > 0; }
  bool MoreRight() const { return Length() > hidden_ + width_; }
  void Erase(int at) {
    if (at >= 1 && at <= static_cast<int>(text_.size())) text_.erase(at - 1, 1);
  }
  // A date field's step keys change its date instead of editing the text; false for any other
  // key.
  bool Step(const TKeyRec& rec);
  void Extended(std::uint8_t code, int x, int y);
  void Normal(std::uint8_t code);
  void Type(char c);

  std::string initial_;
  int width_;
  int capacity_;
  int kind_;
  const DateKeys* dates_;
  std::string text_;
  int pos_ = 1;
  int hidden_ = 0;  // characters of the text left of the field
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

void Field::Key(const TKeyRec& rec, int x, int y) {
  if (Step(rec)) return;
  if (rec.extended) {
    Extended(rec.code, x, y);
  } else {
    Normal(rec.code);
  }
}

bool Field::Step(const TKeyRec& rec) {
  if (dates_ == nullptr) return false;
  const std::optional<DateStep> step = DateStepOfKey(rec);
  if (!step) return false;
  if (std::optional<std::string> stepped = dates_->Stepped(Text(), *step)) text_ = *stepped;
  return true;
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
      break;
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
      return;
    case ascii::kCtrlV:
      text_ = initial_;
      return;
    case ascii::kCtrlR:
      text_.resize(std::min<std::size_t>(text_.size(), pos_ - 1));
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
}

bool Field::Accepts(bool esc) const {
  const std::string text = Text();
  if (dates_ != nullptr) return esc || dates_->IsDate(text);
  if (kind_ != kSignedField) return true;
  const std::string first = text.substr(0, 10);
  if (first.empty()) return true;
  if (first.find('-', 1) != std::string::npos) return false;
  const auto mark = [](char c) { return c == ',' || c == '.'; };
  return !mark(first.front()) && !mark(first.back());
}

void Field::Refused() const {
  if (dates_ == nullptr) return;
  const std::string why = dates_->Refusal();
  if (!why.empty()) base::MessageProc(why);
}

}  // namespace

std::string EditLine(int x, int y, std::string_view label, std::string_view initial, int width,
                     int kind, TKeyRec& rec, int capacity, const DateKeys* dates) {
  const KeySet kept_normal = rec.normal_ends;
  const KeySet kept_extended = rec.extended_ends;
  if (kind == kDateField) {
    width = std::min(width, 10);
    if (dates == nullptr) dates = &GregorianDateKeys();
  }
  width = std::clamp(width, 1, 255);
  Field field(initial, width, capacity, kind, dates);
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
    field.Key(rec, x, y);
    if (!IsEndKey(rec)) continue;
    if (field.Accepts(IsNormalKey(rec, ascii::kEsc))) break;
    field.Refused();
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
