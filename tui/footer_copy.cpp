/*
 * Makes and edits a separate image of the footer row, leaving the visible line untouched.
 */
#include "tui/footer_copy.h"

#include "base/strings.h"

namespace nimbo::tui {

TFooterCopy* TFooterCopy::Init(const TEchoZeile& line) {
  return base::Construct<TFooterCopy>(line);
}

void TFooterCopy::SetText(std::string_view text, const TEchoZeile& line) {
  // The loop reads every column, so shorter texts need padding.
  const std::string padded = base::PadRight(text, platform::kColumns, ' ');
  const std::uint8_t attr = line.StandardAttr();
  for (int x = 0; x < platform::kColumns; ++x) image_[x] = {padded[x], attr};
}

}  // namespace nimbo::tui
