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

int AvWochentag(int doy, int h) {
  const int d = NormTag(doy);
  if (d > 360) return 360 - d;
  const int s = d + 7 + ((h - 1) % 7) + 3 + (h < 1 ? 1 : 0);
  return (s - 1) % 7 + 1;
}

int MadaZyklusStart(int h) { return (9 - AvWochentag(1, h)) % 7 + 1; }

int MadaPhase(int doy, int h) {
  const int v = base::WrapL(doy - MadaZyklusStart(h) + 1 + 28, 1, 28);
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

std::string MadaWort(int p) {
  switch (p) {
    case 1:
      return "Neumond";
    case 2:
      return "Kelch  ";
    case 3:
      return "Rad    ";
    case 4:
      return "Helm   ";
    default:
      return "       ";
  }
}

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

void AppendAvDatumZeile(std::string& out, const RealDay& date, int doy,
                        const TJahresrechnung& reckoning, bool morning) {
  const std::size_t start = out.size();
  const int h = HalJahr(date, doy, morning);
  out += reckoning.WeekdayCode(AvWochentag(doy, h));
  out += ' ';
  AppendDatumText(out, doy);
  out += ' ';
  const std::size_t year = out.size();
  reckoning.AppendYearText(out, h);
  out.resize(std::min(out.size(), year + 16));
  out += ' ';
  out += std::string_view(MadaWort(MadaPhase(doy, h))).substr(0, 3);
  // Trailing blanks go; a text of blanks keeps its first character.
  const std::size_t last = out.find_last_not_of(' ');
  out.resize(last == std::string::npos || last < start ? start + 1 : last + 1);
}

std::string AvDatumZeile(std::string_view date, const TJahresrechnung& reckoning, bool morning) {
  std::string line;
  AppendAvDatumZeile(line, RealDayOfWholeText(date), AvTagVonDatum(date, morning), reckoning,
                     morning);
  return line;
}

}  // namespace nimbo::calendar
