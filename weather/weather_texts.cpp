/*
 * Makes the German texts of the weather list. TagesTexte turns the numbers of a day into words
 * from the tables; WetterZeile sets these words into columns of fixed width, and WetterKopf
 * supplies the header above them. TagesDatum dates a day by counting from the start of the period,
 * and the two Periode functions describe a whole period in one phrase. A day's number that its
 * table does not cover gives an empty text, not an error.
 */
#include "weather/weather_texts.h"

#include <array>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/day_of_year.h"
#include "platform/cp437.h"

namespace nimbo::weather {
namespace {

// Situation texts by season and a range of situations; Frühling reads as Herbst.
struct LageRow {
  std::uint8_t code;
  int from, to;
  std::string_view text;
};
// Within a season the ranges run from 1 to 20 without gap or overlap. LageText takes the first
// match, so an overlapping row would be partly hidden.
constexpr LageRow kLageTexte[] = {
    {kSommer, 1, 10, "Sonnig und klar"},
    {kSommer, 11, 15, "Schwül, dunstig"_cpv},
    {kSommer, 16, 16, "Kurze Schauer"},
    {kSommer, 17, 17, "Nieselregen"},
    {kSommer, 18, 18, "Gewitter, heftige Schauer"},
    {kSommer, 19, 20, "Gewitter/Wolkenbruch (2 h)"},
    {kHerbst, 1, 6, "Klar"},
    {kHerbst, 7, 8, "bewölkt, vereinzelt Schauer"_cpv},
    {kHerbst, 9, 12, "Leichter Morgennebel"},
    {kHerbst, 13, 15, "Nebel"},
    {kHerbst, 16, 17, "Nieselregen"},
    {kHerbst, 18, 19, "Dauerregen"},
    {kHerbst, 20, 20, "Gewitter/Wolkenbruch (3 h)"},
    {kWinter, 1, 6, "Frostklar"},
    {kWinter, 7, 12, "Klar"},
    {kWinter, 13, 14, "Einzelne Flocken"},
    {kWinter, 15, 16, "Schneeschauer"},
    {kWinter, 17, 20, "Starker Schneefall"},
    {kWueste, 1, 16, "Sonnig und klar"},
    {kWueste, 17, 18, "Leichte Bewölkung"_cpv},
    {kWueste, 19, 19, "Starke Bewölkung"_cpv},
    {kWueste, 20, 20, "Heftiger Gewitterregen"},
    // The visibility stands inside the text, under "Sicht" of the header.
    {kSee, 1, 1, "Nebel           50-100  m"},
    {kSee, 2, 3, "Dunst          100-300  m "},
    {kSee, 4, 6, "Starker Regen  1/2-  2 rm"},
    {kSee, 7, 10, "Leichter Regen   2-  5 rm"},
    {kSee, 11, 15, "Bewölkt          5- 15 rm"_cpv},
    {kSee, 16, 20, "Klar, Sonne     15- 25 rm"},
};

// Wind force 0..8 on land and in the desert.
constexpr std::array<std::string_view, 9> kWindWorte = {
    "Windstill",     "Leichter Windzug", "Leichte Brise",
    "Frische Brise", "Steife Brise",     "Starker Wind",
    "Sturm",         "Schwerer Sturm",   "Orkan",
};
constexpr std::string_view kSandsturm = "*Sandsturm 2W SP";
// With 31 characters this exceeds the 18 columns that the wind has on land; the list shows
// "*Sandsturm mit Ork".
constexpr std::string_view kSandsturmOrkan = "*Sandsturm mit Orkanböen W20 SP"_cpv;

// The wind roll at sea (and under the codes without rules), with the force in Beaufort; without
// wind there is no direction.
struct SeeWindRow {
  int from, to;
  std::string_view text;
  bool direction;
};
constexpr SeeWindRow kSeeWind[] = {
    {0, 0, "", false},
    {1, 5, "Flaute", false},
    {6, 13, "Leichter Wind  1-2", true},
    {14, 17, "Mäßiger Wind   3-5"_cpv, true},
    {18, 19, "Starker Wind   6-8", true},
    {20, 20, "Sturm          9..", true},
};

// Temperature step 0..8.
constexpr std::array<std::string_view, 9> kTempLand = {
    "Empfindlich kalt", "Kalt", "Kühl"_cpv,  "Entsprechend",         "Entsprechend",
    "Entsprechend",     "Warm", "Sehr warm", "Unnatürlich warm"_cpv,
};
constexpr std::array<std::string_view, 9> kTempWueste = {
    "Kühl"_cpv, "Angenehm", "Angenehm",
    "Warm",     "Warm",     "Heiß"_cpv,
    "Heiß"_cpv, "Heiß"_cpv, "Mörderisch heiß"_cpv,
};

// Wind direction 1..6 at sea.
constexpr std::array<std::string_view, 6> kRichtungen = {" W", "SW", "SO", " O", "NO", "NW"};

// The four headers are fixed strings above the columns of WetterZeile: a width changed there has
// to be changed here too.
constexpr std::string_view kKopfSeeDatum =
    "Nr Datum Lage             Sicht        Wind        Stärke     Richtung  "_cpv;
constexpr std::string_view kKopfSee =
    "Nr Lage             Sicht        Wind        Stärke     Richtung       "_cpv;
constexpr std::string_view kKopfDatum =
    "Nr Datum Lage                         Wind               Temperatur    ";
constexpr std::string_view kKopf =
    "Nr Lage                         Wind               Temperatur          ";

// The index is signed so that direction 0 at sea, looked up as -1, gives the empty text instead of
// reading before the table.
template <std::size_t N>
std::string_view Word(const std::array<std::string_view, N>& words, int index) {
  return index >= 0 && index < static_cast<int>(N) ? words[static_cast<std::size_t>(index)]
                                                   : std::string_view();
}

std::string_view LageText(std::uint8_t code, int lage) {
  // The table has no rows for kFruehling; without this line its days would get no text.
  if (code == kFruehling) code = kHerbst;
  for (const LageRow& row : kLageTexte) {
    if (row.code == code && lage >= row.from && lage <= row.to) return row.text;
  }
  return {};
}

// A text left-justified in width columns: filled with blanks, or cut without a mark.
void AppendColumn(std::string& line, std::string_view text, std::size_t width) {
  // Width is counted in bytes. That equals columns because texts with umlauts are converted to
  // code page 437, one byte a character.
  text = text.substr(0, width);
  line += text;
  line.append(width - text.size(), ' ');
}

// A number right-aligned in at least width columns; a longer one is not cut.
void AppendNumber(std::string& line, int n, std::size_t width) {
  // Day 7 becomes "  7" in three columns; day 1000 takes four and pushes the rest of its line one
  // column to the right.
  const std::string digits = base::IntStr(n);
  if (digits.size() < width) line.append(width - digits.size(), ' ');
  line += digits;
}

// The day number of a day of the period; before day 1 of the year lies the last one.
int DayNumber(const ListLayout& layout, int day) {
  // Start 1 and day 0 give 0, which wraps to kDaysPerYear. The upper end is not wrapped: start 360
  // and day 10 give 369, which is why WetterZeile applies NormTag before it asks for the season.
  const int n = layout.start + day - 1;
  return n < 1 ? n + calendar::kDaysPerYear : n;
}

}  // namespace

DayTexts TagesTexte(std::uint8_t code, int lage, int wind, int temperatur) {
  DayTexts texts;
  texts.lage = LageText(code, lage);
  if (code == kSee) {
    texts.third = Word(kRichtungen, temperatur - 1);
  } else {
    texts.third = Word(code == kWueste ? kTempWueste : kTempLand, temperatur);
  }
  // This test relies on the numeric order of the season codes, with kSee outside the range. Other
  // codes outside it also take the sea wind below, though their third text came from kTempLand.
  if (code >= kSommer && code <= kWueste) {
    texts.wind = Word(kWindWorte, wind);
    if (code == kWueste && wind == 7) texts.wind = kSandsturm;
    if (code == kWueste && wind == 8) texts.wind = kSandsturmOrkan;
    return texts;
  }
  for (const SeeWindRow& row : kSeeWind) {
    if (wind < row.from || wind > row.to) continue;
    texts.wind = row.text;
    // A wind of 4 reads "Flaute" and loses its direction. A value above 20 matches no row: the
    // wind stays empty and the third text is kept.
    if (!row.direction) texts.third = {};
  }
  return texts;
}

std::string TagesDatum(const ListLayout& layout, int day) {
  const int n = DayNumber(layout, day);
  return layout.novadi ? calendar::NovadiText(n) : calendar::DatumText(n);
}

std::string WetterZeile(const TZeitAry& days, int day, std::uint8_t code,
                        const ListLayout& layout) {
  const DayTexts texts = TagesTexte(code, days.Lage(day), days.Wind(day), days.Temperatur(day));
  std::string line;
  line.reserve(80);
  AppendNumber(line, day, 3);
  if (code == kSee) {
    line += ' ';
  } else {
    const auto calendar_season = calendar::JahreszeitVonTag(
        static_cast<std::uint16_t>(calendar::NormTag(DayNumber(layout, day))),
        layout.abstand_sommerbeginn);
    // Mark or blank, one column is used either way, so that the columns after it stay aligned.
    line += layout.verbose && code != calendar_season ? '*' : ' ';
  }
  if (layout.datums_spalte) {
    line += TagesDatum(layout, day);
    line += ' ';
  }
  const bool sea = code == kSee;
  // The widths add up to 3 + 1 + 28 + 1 + 18 + 1 + 16 = 68 on land and 3 + 1 + 29 + 1 + 22 + 1 + 8
  // = 65 at sea.
  AppendColumn(line, texts.lage, sea ? 29 : 28);
  line += ' ';
  AppendColumn(line, texts.wind, sea ? 22 : 18);
  line += ' ';
  AppendColumn(line, texts.third, sea ? 8 : 16);
  return line;
}

std::string WetterKopf(std::uint8_t season, bool datums_spalte) {
  if (season == kSee) return std::string(datums_spalte ? kKopfSeeDatum : kKopfSee);
  return std::string(datums_spalte ? kKopfDatum : kKopf);
}

std::string PeriodeDatum(int count, std::string_view start, std::string_view end) {
  std::string text = count == 1 ? " 1 Tag von " : " " + base::IntStr(count) + " Tage von ";
  // Trimming keeps blanks that pad a date from widening the gaps around "von" and "bis".
  return text + base::Trim(start) + " bis " + base::Trim(end);
}

std::string PeriodeSaison(int count, std::uint8_t season) {
  std::string text = count == 1 ? " 1 Tag " : " " + base::IntStr(count) + " Tage ";
  // Sea and desert need a preposition of their own; the other seasons take "im" before their name.
  if (season == kSee) return text + "auf See";
  if (season == kWueste) return text + "in der Wüste"_cp;
  return text + "im " + calendar::JahreszeitName(season);
}

}  // namespace nimbo::weather
