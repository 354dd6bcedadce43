/*
 * Keeps the start and end date as objects whose kind decides how a day number is written and read.
 * The texts come from the day-of-year functions; the objects store just the number, which is why
 * RecreateDates can change the kind without converting anything.
 */
#include "calendar/date_object.h"

#include "base/messages.h"
#include "calendar/day_of_year.h"

namespace nimbo::calendar {
namespace {

TDatum* start_date = nullptr;
TDatum* end_date = nullptr;

template <class Kind>
Kind* Made(std::uint16_t tag) {
  Kind* date = base::Construct<Kind>();
  if (date != nullptr) date->SetzeTag(tag);
  return date;
}

}  // namespace

// A date that the register releases (at the program's end) must not be used any more.
TDatum::~TDatum() {
  if (start_date == this) start_date = nullptr;
  if (end_date == this) end_date = nullptr;
}

std::string TDatum::Datum() const { base::Abstract("TDatum.Datum"); }
std::string TDatum::PDatum() const { base::Abstract("TDatum.PDatum"); }
void TDatum::PerDatumSetzen(std::string_view) { base::Abstract("TDatum.PerDatumSetzen"); }

TMonatsDatum* TMonatsDatum::Init(std::uint16_t tag) { return Made<TMonatsDatum>(tag); }

std::string TMonatsDatum::Datum() const { return DatumText(HoleTag()); }

std::string TMonatsDatum::PDatum() const {
  const std::string text = Datum();
  // Relies on the fixed five characters of DatumText, two for the day and three for the month: "
  // 1PRA" becomes " 1.PRA".
  return text.substr(0, 2) + "." + text.substr(2, 3);
}

void TMonatsDatum::PerDatumSetzen(std::string_view text) {
  // A text that is no date reads as 0, which SetzeTag ignores, so the old day stays. "35PRA" is
  // stored as 35 and shown as " 5RON".
  SetzeTag(static_cast<std::uint16_t>(DatumAusText(text)));
}

TNovadiDatum* TNovadiDatum::Init(std::uint16_t tag) { return Made<TNovadiDatum>(tag); }

std::string TNovadiDatum::Datum() const { return NovadiText(HoleTag()); }

void TNovadiDatum::PerDatumSetzen(std::string_view text) {
  SetzeTag(static_cast<std::uint16_t>(NovadiAusText(text)));
}

TDatum* MakeDatum(bool novadi, std::uint16_t tag) {
  if (novadi) return TNovadiDatum::Init(tag);
  return TMonatsDatum::Init(tag);
}

TDatum* StartDatum() { return start_date; }
TDatum* EndDatum() { return end_date; }

bool RecreateDates(bool novadi) {
  // The days must be read before Done gives the old objects up.
  const std::uint16_t start_tag = start_date ? start_date->HoleTag() : 0;
  const std::uint16_t end_tag = end_date ? end_date->HoleTag() : 0;
  if (start_date != nullptr) start_date->Done();
  if (end_date != nullptr) end_date->Done();
  start_date = MakeDatum(novadi, 0);
  end_date = MakeDatum(novadi, 0);
  if (start_date == nullptr || end_date == nullptr) return false;
  // Set directly, so that the number is carried over as it was, 0 included.
  start_date->SetTagDirect(start_tag);
  end_date->SetTagDirect(end_tag);
  return true;
}

}  // namespace nimbo::calendar
