// The date fields of dialogs: an Aventurian date of a date object in the form of its kind, and a
// real date text with its Aventurian date beside it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calendar/date_object.h"
#include "tui/dialog.h"

namespace nimbo::calendar {

namespace detail {
// The date field's own text variable; a base of its own, so that it exists before the text item
// that reads it while being made.
struct DatumFeldPuffer {
  std::string buffer_;
};
}  // namespace detail

class TDatumFeld : private detail::DatumFeldPuffer, public tui::TTextItem {
 public:
  // Nothing when the budget refuses. The field does not own the date.
  static std::unique_ptr<TDatumFeld> Init(int x, int y, std::string_view label, int width,
                                          TDatum* date, int max_length);
  TDatumFeld(int x, int y, std::string_view label, int width, TDatum* date, int max_length);

  std::string GetText() const override;
  void GetValue() override;
  void PutValue() override;

 protected:
  const tui::DateKeys* Dates() const override;
  // Only a date leaves the field: it is shown in the form of the date's kind, folded into the
  // year. The date takes it when the dialog's values are stored.
  void Take(const std::string& edited) override;

 private:
  TDatum* date_;
};

class TGregorDatumFeld : public tui::TTextItem {
 public:
  static std::unique_ptr<TGregorDatumFeld> Init(int x, int y, std::string_view label, int width,
                                                std::string* variable, int max_length);
  TGregorDatumFeld(int x, int y, std::string_view label, int width, std::string* variable,
                   int max_length);

  void Draw(tui::TScreenWindow& window) override;

 protected:
  // A year before 1600 is refused and the text that was there comes back.
  void Take(const std::string& edited) override;
};

}  // namespace nimbo::calendar
