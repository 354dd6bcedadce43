/*
 * Builds the tick lists behind three of the settings and writes today's Aventurian date into the
 * title row. BaueAuswahllisten fills the lists in turn and stops at the first failure. The
 * file-level pointers it sets are what the accessors return; they are null before the build and
 * again once a list's destructor has run. ZeigeHeute takes one moment and uses it for the hook and
 * for its own date.
 */
#include "calendar/ui/choice_lists.h"

#include <memory>
#include <string>

#include "base/dates.h"
#include "base/strings.h"
#include "calendar/conversion.h"
#include "calendar/reckoning.h"
#include "settings/settings.h"
#include "tui/color.h"
#include "tui/screen_output.h"

namespace nimbo::calendar {
namespace {

TAuswahlListe* zeichensatz = nullptr;
TAuswahlListe* umrechnung = nullptr;
TAuswahlListe* jahresrechnung = nullptr;

// The blanks before a title, where the list draws its tick.
constexpr char kIndent[] = "     ";

// An element of the year-reckoning list: its number and title, and the reckoning itself, which
// each element has always carried whole: what the lists take of the heap is part of what the
// memory display shows and of where a small heap runs out.
class TJahresrechnungsEintrag : public base::NrTextElement {
 public:
  static std::unique_ptr<TJahresrechnungsEintrag> Init(int n) {
    // n must be a valid reckoning number, since the result is dereferenced at once;
    // BuildReckonings passes 1 to kJahresrechnungen.
    auto element = base::MakeOwned<TJahresrechnungsEintrag>(*JahresrechnungNr(n));
    if (element == nullptr || !element->StoreText(kIndent + std::string(JahresrechnungTitel(n)))) {
      return nullptr;
    }
    element->SetNr(static_cast<std::int16_t>(n));
    return element;
  }
  explicit TJahresrechnungsEintrag(const Jahresrechnung& reckoning) : reckoning_(reckoning) {}

 private:
  Jahresrechnung reckoning_;
};

bool BuildReckonings() {
  jahresrechnung = TAuswahlListe::Init(4);
  if (jahresrechnung == nullptr) return false;
  for (int n = 1; n <= kJahresrechnungen; ++n) {
    if (!jahresrechnung->Add(TJahresrechnungsEintrag::Init(n))) return false;
  }
  return true;
}

}  // namespace

TAuswahlListe* TAuswahlListe::Init(std::uint16_t capacity) {
  return MakeTickList<TAuswahlListe>(capacity, "TBulLister");
}

TAuswahlListe::~TAuswahlListe() {
  // The match is by address: a dying list clears just its own pointer, and a list that is none of
  // the three clears nothing.
  for (TAuswahlListe** list : {&zeichensatz, &umrechnung, &jahresrechnung}) {
    if (*list == this) *list = nullptr;
  }
}

TAuswahlListe* ZeichensatzListe() { return zeichensatz; }
TAuswahlListe* UmrechnungListe() { return umrechnung; }
TAuswahlListe* JahresrechnungListe() { return jahresrechnung; }

bool BaueAuswahllisten() {
  // Each pointer is set before its list is filled, so after a false return the accessors may still
  // give a partly filled list. Callers must go by the result.
  zeichensatz = TAuswahlListe::Init(3);
  if (zeichensatz == nullptr || !zeichensatz->AddItem("ASCII-Zeichensatz") ||
      !zeichensatz->AddItem("Roman-8 (HP Laserjet) ") ||
      !zeichensatz->AddItem("ISO-21-Zeichensatz")) {
    return false;
  }
  umrechnung = TAuswahlListe::Init(3);
  if (umrechnung == nullptr) return false;
  const char* const kConversions[] = {"Auf Jahresbeginn justiert ", "Auf Sonnenwende justiert",
                                      "Auf Jahresmitte justiert", "Nach Aventurischem Boten"};
  for (std::int16_t n = 1; n <= kUmrechnungen; ++n) {
    // Numbers count from 1 and the array from 0: n = 1 takes "Auf Jahresbeginn justiert ". With
    // four texts here, kUmrechnungen must not exceed 4.
    if (!umrechnung->Add(
            base::NrTextElement::Init(n, kIndent + std::string(kConversions[n - 1])))) {
      return false;
    }
  }
  return BuildReckonings();
}

void (*TitleRowRest)(const platform::DateTime& now) = nullptr;

void ZeigeHeute() { ZeigeHeute(platform::Now()); }

void ZeigeHeute(const platform::DateTime& now) {
  if (TitleRowRest != nullptr) TitleRowRest(now);
  const bool morning = now.hour < 12;
  // Padding to 22 fills columns 58 to 79, so a shorter date covers a longer one written before. A
  // date of 20 characters gets two blanks in front.
  const std::string line = base::PadLeft(
      AvDatumZeile(base::TodayText(now), DatumsformOf(config::TheSettings()), morning), 22, ' ');
  const std::uint8_t kept = tui::TextAttr();
  if (tui::TColor* color = tui::TheColor()) {
    color->SetColor(0, 14);
  } else {
    // The same colours as SetColor(0, 14) in one attribute byte: background 14 in the high half,
    // foreground 0 in the low.
    tui::SetTextAttr(0xE0);
  }
  tui::WriteXY(58, 1, line);
  tui::SetTextAttr(kept);
}

}  // namespace nimbo::calendar
