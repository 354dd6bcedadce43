// The calendar view: a computed or loaded calendar, one line a day, to page through, print,
// save, edit line by line and shorten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "weather/ui/weather_view.h"

namespace nimbo::calendar {

class TKalenderLister : public weather::TWetterLister {
 public:
  static TKalenderLister* Init(std::uint16_t capacity, bool zwei_spalten);
  explicit TKalenderLister(bool zwei_spalten);

  void ScrollKey(std::string& search) override;

  bool ZweiSpalten() const { return zwei_spalten_; }
  void SetZweiSpalten(bool on) { zwei_spalten_ = on; }
  bool Geaendert() const { return geaendert_; }
  void SetGeaendert(bool on) { geaendert_ = on; }
  // ": " + the file's name after saving or loading, " (gekürzt)" after a cut load; empty for a
  // calendar never saved.
  const std::string& DateiTitel() const { return datei_titel_; }
  void SetDateiTitel(std::string_view title) { datei_titel_ = std::string(title); }

 private:
  void Footer() const;
  void Print();
  void Save();
  void Edit();
  void Delete();
  bool MayClose();
  int Current() const { return Top() + Bar() - 1; }

  bool zwei_spalten_;
  bool geaendert_ = false;
  std::string datei_titel_;
};

// Shows the view until the user leaves it with Esc.
void KalenderZeigen(TKalenderLister& view);

}  // namespace nimbo::calendar
