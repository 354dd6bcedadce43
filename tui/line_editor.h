// The one-line editor of every text, number and date field.
#pragma once

#include <string>
#include <string_view>

#include "tui/date_keys.h"
#include "tui/keyboard.h"

namespace nimbo::tui {

enum FieldKind : int {
  kTextField = 0,      // every character from 32 to 255
  kDateField = 1,      // digits and "."; a real date
  kSignedField = 2,    // digits, "-", ",", "."; "-" only first, no "," or "." at either end
  kUnsignedField = 3,  // digits, ",", "."
};

// Writes label at (x, y) and edits a field of width characters one column after it. The
// record's end keys are the caller's extra ones (Up, PgUp, Down, PgDn, Tab and Esc always end
// the edit); they are the same afterwards, and the record keeps the key that ended the edit.
// Esc gives the empty text. The text holds up to capacity characters, never fewer than the
// width or than the initial text has: a longer text scrolls in the field and comes back whole.
// With date keys, + and - and the grey keys step the date and only a date leaves (or Esc); a
// date field without them has those of a real date.
std::string EditLine(int x, int y, std::string_view label, std::string_view initial, int width,
                     int kind, TKeyRec& rec, int capacity = 0, const DateKeys* dates = nullptr);

// EditLine whose only extra end key is Return.
std::string ReadLine(int x, int y, std::string_view label, std::string_view initial, int width,
                     int kind, int capacity = 0);

}  // namespace nimbo::tui
