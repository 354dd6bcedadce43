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

// Half-years of the double-time era, corrected near their ends by the Aventurian day.
int HalfYear(int month, int doy) {
  int c = month <= 6 ? 0 : 1;
  if (month == 1 && doy > 250) c = -1;
  if (month == 6 && doy < 100) c = 1;
  if (month == 7 && doy > 250) c = 0;
  if (month == 12 && doy < 100) c = 2;
  return c;
}

// AvWochentag of a day that is no Nameless Day is (d + shift) mod 7 + 1.
int WeekdayShift(int h) { return 9 + ((h - 1) % 7) + (h < 1 ? 1 : 0); }

int WeekdayOf(int doy, int shift) {
  const int d = NormTag(doy);
  if (d > 360) return 360 - d;
  return (d + shift) % 7 + 1;
}

// The Mada's count of quarters before the year's first cycle.
int MadaShift(int h) {
  if (h > 13) return (h - 14) / 7 + 1;
  if (h == -1) h = 0;
  return ((13 - h) / 7) * 3;
}

int MadaOf(int doy, int start, int shift) {
  // The day's place 1..28 in the cycle of four weeks.
  const int r = (doy - start + 28) % 28;
  const int v = (r < 0 ? r + 28 : r) + 1;
  if (v % 7 != 1) return 0;
  const int q = (v - 1) / 7 + 1 + shift;
  return (q + 1) % 4 + 1;
}

// Seven characters for each phase, blanks for none.
std::string_view MadaWortView(int p) {
  constexpr std::array<std::string_view, 5> kWords = {"       ", "Neumond", "Kelch  ", "Rad    ",
                                                      "Helm   "};
  return kWords[p >= 1 && p <= 4 ? static_cast<std::size_t>(p) : 0];
}

}  // namespace

int HalJahr(const RealDay& r, int& doy, bool morning) {
  if (!VorJuli1996(r.month, r.year)) return r.year - 1970 + (r.month > 6 ? 1 : 0);
  if (doy == 0) doy = AvTagVonDatum(r, morning);
  const int h = (r.year - 1983) * 2 + HalfYear(r.month, doy);
  return h < 1 ? h - 1 : h;
}

int HalJahr(std::string_view date, int& doy, bool morning) {
  const RealDay whole = RealDayOfWholeText(date);
  if (doy == 0 && VorJuli1996(whole.month, whole.year)) doy = AvTagVonDatum(date, morning);
  return HalJahr(whole, doy, morning);
}

int BFJahr(int h) { return h >= 1 ? h + 993 : h + 994; }
int HorasJahr(int h) { return h >= 1 ? h + 2485 : h + 2486; }

void AppendHalJahr(std::string& out, int h) { AppendSigned(out, h, "nH", "vH"); }
void AppendBFJahr(std::string& out, int h) { AppendSigned(out, BFJahr(h), "nBF", "vBF"); }
void AppendHorasJahr(std::string& out, int h) { AppendSigned(out, HorasJahr(h), " Ho", "vHo"); }

std::string HalJahrText(int h) { return Text<AppendHalJahr>(h); }
std::string BFJahrText(int h) { return Text<AppendBFJahr>(h); }
std::string HorasJahrText(int h) { return Text<AppendHorasJahr>(h); }

int AvWochentag(int doy, int h) { return WeekdayOf(doy, WeekdayShift(h)); }

int MadaZyklusStart(int h) { return (9 - AvWochentag(1, h)) % 7 + 1; }

int MadaPhase(int doy, int h) { return MadaOf(doy, MadaZyklusStart(h), MadaShift(h)); }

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

std::string TJahresrechnung::YearText(int h) const {
  std::string text;
  year_text_(text, h);
  return text;
}

AvYear::AvYear(int h, const TJahresrechnung& reckoning)
    : h_(h),
      text_(reckoning.YearText(h)),
      weekday_shift_(WeekdayShift(h)),
      mada_start_(MadaZyklusStart(h)),
      mada_shift_(MadaShift(h)) {}

int AvYear::Wochentag(int doy) const { return WeekdayOf(doy, weekday_shift_); }

int AvYear::Mada(int doy) const { return MadaOf(doy, mada_start_, mada_shift_); }

void PutAvDatumZeile(base::LineBuffer& out, int doy, const AvYear& year,
                     const TJahresrechnung& reckoning) {
  const std::size_t start = out.size();
  out.Put(reckoning.WeekdayCode(year.Wochentag(doy)));
  out.Put(' ');
  out.Put(DatumTextView(doy));
  out.Put(' ');
  out.Put(year.Text().substr(0, 16));
  // Trailing blanks go (the Mada's blanks on most days); a text of blanks keeps its first
  // character.
  if (const int phase = year.Mada(doy); phase != 0) {
    out.Put(' ');
    out.Put(MadaWortView(phase).substr(0, 3));
  }
  out.TrimRightFrom(start);
}

void PutAvDatumZeile(base::LineBuffer& out, const RealDay& date, int doy,
                     const TJahresrechnung& reckoning, bool morning) {
  const int h = HalJahr(date, doy, morning);
  PutAvDatumZeile(out, doy, AvYear(h, reckoning), reckoning);
}

std::string AvDatumZeile(std::string_view date, const TJahresrechnung& reckoning, bool morning) {
  base::LineBuffer line;
  PutAvDatumZeile(line, RealDayOfWholeText(date), AvTagVonDatum(date, morning), reckoning, morning);
  return std::string(line.View());
}

}  // namespace nimbo::calendar
