// The three lists that the settings' choices are shown and set in (printer character set, date
// conversion, year reckoning), and today's Aventurian date in the title row.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "tui/lister.h"

namespace nimbo::calendar {

// One of the program's choice lists: a tick list that the settings point to for the whole run.
class TAuswahlListe : public tui::TBulLister {
 public:
  static TAuswahlListe* Init(std::uint16_t capacity);
  // The settings must not point to a list the register has released.
  ~TAuswahlListe() override;
};

TAuswahlListe* ZeichensatzListe();
TAuswahlListe* UmrechnungListe();
TAuswahlListe* JahresrechnungListe();

// Builds the three lists; stops at the first element that cannot be made. True when all three
// are whole. A list that cannot be made closes the current memory level: everything else made on
// it is gone as well, so the lists come before the objects that use them.
[[nodiscard]] bool BaueAuswahllisten();

// The rest of the title row, drawn for the moment that ZeigeHeute shows just before it writes its
// date, so that the row never shows two days; set by the shell, which owns the row.
extern void (*TitleRowRest)(const platform::DateTime& now);

// Writes the Aventurian date of now, or of a moment read before, under the settings' conversion
// and reckoning at the right of row 1, black on yellow, after the rest of the row.
void ZeigeHeute();
void ZeigeHeute(const platform::DateTime& now);

}  // namespace nimbo::calendar
