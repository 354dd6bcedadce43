#include "calendar/ui/choice_lists.h"

#include "base/dates.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "platform/cp437.h"
#include "tui/color.h"
#include "tui/screen_output.h"

namespace nimbo::calendar {
namespace {

TAuswahlListe* zeichensatz = nullptr;
TAuswahlListe* umrechnung = nullptr;
TAuswahlListe* jahresrechnung = nullptr;

bool AddReckoning(TAuswahlListe* list, std::int16_t number, std::string_view text,
                  const WeekdayCodes& codes, YearTextFn year_text) {
  return list->Add(TJahresrechnung::Init(number, text, codes, year_text));
}

bool BuildReckonings() {
  jahresrechnung = TAuswahlListe::Init(4);
  if (jahresrechnung == nullptr) return false;
  WeekdayCodes codes = PlainWeekdayCodes();
  if (!AddReckoning(jahresrechnung, 1, "     Hal (nH)", codes, AppendHalJahr) ||
      !AddReckoning(jahresrechnung, 2, "     Bosparans Fall (nBF)", codes, AppendBFJahr)) {
    return false;
  }
  codes[3 + 5] = "Ho";
  if (!AddReckoning(jahresrechnung, 3, "     Horas (Ho)", codes, AppendHorasJahr)) return false;
  codes[0] = "Sh";
  codes[1] = "Md";
  codes[2] = "Ra";
  codes[3] = "Ap";
  codes[4] = "Is";
  codes[4 + 5] = "--";
  return AddReckoning(jahresrechnung, 4, "     Dämonologen-Zählung (nBF)"_cp, codes, AppendBFJahr);
}

const TJahresrechnung* MarkedReckoning() {
  if (jahresrechnung == nullptr) return nullptr;
  return dynamic_cast<const TJahresrechnung*>(jahresrechnung->GetMarkedElement());
}

}  // namespace

TAuswahlListe* TAuswahlListe::Init(std::uint16_t capacity) {
  return MakeTickList<TAuswahlListe>(capacity, "TBulLister");
}

TAuswahlListe::~TAuswahlListe() {
  for (TAuswahlListe** list : {&zeichensatz, &umrechnung, &jahresrechnung}) {
    if (*list == this) *list = nullptr;
  }
}

TAuswahlListe* ZeichensatzListe() { return zeichensatz; }
TAuswahlListe* UmrechnungListe() { return umrechnung; }
TAuswahlListe* JahresrechnungListe() { return jahresrechnung; }

bool BaueAuswahllisten() {
  ReckoningChoice = MarkedReckoning;
  zeichensatz = TAuswahlListe::Init(3);
  if (zeichensatz == nullptr || !zeichensatz->AddItem("ASCII-Zeichensatz") ||
      !zeichensatz->AddItem("Roman-8 (HP Laserjet) ") ||
      !zeichensatz->AddItem("ISO-21-Zeichensatz")) {
    return false;
  }
  umrechnung = TAuswahlListe::Init(3);
  if (umrechnung == nullptr) return false;
  const char* const kConversions[] = {
      "     Auf Jahresbeginn justiert ", "     Auf Sonnenwende justiert",
      "     Auf Jahresmitte justiert", "     Nach Aventurischem Boten"};
  for (std::int16_t n = 1; n <= 4; ++n) {
    if (!umrechnung->Add(base::NrTextElement::Init(n, kConversions[n - 1]))) return false;
  }
  return BuildReckonings();
}

void (*TitleRowRest)(const platform::DateTime& now) = nullptr;

void ZeigeHeute() { ZeigeHeute(platform::Now()); }

void ZeigeHeute(const platform::DateTime& now) {
  if (umrechnung != nullptr) {
    if (const Conversion c = ConversionNumber(umrechnung->GetMarked())) Umrechnung = c;
  }
  if (TitleRowRest != nullptr) TitleRowRest(now);
  const TJahresrechnung* reckoning = GewaehlteJahresrechnung();
  if (reckoning == nullptr) return;
  const bool morning = now.hour < 12;
  const std::string line =
      base::PadLeft(AvDatumZeile(base::TodayText(now), *reckoning, morning), 22, ' ');
  const std::uint8_t kept = tui::TextAttr();
  if (tui::TColor* color = tui::TheColor()) {
    color->SetColor(0, 14);
  } else {
    tui::SetTextAttr(0xE0);
  }
  tui::WriteXY(58, 1, line);
  tui::SetTextAttr(kept);
}

}  // namespace nimbo::calendar
