#include "calendar/reckoning.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "platform/cp437.h"
#include "settings/settings.h"

namespace nimbo::calendar {
namespace {

// A year without its sign, and what stands for the sign behind it.
std::string SignedYearText(int year, std::string_view after, std::string_view before) {
  std::string text;
  base::AppendInt(text, year >= 0 ? year : -year);
  text.append(year >= 0 ? after : before);
  return text;
}

// 1 Hal is 994 BF and 2486 Horas; Hal has no year 0, so 1 vH (−1) is 993 BF and 2485 Horas.
constexpr int kHalToBF = 993;
constexpr int kHalToHoras = 2485;

// AvWochentag of a day that is no Nameless Day is (d + shift) mod 7 + 1. Day 1 of year 1 is
// weekday 4 (PR), 1 + 3, and each year of 365 days (52 weeks and a day) begins a weekday later:
// (h − 1) rem 7, −6 .. 6, the years before 1 Hal one more, as there is no year 0. A week added
// keeps the sum positive, and the day counts from 0: shift = 7 + 3 − 1 + ..., 4 .. 15.
int WeekdayShift(int h) { return 9 + ((h - 1) % 7) + (h < 1 ? 1 : 0); }

int WeekdayOf(int doy, int shift) {
  const int d = NormTag(doy);
  // The Nameless Days have no weekday of their own: −1 .. −5.
  if (d > 360) return 360 - d;
  // 1 .. 7.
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
constexpr std::array<std::string_view, 5> kMadaWords = {"       ", "Neumond", "Kelch  ", "Rad    ",
                                                        "Helm   "};

std::string_view MadaWortView(int p) {
  return kMadaWords[p >= 1 && p <= 4 ? static_cast<std::size_t>(p) : 0];
}

// A blank and the first three letters of the word of each phase, as the line shows it.
constexpr std::size_t kMadaHead = 4;
constexpr std::array<std::array<char, kMadaHead>, 5> kMadaHeads = [] {
  std::array<std::array<char, kMadaHead>, 5> heads{};
  for (std::size_t p = 0; p < heads.size(); ++p) {
    heads[p] = {' ', kMadaWords[p][0], kMadaWords[p][1], kMadaWords[p][2]};
  }
  return heads;
}();

// The reckonings as the settings offer them: their titles and how they write their years.
struct Description {
  std::string_view title;
  YearForm form;
};
constexpr std::array<Description, kJahresrechnungen> kDescriptions = {{
    {"Hal (nH)", YearForm::kHal},
    {"Bosparans Fall (nBF)", YearForm::kBosparansFall},
    {"Horas (Ho)", YearForm::kHoras},
    {"Dämonologen-Zählung (nBF)"_cpv, YearForm::kBosparansFall},
}};

// The plain codes, the Horas reckoning's "Ho" for PR, and the demonologists' weekdays on top.
WeekdayCodes CodesOf(int n) {
  WeekdayCodes codes = PlainWeekdayCodes();
  if (n >= 3) codes[3 + 5] = "Ho";
  if (n == 4) {
    codes[0] = "Sh";
    codes[1] = "Md";
    codes[2] = "Ra";
    codes[3] = "Ap";
    codes[4] = "Is";
    codes[4 + 5] = "--";
  }
  return codes;
}

Jahresrechnung Described(int n) {
  return Jahresrechnung(n, CodesOf(n), kDescriptions[static_cast<std::size_t>(n - 1)].form);
}

}  // namespace

int HalJahr(std::string_view date, int& doy, bool morning, Conversion conversion) {
  const RealDay whole = RealDayOfWholeText(date);
  if (doy == 0 && VorJuli1996(whole.month, whole.year)) {
    doy = AvTagVonDatum(date, morning, conversion);
  }
  return HalJahr(whole, doy);
}

int BFJahr(int h) { return h >= 1 ? h + kHalToBF : h + kHalToBF + 1; }
int HorasJahr(int h) { return h >= 1 ? h + kHalToHoras : h + kHalToHoras + 1; }

std::string HalJahrText(int h) { return SignedYearText(h, "nH", "vH"); }
std::string BFJahrText(int h) { return SignedYearText(BFJahr(h), "nBF", "vBF"); }
std::string HorasJahrText(int h) { return SignedYearText(HorasJahr(h), " Ho", "vHo"); }

int AvWochentag(int doy, int h) { return WeekdayOf(doy, WeekdayShift(h)); }

// The first day 1 .. 7 of the year with weekday 2 (Er): 2 − weekday of day 1, a week added to
// keep it positive.
int MadaZyklusStart(int h) { return (2 + 7 - AvWochentag(1, h)) % 7 + 1; }

int MadaPhase(int doy, int h) { return MadaOf(doy, MadaZyklusStart(h), MadaShift(h)); }

std::string MadaWort(int p) { return std::string(MadaWortView(p)); }

WeekdayCodes PlainWeekdayCodes() {
  return {"--", "--", "--", "--", "--", "--", "Wi", "Er", "Ma", "PR", "Ro", "Fe", "Wa"};
}

Jahresrechnung::Jahresrechnung(int number, const WeekdayCodes& codes, YearForm form)
    : number_(static_cast<std::uint8_t>(number)), form_(form) {
  for (std::size_t i = 0; i < codes.size(); ++i) codes_[i] = codes[i].substr(0, 7);
}

const std::string& Jahresrechnung::WeekdayCode(int w) const {
  if (w < -5 || w > 7) w = 0;
  return codes_[static_cast<std::size_t>(w + 5)];
}

int Jahresrechnung::Jahr(int h) const {
  switch (form_) {
    case YearForm::kHal:
      return h;
    case YearForm::kHoras:
      return HorasJahr(h);
    case YearForm::kBosparansFall:
      break;
  }
  return BFJahr(h);
}

std::string YearTextIn(YearForm form, int hal_jahr) {
  switch (form) {
    case YearForm::kHal:
      return HalJahrText(hal_jahr);
    case YearForm::kBosparansFall:
      return BFJahrText(hal_jahr);
    case YearForm::kHoras:
      return HorasJahrText(hal_jahr);
  }
  return {};
}

std::string Jahresrechnung::YearText(int h) const { return YearTextIn(form_, h); }

const Jahresrechnung* JahresrechnungNr(int n) {
  static const std::array<Jahresrechnung, kJahresrechnungen> kAll = {Described(1), Described(2),
                                                                     Described(3), Described(4)};
  return n >= 1 && n <= kJahresrechnungen ? &kAll[static_cast<std::size_t>(n - 1)] : nullptr;
}

std::string_view JahresrechnungTitel(int n) {
  return n >= 1 && n <= kJahresrechnungen ? kDescriptions[static_cast<std::size_t>(n - 1)].title
                                          : std::string_view();
}

std::optional<Datumsform> DatumsformNr(int umrechnung, int jahresrechnung) {
  const Conversion conversion = ConversionNumber(umrechnung);
  const Jahresrechnung* reckoning = JahresrechnungNr(jahresrechnung);
  if (conversion == nullptr || reckoning == nullptr) return std::nullopt;
  return Datumsform{conversion, reckoning};
}

Datumsform DatumsformOf(const config::Settings& settings) {
  return DatumsformNr(settings.umrechnung, settings.jahresrechnung).value_or(Datumsform{});
}

AvYear::AvYear(int h, const Jahresrechnung& reckoning)
    : h_(h),
      weekday_shift_(WeekdayShift(h)),
      mada_start_(MadaZyklusStart(h)),
      mada_shift_(MadaShift(h)) {
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const std::string& code = reckoning.WeekdayCode(static_cast<int>(i) - 5);
    codes_[i][code.copy(codes_[i].data(), kCodePiece - 1)] = ' ';
    code_sizes_[i] = static_cast<std::uint8_t>(std::min(code.size(), kCodePiece - 1) + 1);
  }
  year_[0] = ' ';
  year_size_ = 1 + reckoning.YearText(h).copy(year_.data() + 1, 16);
}

int AvYear::Wochentag(int doy) const { return WeekdayOf(doy, weekday_shift_); }

int AvYear::Mada(int doy) const { return MadaOf(doy, mada_start_, mada_shift_); }

char* AvYear::WriteZeile(char* p, int doy) const {
  using base::LineBuffer;
  char* const start = p;
  const int w = Wochentag(doy);
  const std::size_t code = w < -5 || w > 7 ? 5 : static_cast<std::size_t>(w + 5);
  p = LineBuffer::CopyChunk<kCodePiece>(p, codes_[code].data(), code_sizes_[code]);
  const std::string_view datum = DatumTextView(doy);
  p = LineBuffer::CopyChunk<kDayTextChunk>(p, datum.data(), datum.size());
  p = LineBuffer::CopyChunk<kYearPiece>(p, year_.data(), year_size_);
  if (const int phase = Mada(doy); phase != 0) {
    const auto& head = kMadaHeads[phase >= 1 && phase <= 4 ? static_cast<std::size_t>(phase) : 0];
    p = LineBuffer::CopyChunk<kMadaHead>(p, head.data(), kMadaHead);
  }
  // Trailing blanks go (the Mada's blanks on most days); a text of blanks keeps its first
  // character.
  while (p > start + 1 && p[-1] == ' ') --p;
  return p;
}

void PutAvDatumZeile(base::LineBuffer& out, int doy, const AvYear& year) {
  static_assert(AvYear::kRoom <= base::LineBuffer::kSlack);
  char* const start = out.End();
  out.Grow(static_cast<std::size_t>(year.WriteZeile(start, doy) - start));
}

void PutAvDatumZeile(base::LineBuffer& out, const RealDay& date, int doy,
                     const Jahresrechnung& reckoning) {
  PutAvDatumZeile(out, doy, AvYear(HalJahr(date, doy), reckoning));
}

std::string AvDatumZeile(std::string_view date, const Datumsform& form, bool morning) {
  base::LineBuffer line;
  PutAvDatumZeile(line, RealDayOfWholeText(date), AvTagVonDatum(date, morning, form.umrechnung),
                  *form.jahresrechnung);
  return std::string(line.View());
}

}  // namespace nimbo::calendar
