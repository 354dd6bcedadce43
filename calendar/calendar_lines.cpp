#include "calendar/calendar_lines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "base/dates.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"
#include "platform/heap.h"

namespace nimbo::calendar {
namespace {

constexpr std::int32_t kFillReserve = 5000;

// The digits of n > 0 put before p; where the first of them stands.
char* PutDigitsBefore(char* p, int n) {
  for (; n > 0; n /= 10) *--p = static_cast<char>('0' + n % 10);
  return p;
}

// The day text of a usual date (day and month of one or two digits, a year of four), written
// from the right end; false (and nothing written) for any other.
bool PutUsualDayText(std::array<char, 13>& text, const RealDay& d) {
  if (d.day < 1 || d.day > 99 || d.month < 1 || d.month > 99 || d.year < 1000 || d.year > 9999) {
    return false;
  }
  text.fill(' ');
  char* p = PutDigitsBefore(text.data() + text.size(), d.year);
  *--p = '.';
  p = PutDigitsBefore(p, d.month);
  *--p = '.';
  PutDigitsBefore(p, d.day);
  return true;
}

void PutNovadi(base::LineBuffer& out, int doy) {
  const std::string_view text = NovadiTextView(doy);
  out.PutChunk<kDayTextChunk>(text.data(), text.size());
}

// Where the fill puts the lines of a calendar: Count() gives the lines it holds, and Add(cursor,
// line) puts line 0 or 1 of the cursor's day, false when it does not fit.

// A list of text lines, or of the elements that make their line when asked.
class ListSink {
 public:
  ListSink(base::TList& list, bool two_columns, bool memory_saving)
      : list_(list), two_columns_(two_columns), memory_saving_(memory_saving) {}
  std::size_t Count() const { return list_.Count(); }
  bool Add(CalendarCursor& cursor, int line) { return list_.Add(Element(cursor, line)); }

 private:
  std::unique_ptr<base::ListElement> Element(CalendarCursor& cursor, int line) const {
    if (!memory_saving_) {
      base::LineBuffer text;
      cursor.PutLine(text, line);
      return base::TextElement::Take(std::string(text.View()));
    }
    if (two_columns_) return KalenderElementZwei::Init(cursor.Day(), cursor.Form());
    return KalenderElementEins::Init(cursor.Day(), line == 0, cursor.Form());
  }

  base::TList& list_;
  bool two_columns_, memory_saving_;
};

// Room for a number of lines and nothing more; the lines go to put as text, in blocks.
class TextSink {
 public:
  TextSink(std::size_t most, const std::function<void(std::string_view)>& put)
      : most_(most),
        put_(put),
        block_(std::make_unique_for_overwrite<char[]>(kBlock + kLongestLine + kPiece)) {}
  // The last block.
  void Finish() {
    if (filled_ > 0) put_({block_.get(), filled_});
    filled_ = 0;
  }

  std::size_t Count() const { return count_; }
  bool Add(CalendarCursor& cursor, int line) {
    if (count_ == most_) return false;
    ++count_;
    line_.SetLength(0);
    cursor.PutLine(line_, line);
    const std::string_view text = line_.View();
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    // In pieces of a fixed size: the line's buffer and the block have room beyond the line.
    for (std::size_t i = 0; i < length; i += kPiece) {
      std::memcpy(block_.get() + filled_ + i, text.data() + i, kPiece);
    }
    filled_ += length;
    block_[filled_++] = '\n';
    if (filled_ >= kBlock) Finish();
    return true;
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  static constexpr std::size_t kLongestLine = base::LineBuffer::kCapacity + 1;
  static constexpr std::size_t kPiece = 32;
  static_assert(kPiece <= base::LineBuffer::kSlack);
  std::size_t most_, count_ = 0;
  const std::function<void(std::string_view)>& put_;
  base::LineBuffer line_;
  // Not cleared: only what is written counts.
  std::unique_ptr<char[]> block_;
  std::size_t filled_ = 0;
};

template <class Sink>
bool AddLines(Sink& sink, CalendarCursor& cursor, bool& any) {
  for (int line = 0; line < cursor.Lines(); ++line) {
    const bool added = sink.Add(cursor, line);
    any = any || added;
    if (!added) return false;
  }
  return true;
}

// The last 10 characters of the day text.
std::string EndeOf(const RealDay& d) {
  const std::string day_text = KalenderTagText(d);
  return day_text.substr(day_text.size() - 10);
}

template <class Sink>
CalendarFill Fill(Sink& sink, const RealDay& begin, const RealDay& end, bool two_columns,
                  const Datumsform& form, const std::function<void(const std::string&)>& on_day) {
  CalendarFill fill;
  RealDay last;
  for (CalendarCursor cursor(begin, two_columns, form); cursor.Day() <= end; cursor.Advance()) {
    const RealDay& d = cursor.Day();
    if (on_day) on_day(KalenderTagText(d));
    const std::size_t before = sink.Count();
    const bool complete = AddLines(sink, cursor, fill.any);
    if (sink.Count() > before) last = d;
    if (!complete || (!(d == end) && platform::MaxAvail() < kFillReserve)) {
      fill.cut = !(d == end) || !complete;
      break;
    }
  }
  if (fill.any) {
    fill.ende = EndeOf(last);
    fill.last = last;
  }
  return fill;
}

}  // namespace

std::string KalenderTagText(const RealDay& d) {
  std::array<char, 13> text;
  if (PutUsualDayText(text, d)) return std::string(text.data(), text.size());
  return base::PadLeft(
      base::IntStr(d.day) + "." + base::IntStr(d.month) + "." + base::IntStrW(d.year, 4, ' '), 13,
      ' ');
}

CalendarCursor::CalendarCursor(const RealDay& first, bool two_columns, const Datumsform& form)
    : day_(first), two_columns_(two_columns), form_(form) {
  EnterMonth();
}

void CalendarCursor::EnterMonth() {
  month_length_ = MonatsLaenge(day_.month, day_.year, true);
  two_halves_ = VorJuli1996(day_.month, day_.year);
  // The text of the month's 10th has the place of every day's two digits.
  day_text_.emplace();
  if (!PutUsualDayText(*day_text_, {day_.year, day_.month, 10})) day_text_.reset();
  day_digits_ = day_text_
                    ? static_cast<std::size_t>(
                          std::find(day_text_->begin(), day_text_->end(), '1') - day_text_->begin())
                    : 0;
  moon_count_base_ = MoonCountBase(day_.month, day_.year);
  weekday_ = GregWochentag(day_.day, day_.month, day_.year);
}

void CalendarCursor::Advance() {
  if (++day_.day > month_length_) {
    day_.day = 1;
    if (++day_.month > 12) {
      day_.month = 1;
      ++day_.year;
    }
    EnterMonth();
  } else if (weekday_ != 0) {
    weekday_ = weekday_ % 7 + 1;
  }
}

void CalendarCursor::PutDate(base::LineBuffer& out) {
  const int d = day_.day;
  const std::size_t start = out.size();
  if (day_text_ && d >= 1 && d <= 99 && start + 11 <= base::LineBuffer::kCapacity) {
    // The month's text with the day's digits put over it in the line: the text itself stays as
    // it is, so that it is read back only long after it was written.
    out.Put(std::string_view(day_text_->data() + 2, day_text_->size() - 2));
    const std::size_t at = start + day_digits_ - 2;
    out[at] = d < 10 ? ' ' : static_cast<char>('0' + d / 10);
    out[at + 1] = static_cast<char>('0' + d % 10);
    return;
  }
  const std::string text = KalenderTagText(day_);
  out.Put(std::string_view(text).substr(2, 11));
}

void CalendarCursor::PutPart(base::LineBuffer& out, int doy, bool morning, std::size_t width) {
  AvYear& year = years_[morning ? 0 : 1];
  if (const int h = HalJahr(day_, doy); h != year.Hal()) year = AvYear(h, *form_.jahresrechnung);
  const std::size_t start = out.size();
  char* const text = out.End();
  static_assert(AvYear::kRoom <= base::LineBuffer::kSlack);
  out.Grow(std::min<std::size_t>(year.WriteZeile(text, doy) - text, 20));
  out.SetLength(start + width);
}

void CalendarCursor::PutZweiAfterDate(base::LineBuffer& out) {
  const int morning = form_.umrechnung(day_, true);
  // The moon's sign, the weekday and the blanks around it, written in place.
  const std::string_view moon =
      ErdMondZeichen(moon_count_base_ ? MoonPhaseOfCount(*moon_count_base_ + day_.day) : 0);
  const std::string_view weekday = GregWochentagText(weekday_);
  char* const p = out.End();
  p[0] = moon[0];
  p[1] = ' ';
  p[2] = weekday[0];
  p[3] = weekday[1];
  p[4] = ' ';
  out.Grow(5);
  PutPart(out, morning, true, 23);
  const int afternoon = two_halves_ ? form_.umrechnung(day_, false) : 0;
  if (two_halves_) PutPart(out, afternoon, false, 23);
  PutNovadi(out, morning);
  if (two_halves_) {
    out.Put('/');
    PutNovadi(out, afternoon);
  }
  out.Put(' ');
}

void CalendarCursor::PutLine(base::LineBuffer& out, int line) {
  if (two_columns_) {
    PutDate(out);
    PutZweiAfterDate(out);
    return;
  }
  const bool morning = line == 0;
  const int doy = form_.umrechnung(day_, morning);
  PutPart(out, doy, morning, 22);
  PutNovadi(out, doy);
}

std::string KalenderZeileZwei(std::string_view day_text, const RealDay& d, const Datumsform& form) {
  base::LineBuffer line;
  line.Put(day_text.substr(2, 11));
  CalendarCursor(d, true, form).PutZweiAfterDate(line);
  return std::string(line.View());
}

std::string KalenderZeileEins(const RealDay& d, bool morning, const Datumsform& form) {
  base::LineBuffer line;
  CalendarCursor(d, false, form).PutLine(line, morning ? 0 : 1);
  return std::string(line.View());
}

RealDay ReadRealDay(std::string_view text) { return RealDayOfWholeText(text); }

bool RangeAccepted(std::string_view beginn, std::string_view ende) {
  if (!base::IsDate(beginn) || !base::IsDate(ende)) return false;
  const RealDay begin = ReadRealDay(beginn);
  return begin.year >= kFirstYear && begin < ReadRealDay(ende);
}

RealDay CutToMaxYears(const RealDay& begin, const RealDay& end) {
  if (end.year - begin.year <= kMaxYears - 1) return end;
  RealDay cut{begin.year + kMaxYears - 1, end.month, end.day};
  cut.day = std::min(cut.day, MonatsLaenge(cut.month, cut.year, true));
  return cut;
}

std::int16_t KalenderElement::GetNr() const { base::Abstract("KalenderElement.GetNr"); }

void KalenderElement::Keep(const RealDay& d, const Datumsform& form) {
  day_ = static_cast<std::uint8_t>(d.day);
  month_ = static_cast<std::uint8_t>(d.month);
  year_ = static_cast<std::uint16_t>(d.year);
  umrechnung_ = static_cast<std::uint8_t>(NumberOfConversion(form.umrechnung));
  jahresrechnung_ = static_cast<std::uint8_t>(form.jahresrechnung->Nr());
}

// The numbers were taken from a form: they name one.
Datumsform KalenderElement::Form() const {
  return {ConversionNumber(umrechnung_), JahresrechnungNr(jahresrechnung_)};
}

std::unique_ptr<KalenderElementZwei> KalenderElementZwei::Init(const RealDay& d,
                                                               const Datumsform& form) {
  auto element = base::MakeOwned<KalenderElementZwei>();
  if (element == nullptr) return nullptr;
  element->Keep(d, form);
  return element;
}

std::string KalenderElementZwei::GetText() const {
  base::LineBuffer line;
  CalendarCursor(Day(), true, Form()).PutLine(line, 0);
  return std::string(line.View());
}

std::unique_ptr<KalenderElementEins> KalenderElementEins::Init(const RealDay& d, bool morning,
                                                               const Datumsform& form) {
  auto element = base::MakeOwned<KalenderElementEins>();
  if (element == nullptr) return nullptr;
  element->Keep(d, form);
  element->morning_ = morning;
  return element;
}

std::string KalenderElementEins::GetText() const {
  return KalenderZeileEins(Day(), morning_, Form());
}

CalendarFill FillCalendar(base::TList& list, const RealDay& begin, const RealDay& end,
                          bool two_columns, bool memory_saving, const Datumsform& form,
                          const std::function<void(const std::string&)>& on_day) {
  ListSink sink(list, two_columns, memory_saving);
  return Fill(sink, begin, end, two_columns, form, on_day);
}

std::optional<CalendarFill> PlanCalendar(const RealDay& begin, const RealDay& end, bool two_columns,
                                         std::size_t most_lines) {
  CalendarFill fill;
  std::size_t lines = 0;
  for (RealDay d = begin; d <= end && !fill.cut;) {
    // A month at a time, and its days one by one where the list fills up.
    const bool last_month = d.year == end.year && d.month == end.month;
    const RealDay month_end{d.year, d.month,
                            last_month ? end.day : MonatsLaenge(d.month, d.year, true)};
    const auto of_day =
        static_cast<std::size_t>(LinesOfDay(two_columns, VorJuli1996(d.month, d.year)));
    const auto days = static_cast<std::size_t>(month_end.day - d.day + 1);
    if (lines + days * of_day <= most_lines) {
      lines += days * of_day;
      fill.last = month_end;
      d = NextDay(month_end);
      continue;
    }
    for (; !fill.cut; d = NextDay(d)) {
      // A day that does not fit whole has the lines that fit.
      if (lines + of_day > most_lines) {
        fill.cut = true;
        if (lines == most_lines) break;
        lines = most_lines;
      } else {
        lines += of_day;
      }
      fill.last = d;
    }
  }
  // The most a line can take, and the list's slots while it grows to its largest size.
  constexpr std::size_t kLineBytes =
      std::max(
          {sizeof(base::TextElement), sizeof(KalenderElementZwei), sizeof(KalenderElementEins)}) +
      256;
  constexpr std::size_t kSlotsBytes = 2 * base::TList::kMaxCapacity * base::TList::kSlotBytes;
  if (static_cast<std::size_t>(platform::MaxAvail()) <
      kSlotsBytes + lines * kLineBytes + kFillReserve) {
    return std::nullopt;
  }
  fill.any = lines > 0;
  if (fill.any) fill.ende = EndeOf(fill.last);
  return fill;
}

void PutCalendar(const RealDay& begin, const RealDay& end, bool two_columns, const Datumsform& form,
                 std::size_t most_lines, const std::function<void(std::string_view)>& put) {
  TextSink sink(most_lines, put);
  Fill(sink, begin, end, two_columns, form, {});
  sink.Finish();
}

// The window's title without the blanks that only clear a longer old title on the screen.
std::string KalenderDruckTitel(std::string_view datei_titel) {
  return base::TrimRight("Kalender-Tool" + std::string(datei_titel)) + " in NIMBO " + "1.35" +
         " von QdR";
}

std::string KalenderDruckKopf(bool zwei_spalten) {
  return zwei_spalten ? " Datum          Vormittags             Nachmittags            Novadisch"
                      : "   Datum         Mada Novadisch";
}

}  // namespace nimbo::calendar
