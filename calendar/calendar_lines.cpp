#include "calendar/calendar_lines.h"

#include <algorithm>
#include <tuple>

#include "base/dates.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/choice_lists.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"
#include "platform/heap.h"

namespace nimbo::calendar {
namespace {

constexpr std::int32_t kFillReserve = 5000;

// The Aventurian date of a half of the day, at most 20 characters in a column of width.
void AppendPart(std::string& line, const RealDay& d, int doy, const TJahresrechnung& reckoning,
                bool morning, int width) {
  const std::size_t start = line.size();
  AppendAvDatumZeile(line, d, doy, reckoning, morning);
  line.resize(std::min(line.size(), start + 20));
  line.resize(start + static_cast<std::size_t>(width), ' ');
}

bool AddLines(base::TList& list, const RealDay& d, const std::string& day_text, bool two_columns,
              bool memory_saving, const TJahresrechnung& reckoning, bool& any) {
  const auto add = [&](std::unique_ptr<base::ListElement> element) {
    const bool added = list.Add(std::move(element));
    any = any || added;
    return added;
  };
  if (two_columns) {
    if (memory_saving) return add(KalenderElementZwei::Init(d));
    return add(base::TextElement::Init(KalenderZeileZwei(day_text, d, reckoning)));
  }
  const int halves = VorJuli1996(d.month, d.year) ? 2 : 1;
  for (int half = 0; half < halves; ++half) {
    const bool morning = half == 0;
    if (memory_saving ? !add(KalenderElementEins::Init(d, morning))
                      : !add(base::TextElement::Init(KalenderZeileEins(d, morning, reckoning)))) {
      return false;
    }
  }
  return true;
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
  return base::PadLeft(
      base::IntStr(d.day) + "." + base::IntStr(d.month) + "." + base::IntStrW(d.year, 4, ' '), 13,
      ' ');
}

std::string KalenderZeileZwei(std::string_view day_text, const RealDay& d,
                              const TJahresrechnung& reckoning) {
  const bool two_halves = VorJuli1996(d.month, d.year);
  const int morning = AvTagVonDatum(d, true);
  std::string line;
  line.reserve(80);
  line += day_text.substr(2, 11);
  line += ErdMondZeichen(ErdMondphase(d.day, d.month, d.year));
  line += ' ';
  line += GregWochentagText(GregWochentag(d.day, d.month, d.year));
  line += ' ';
  AppendPart(line, d, morning, reckoning, true, 23);
  const int afternoon = two_halves ? AvTagVonDatum(d, false) : 0;
  if (two_halves) AppendPart(line, d, afternoon, reckoning, false, 23);
  AppendNovadiText(line, morning);
  if (two_halves) {
    line += '/';
    AppendNovadiText(line, afternoon);
  }
  line += ' ';
  return line;
}

std::string KalenderZeileEins(const RealDay& d, bool morning, const TJahresrechnung& reckoning) {
  const int doy = AvTagVonDatum(d, morning);
  std::string line;
  line.reserve(32);
  AppendPart(line, d, doy, reckoning, morning, 22);
  AppendNovadiText(line, doy);
  return line;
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
  CalendarFill fill;
  for (RealDay d = begin; !Before(end, d); d = NextDay(d)) {
    const std::string day_text = KalenderTagText(d);
    if (on_day) on_day(day_text);
    const std::size_t before = list.Count();
    const bool complete =
        AddLines(list, d, day_text, two_columns, memory_saving, reckoning, fill.any);
    if (list.Count() > before) fill.ende = day_text.substr(day_text.size() - 10);
    if (!complete || (!(d == end) && platform::MaxAvail() < kFillReserve)) {
      fill.cut = !(d == end) || !complete;
      break;
    }
  }
  return fill;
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
