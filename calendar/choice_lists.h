// The three lists that settings choose from (printer character set, date conversion, year
// reckoning), and today's Aventurian date in the title row.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/lists.h"
#include "calendar/reckoning.h"

namespace nimbo::calendar {

// A list of choices of which one (1-based) is marked.
class TAuswahlListe : public base::THeapList {
 public:
  static TAuswahlListe* Init(std::uint16_t capacity);
  ~TAuswahlListe() override;

  // A plain text as a choice, five blanks in front of it where the mark of a pick list goes.
  bool AddItem(std::string_view text);
  void SetMark(int n) { marked_ = n; }
  int GetMarked() const { return marked_; }
  base::ListElement* GetMarkedElement() const { return Get(marked_); }

 private:
  int marked_ = 0;
};

TAuswahlListe* ZeichensatzListe();
TAuswahlListe* UmrechnungListe();
TAuswahlListe* JahresrechnungListe();

// Builds the three lists; stops at the first element that cannot be made.
void BaueAuswahllisten();

// The reckoning that the year-reckoning list marks, or nothing.
const TJahresrechnung* GewaehlteJahresrechnung();

// Puts the marked conversion in force (a mark outside 1..4 keeps the one in force) and writes
// today's Aventurian date at the right of row 1, black on yellow.
void ZeigeHeute();

}  // namespace nimbo::calendar
