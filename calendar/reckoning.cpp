#include "calendar/reckoning.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"

namespace nimbo::calendar {
namespace {

void AppendSigned(std::string& out, int year, std::string_view after, std::string_view before) {
  base::AppendInt(out, year >= 0 ? year : -year);
  out.append(year >= 0 ? after : before);
}

template <void (*Append)(std::string&, int)>
std::string Text(int h) {
  std::string text;
  Append(text, h);
  return text;
}

// From July 1996 one Hal year a real year, July to June, counted from 1970: 1 July 1996 begins
// 1996 − 1970 + 1 = 27 Hal.
constexpr int kHalEpochYear = 1970;
// Before it two a real year, one a half-year, counted from 1983 so that the second half of 1996
// is 27 Hal as well: (1996 − 1983) × 2 + 1.
constexpr int kDoubleTimeEpochYear = 1983;
// An Aventurian year of the double-time era begins up to a few weeks from 1 January or 1 July,
// as the conversion puts it: in the months beside those a day late in the year (above 250) is
// still in the year before, one early in it (below 100) already in the next; no day between
// them comes there.
constexpr int kLateInTheYear = 250;
constexpr int kEarlyInTheYear = 100;
// 1 Hal is 994 BF and 2486 Horas; Hal has no year 0, so 1 vH (−1) is 993 BF and 2485 Horas.
constexpr int kHalToBF = 993;
constexpr int kHalToHoras = 2485;

// The half of the real year in the double-time era: 0 for January to June, 1 for July to
// December, −1 and 2 for days near its ends that lie in a neighbouring half's Aventurian year.
int HalfYear(int month, int doy) {
  int c = month <= 6 ? 0 : 1;
  if (month == 1 && doy > kLateInTheYear) c = -1;
  if (month == 6 && doy < kEarlyInTheYear) c = 1;
  if (month == 7 && doy > kLateInTheYear) c = 0;
  if (month == 12 && doy < kEarlyInTheYear) c = 2;
  return c;
}

// Seven characters for each phase, blanks for none.
std::string_view MadaWortView(int p) {
  constexpr std::array<std::string_view, 5> kWords = {"       ", "Neumond", "Kelch  ", "Rad    ",
                                                      "Helm   "};
  return kWords[p >= 1 && p <= 4 ? static_cast<std::size_t>(p) : 0];
}

}  // namespace

int HalJahr(const RealDay& r, int& doy, bool morning) {
  if (!VorJuli1996(r.month, r.year)) return r.year - kHalEpochYear + (r.month > 6 ? 1 : 0);
  if (doy == 0) doy = AvTagVonDatum(r, morning);
  const int h = (r.year - kDoubleTimeEpochYear) * 2 + HalfYear(r.month, doy);
  // There is no year 0: the year before 1 Hal is 1 vH (−1).
  return h < 1 ? h - 1 : h;
}

int HalJahr(std::string_view date, int& doy, bool morning) {
  const RealDay whole = RealDayOfWholeText(date);
  if (doy == 0 && VorJuli1996(whole.month, whole.year)) doy = AvTagVonDatum(date, morning);
  return HalJahr(whole, doy, morning);
}

int BFJahr(int h) { return h >= 1 ? h + kHalToBF : h + kHalToBF + 1; }
int HorasJahr(int h) { return h >= 1 ? h + kHalToHoras : h + kHalToHoras + 1; }

void AppendHalJahr(std::string& out, int h) { AppendSigned(out, h, "nH", "vH"); }
void AppendBFJahr(std::string& out, int h) { AppendSigned(out, BFJahr(h), "nBF", "vBF"); }
void AppendHorasJahr(std::string& out, int h) { AppendSigned(out, HorasJahr(h), " Ho", "vHo"); }

std::string HalJahrText(int h) { return Text<AppendHalJahr>(h); }
std::string BFJahrText(int h) { return Text<AppendBFJahr>(h); }
std::string HorasJahrText(int h) { return Text<AppendHorasJahr>(h); }

int AvWochentag(int doy, int h) {
  const int d = NormTag(doy);
  // The Nameless Days have no weekday of their own: −1 .. −5.
  if (d > 360) return 360 - d;
  // Day 1 of year 1 is weekday 4 (PR), 1 + 3, and each year of 365 days (52 weeks and a day)
  // begins a weekday later: (h − 1) rem 7, −6 .. 6, the years before 1 Hal one more, as there is
  // no year 0. The week added keeps the sum positive: 6 .. 376.
  const int s = d + 7 + ((h - 1) % 7) + 3 + (h < 1 ? 1 : 0);
  // 1 .. 7.
  return (s - 1) % 7 + 1;
}

// The first day 1 .. 7 of the year with weekday 2 (Er): 2 − weekday of day 1, a week added to
// keep it positive.
int MadaZyklusStart(int h) { return (2 + 7 - AvWochentag(1, h)) % 7 + 1; }

int MadaPhase(int doy, int h) {
  // The day's place 1..28 in the cycle of four weeks.
  const int r = (doy - MadaZyklusStart(h) + 28) % 28;
  const int v = (r < 0 ? r + 28 : r) + 1;
  if (v % 7 != 1) return 0;
  int q = (v - 1) / 7 + 1;
  if (h > 13) {
    q += (h - 14) / 7 + 1;
  } else {
    if (h == -1) h = 0;
    q += ((13 - h) / 7) * 3;
  }
  return (q + 1) % 4 + 1;
}

std::string MadaWort(int p) { return std::string(MadaWortView(p)); }

WeekdayCodes PlainWeekdayCodes() {
  return {"--", "--", "--", "--", "--", "--", "Wi", "Er", "Ma", "PR", "Ro", "Fe", "Wa"};
}

std::unique_ptr<TJahresrechnung> TJahresrechnung::Init(std::int16_t number, std::string_view text,
                                                       const WeekdayCodes& codes,
                                                       YearTextFn year_text) {
  auto element = base::MakeOwned<TJahresrechnung>();
  if (element == nullptr || !element->StoreText(text)) return nullptr;
  element->SetNr(number);
  element->codes_ = codes;
  element->year_text_ = year_text;
  return element;
}

const std::string& TJahresrechnung::WeekdayCode(int w) const {
  if (w < -5 || w > 7) w = 0;
  return codes_[static_cast<std::size_t>(w + 5)];
}

void TJahresrechnung::AppendYearText(std::string& out, int h) const { out += YearTextView(h); }

// The text of the year asked for last: a calendar asks for each year hundreds of times. Kept
// outside the element, whose size counts in the memory budget.
std::string_view TJahresrechnung::YearTextView(int h) const {
  static YearTextFn cached_reckoning = nullptr;
  static int cached_year = 0;
  static std::string cached_text;
  if (cached_reckoning != year_text_ || cached_year != h) {
    cached_text.clear();
    year_text_(cached_text, h);
    cached_reckoning = year_text_;
    cached_year = h;
  }
  return cached_text;
}

void PutAvDatumZeile(base::LineBuffer& out, const RealDay& date, int doy,
                     const TJahresrechnung& reckoning, bool morning) {
  const std::size_t start = out.size();
  const int h = HalJahr(date, doy, morning);
  out.Put(reckoning.WeekdayCode(AvWochentag(doy, h)));
  out.Put(' ');
  out.Put(DatumTextView(doy));
  out.Put(' ');
  out.Put(reckoning.YearTextView(h).substr(0, 16));
  // Trailing blanks go (the Mada's blanks on most days); a text of blanks keeps its first
  // character.
  if (const int phase = MadaPhase(doy, h); phase != 0) {
    out.Put(' ');
    out.Put(MadaWortView(phase).substr(0, 3));
  }
  out.TrimRightFrom(start);
}

std::string AvDatumZeile(std::string_view date, const TJahresrechnung& reckoning, bool morning) {
  base::LineBuffer line;
  PutAvDatumZeile(line, RealDayOfWholeText(date), AvTagVonDatum(date, morning), reckoning, morning);
  return std::string(line.View());
}

}  // namespace nimbo::calendar
