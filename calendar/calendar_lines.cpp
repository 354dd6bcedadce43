#include "calendar/calendar_lines.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "base/dates.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/chosen_reckoning.h"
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

// The Aventurian date of a half of the day, at most 20 characters in a column of width.
void PutPart(base::LineBuffer& line, const RealDay& d, int doy, const TJahresrechnung& reckoning,
             bool morning, std::size_t width) {
  const std::size_t start = line.size();
  PutAvDatumZeile(line, d, doy, reckoning, morning);
  line.SetLength(std::min(line.size(), start + 20));
  line.SetLength(start + width);
}

void PutZeileZwei(base::LineBuffer& line, std::string_view day_text, const RealDay& d,
                  const TJahresrechnung& reckoning) {
  const bool two_halves = VorJuli1996(d.month, d.year);
  const int morning = AvTagVonDatum(d, true);
  line.Put(day_text.substr(2, 11));
  line.Put(ErdMondZeichen(ErdMondphase(d.day, d.month, d.year)));
  line.Put(' ');
  line.Put(GregWochentagText(GregWochentag(d.day, d.month, d.year)));
  line.Put(' ');
  PutPart(line, d, morning, reckoning, true, 23);
  const int afternoon = two_halves ? AvTagVonDatum(d, false) : 0;
  if (two_halves) PutPart(line, d, afternoon, reckoning, false, 23);
  line.Put(NovadiTextView(morning));
  if (two_halves) {
    line.Put('/');
    line.Put(NovadiTextView(afternoon));
  }
  line.Put(' ');
}

void PutZeileEins(base::LineBuffer& line, const RealDay& d, bool morning,
                  const TJahresrechnung& reckoning) {
  const int doy = AvTagVonDatum(d, morning);
  PutPart(line, d, doy, reckoning, morning, 22);
  line.Put(NovadiTextView(doy));
}

// Calls f with every real day from begin to end, until it gives false.
template <class F>
void ForEachDay(const RealDay& begin, const RealDay& end, F f) {
  for (RealDay d = begin; !Before(end, d) && f(d); d = NextDay(d)) {
  }
}

// One line a day in two columns; in one column one per Aventurian day, two before July 1996.
int LinesOfDay(const RealDay& d, bool two_columns) {
  return two_columns || !VorJuli1996(d.month, d.year) ? 1 : 2;
}

// Line 0 of a day in one column is its morning; two columns need the day text.
void PutDayLine(base::LineBuffer& out, const RealDay& d, bool two_columns, int line,
                const TJahresrechnung& reckoning) {
  if (two_columns) {
    // The usual day text without a string of its own: a calendar makes tens of thousands.
    std::array<char, 13> usual;
    if (PutUsualDayText(usual, d)) {
      PutZeileZwei(out, std::string_view(usual.data(), usual.size()), d, reckoning);
    } else {
      PutZeileZwei(out, KalenderTagText(d), d, reckoning);
    }
  } else {
    PutZeileEins(out, d, line == 0, reckoning);
  }
}

// Where the fill puts the lines of a calendar.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual std::size_t Count() const = 0;
  // False when the line does not fit.
  virtual bool Add(const RealDay& d, int line) = 0;
};

// A list of text lines, or of the elements that make their line when asked.
class ListSink final : public Sink {
 public:
  ListSink(base::TList& list, bool two_columns, bool memory_saving,
           const TJahresrechnung& reckoning)
      : list_(list),
        two_columns_(two_columns),
        memory_saving_(memory_saving),
        reckoning_(reckoning) {}
  std::size_t Count() const override { return list_.Count(); }
  bool Add(const RealDay& d, int line) override { return list_.Add(Element(d, line)); }

 private:
  std::unique_ptr<base::ListElement> Element(const RealDay& d, int line) const {
    if (!memory_saving_) {
      base::LineBuffer text;
      PutDayLine(text, d, two_columns_, line, reckoning_);
      return base::TextElement::Take(std::string(text.View()));
    }
    if (two_columns_) return KalenderElementZwei::Init(d);
    return KalenderElementEins::Init(d, line == 0);
  }

  base::TList& list_;
  bool two_columns_, memory_saving_;
  const TJahresrechnung& reckoning_;
};

// Room for a number of lines and nothing more; each line given to put when there is one.
class LimitSink final : public Sink {
 public:
  LimitSink(std::size_t most, bool two_columns, const TJahresrechnung* reckoning,
            const std::function<void(std::string_view)>* put)
      : most_(most), two_columns_(two_columns), reckoning_(reckoning), put_(put) {}
  std::size_t Count() const override { return count_; }
  bool Add(const RealDay& d, int line) override {
    if (count_ == most_) return false;
    ++count_;
    if (put_ != nullptr) {
      base::LineBuffer text;
      PutDayLine(text, d, two_columns_, line, *reckoning_);
      (*put_)(text.View());
    }
    return true;
  }

 private:
  std::size_t most_, count_ = 0;
  bool two_columns_;
  const TJahresrechnung* reckoning_;
  const std::function<void(std::string_view)>* put_;
};

bool AddLines(Sink& sink, const RealDay& d, bool two_columns, bool& any) {
  for (int line = 0; line < LinesOfDay(d, two_columns); ++line) {
    const bool added = sink.Add(d, line);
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

CalendarFill Fill(Sink& sink, const RealDay& begin, const RealDay& end, bool two_columns,
                  const std::function<void(const std::string&)>& on_day) {
  CalendarFill fill;
  RealDay last;
  ForEachDay(begin, end, [&](const RealDay& d) {
    if (on_day) on_day(KalenderTagText(d));
    const std::size_t before = sink.Count();
    const bool complete = AddLines(sink, d, two_columns, fill.any);
    if (sink.Count() > before) last = d;
    if (!complete || (!(d == end) && platform::MaxAvail() < kFillReserve)) {
      fill.cut = !(d == end) || !complete;
      return false;
    }
    return true;
  });
  if (fill.any) {
    fill.ende = EndeOf(last);
    fill.last = last;
  }
  return fill;
}

}  // namespace

RealDay NextDay(RealDay d) {
  if (++d.day > MonatsLaenge(d.month, d.year, true)) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

bool Before(const RealDay& a, const RealDay& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::string KalenderTagText(const RealDay& d) {
  std::array<char, 13> text;
  if (PutUsualDayText(text, d)) return std::string(text.data(), text.size());
  return base::PadLeft(
      base::IntStr(d.day) + "." + base::IntStr(d.month) + "." + base::IntStrW(d.year, 4, ' '), 13,
      ' ');
}

std::string KalenderZeileZwei(std::string_view day_text, const RealDay& d,
                              const TJahresrechnung& reckoning) {
  base::LineBuffer line;
  PutZeileZwei(line, day_text, d, reckoning);
  return std::string(line.View());
}

std::string KalenderZeileEins(const RealDay& d, bool morning, const TJahresrechnung& reckoning) {
  base::LineBuffer line;
  PutZeileEins(line, d, morning, reckoning);
  return std::string(line.View());
}

RealDay ReadRealDay(std::string_view text) { return RealDayOfWholeText(text); }

bool RangeAccepted(std::string_view beginn, std::string_view ende) {
  if (!base::IsDate(beginn) || !base::IsDate(ende)) return false;
  const RealDay begin = ReadRealDay(beginn);
  return begin.year >= kFirstYear && Before(begin, ReadRealDay(ende));
}

RealDay CutToMaxYears(const RealDay& begin, const RealDay& end) {
  if (end.year - begin.year <= kMaxYears - 1) return end;
  RealDay cut{end.day, end.month, begin.year + kMaxYears - 1};
  cut.day = std::min(cut.day, MonatsLaenge(cut.month, cut.year, true));
  return cut;
}

std::string RealDayText(const RealDay& d) {
  return base::IntStr(d.day) + "." + base::IntStr(d.month) + "." + base::IntStr(d.year);
}

std::int16_t KalenderElement::GetNr() const { base::Abstract("KalenderElement.GetNr"); }

std::unique_ptr<KalenderElementZwei> KalenderElementZwei::Init(const RealDay& d) {
  auto element = base::MakeOwned<KalenderElementZwei>();
  if (element == nullptr) return nullptr;
  element->day_ = static_cast<std::uint8_t>(d.day);
  element->month_ = static_cast<std::uint8_t>(d.month);
  element->year_ = static_cast<std::uint16_t>(d.year);
  return element;
}

std::string KalenderElementZwei::GetText() const {
  const TJahresrechnung* reckoning = GewaehlteJahresrechnung();
  if (reckoning == nullptr) return {};
  const RealDay d{day_, month_, year_};
  return KalenderZeileZwei(KalenderTagText(d), d, *reckoning);
}

std::unique_ptr<KalenderElementEins> KalenderElementEins::Init(const RealDay& d, bool morning) {
  auto element = base::MakeOwned<KalenderElementEins>();
  if (element == nullptr) return nullptr;
  element->day_ = static_cast<std::uint8_t>(d.day);
  element->month_ = static_cast<std::uint8_t>(d.month);
  element->year_ = static_cast<std::uint16_t>(d.year);
  element->morning_ = morning;
  return element;
}

std::string KalenderElementEins::GetText() const {
  const TJahresrechnung* reckoning = GewaehlteJahresrechnung();
  if (reckoning == nullptr) return {};
  return KalenderZeileEins({day_, month_, year_}, morning_, *reckoning);
}

CalendarFill FillCalendar(base::TList& list, const RealDay& begin, const RealDay& end,
                          bool two_columns, bool memory_saving, const TJahresrechnung& reckoning,
                          const std::function<void(const std::string&)>& on_day) {
  ListSink sink(list, two_columns, memory_saving, reckoning);
  return Fill(sink, begin, end, two_columns, on_day);
}

std::optional<CalendarFill> PlanCalendar(const RealDay& begin, const RealDay& end, bool two_columns,
                                         std::size_t most_lines) {
  std::size_t lines = 0;
  ForEachDay(begin, end, [&](const RealDay& d) {
    lines += static_cast<std::size_t>(LinesOfDay(d, two_columns));
    return true;
  });
  // The most a line can take, and the list's slots while it grows to its largest size.
  constexpr std::size_t kLineBytes =
      std::max(
          {sizeof(base::TextElement), sizeof(KalenderElementZwei), sizeof(KalenderElementEins)}) +
      256;
  constexpr std::size_t kSlotsBytes = 2 * base::TList::kMaxCapacity * base::TList::kSlotBytes;
  if (static_cast<std::size_t>(platform::MaxAvail()) <
      kSlotsBytes + std::min(lines, most_lines) * kLineBytes + kFillReserve) {
    return std::nullopt;
  }
  if (lines <= most_lines) return CalendarFill{false, lines > 0, lines > 0 ? EndeOf(end) : "", end};
  LimitSink sink(most_lines, two_columns, nullptr, nullptr);
  return Fill(sink, begin, end, two_columns, {});
}

void PutCalendar(const RealDay& begin, const RealDay& end, bool two_columns,
                 const TJahresrechnung& reckoning, std::size_t most_lines,
                 const std::function<void(std::string_view)>& put) {
  LimitSink sink(most_lines, two_columns, &reckoning, &put);
  Fill(sink, begin, end, two_columns, {});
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
