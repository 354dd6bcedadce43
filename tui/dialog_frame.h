// What every dialog action builds first in a level of its own: the dialog, a copy of the footer
// line to give back at the end, and the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/memory_register.h"
#include "tui/dialog.h"
#include "tui/footer_copy.h"
#include "tui/screen_window.h"

namespace nimbo::tui {

struct DialogFrame {
  TDialog* dialog = nullptr;
  TScreenWindow* window = nullptr;
  base::RegisteredPtr<TFooterCopy> saved_footer;  // none while there is no footer line
  std::uint8_t level = 0;                         // the register's level of the frame
  // The footer line's image at the start, for when a failed allocation took the copy with the
  // level.
  std::array<platform::Cell, platform::kColumns> footer_image{};
};

// Opens a level and makes the three, the window opened (zoomed or not); nothing when the level
// is refused or one of them cannot be made (the level is then closed again).
[[nodiscard]] std::optional<DialogFrame> OpenDialogFrame(int x1, int y1, int x2, int y2,
                                                         std::string_view title, bool zoom);

// The footer line as it was (or as the copy was changed meanwhile), then the level closed unless
// the register has closed it already for a failed allocation (the footer then gets its image
// from the start back).
void CloseDialogFrame(const DialogFrame& frame);

}  // namespace nimbo::tui
