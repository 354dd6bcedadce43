// The date object: one day number, shown and read in month-code or Novadi form; and the start
// and end date of the weather period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/memory_register.h"

namespace nimbo::calendar {

class TDatum : public base::TRegObjekt {
 public:
  TDatum() : TRegObjekt("TDatum") {}
  ~TDatum() override;

  std::uint16_t HoleTag() const { return tag_; }
  // 0 keeps the day, so that a text that is no date never clears a date.
  void SetzeTag(std::uint16_t n) {
    if (n != 0) tag_ = n;
  }
  // The stored day as it is, 0 included (the settings file writes it directly).
  void SetTagDirect(std::uint16_t n) { tag_ = n; }

  // The date in the kind's form, its second form, and reading a text of that form.
  virtual std::string Datum() const;
  virtual std::string PDatum() const;
  virtual void PerDatumSetzen(std::string_view text);

 private:
  std::uint16_t tag_ = 0;
};

// " 1PRA", and "12.PRA" as second form.
class TMonatsDatum : public TDatum {
 public:
  static TMonatsDatum* Init(std::uint16_t tag);
  std::string Datum() const override;
  std::string PDatum() const override;
  void PerDatumSetzen(std::string_view text) override;
};

// "3T07G" in both forms.
class TNovadiDatum : public TDatum {
 public:
  static TNovadiDatum* Init(std::uint16_t tag);
  std::string Datum() const override;
  std::string PDatum() const override { return Datum(); }
  void PerDatumSetzen(std::string_view text) override;
};

// A date of the kind that "Novadi-Datumsformat" chooses.
TDatum* MakeDatum(bool novadi, std::uint16_t tag);

// The start and end date of the weather period; nothing before they are made.
TDatum* StartDatum();
TDatum* EndDatum();

// Makes both again in the chosen kind, keeping their day numbers (0 before the first time);
// false when one cannot be made.
[[nodiscard]] bool RecreateDates(bool novadi);

}  // namespace nimbo::calendar
