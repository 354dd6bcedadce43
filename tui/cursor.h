// The hardware cursor, hidden and shown again in nested pairs.
#pragma once

#include <cstdint>

#include "base/memory_register.h"

namespace nimbo::tui {

class TCursor : public base::TRegObjekt {
 public:
  static TCursor* Init();
  TCursor() : TRegObjekt("TCursor") {}
  // Shows the cursor again as often as it was hidden.
  ~TCursor() override;

  // Only the outermost Hide and Show change the cursor.
  void Hide();
  void Show();
  int HideCount() const { return hide_count_; }

 private:
  std::uint16_t saved_shape_ = 0;
  int hide_count_ = 0;
};

// The program's cursor object, nothing before it is made or after it is gone.
TCursor* TheCursor();

}  // namespace nimbo::tui
