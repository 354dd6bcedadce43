// The colour object: the program's default colour and the blink switch.
#pragma once

#include <cstdint>

#include "base/memory_register.h"

namespace nimbo::tui {

class TColor : public base::TRegObjekt {
 public:
  // Switches blinking, sets the colour and keeps it as the default.
  static TColor* Init(int fg, int bg, bool blinking);
  TColor(int fg, int bg, bool blinking);
  // Back to the default colour, blinking on again.
  ~TColor() override;

  // Blinking off: 16 background colours. On: 8, and bit 7 of fg blinks.
  void SetColor(int fg, int bg);
  void GetColor(int& fg, int& bg) const;
  void Reset();
  std::uint8_t DefaultAttr() const { return default_attr_; }
  bool Blinking() const { return blinking_; }

 private:
  std::uint8_t default_attr_ = 0;
  bool blinking_ = false;
};

// The program's colour object, nothing before it is made or after it is gone.
TColor* TheColor();

// SetColor and Reset of the program's colour object; nothing while there is none.
void SetColor(int fg, int bg);
void ResetColor();

}  // namespace nimbo::tui
