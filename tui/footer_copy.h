// A copy of the footer line's resting image, to put back when a window that changed the footer
// closes.
#pragma once

#include <array>

#include "base/memory_register.h"
#include "tui/echo_line.h"

namespace nimbo::tui {

class TFooterCopy : public base::TRegObjekt {
 public:
  static TFooterCopy* Init(const TEchoZeile& line);
  explicit TFooterCopy(const TEchoZeile& line)
      : TRegObjekt("TZeile"), image_(line.StandardImage()) {}

  void RestoreTo(TEchoZeile& line) const { line.SetImage(image_); }
  void Take(const TEchoZeile& line) { image_ = line.StandardImage(); }
  // The copy's image with another text, as the footer would show it.
  void SetText(std::string_view text, const TEchoZeile& line);

 private:
  std::array<platform::Cell, platform::kColumns> image_;
};

}  // namespace nimbo::tui
