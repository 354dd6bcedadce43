// The interactive footer line: it asks yes/no questions, waits for a key and shows whether
// typing inserts or overwrites.
#pragma once

#include <string_view>

#include "tui/echo_line.h"

namespace nimbo::tui {

class TZeile : public TEchoZeile {
 public:
  static TZeile* Init(int row, std::string_view text, const LineColours& colours);
  TZeile(int row, std::string_view text, const LineColours& colours);

  // The question (when there is one) until Return/J/j (true) or Esc/N/n (false).
  bool Ask(std::string_view text) override;
  // Any key, taken straight from the key source (F1 is no help here).
  void WaitKey(std::string_view text) override;
  // "Ins" or "OVR" at column 77.
  void ShowInsMode() const override;
};

// The footer's colours: black on yellow, messages white on red, hints black on yellow.
inline constexpr LineColours kFooterColours{0, 14, 15, 4, 0, 14};

// The line editor's start: the keyboard, and the interactive footer in place of the
// output-only one (false when it cannot be made).
[[nodiscard]] bool StartLineEditor();

}  // namespace nimbo::tui
