/*
 * Blanks the hardware cursor by swapping its shape in the video state, with a counter so that
 * nested calls save and restore that shape just once.
 */
#include "tui/cursor.h"

#include "platform/video.h"

namespace nimbo::tui {
namespace {

TCursor* the_cursor = nullptr;

// Start line 1, end line 0: no line of the cell is drawn.
constexpr std::uint16_t kHiddenShape = 0x0100;

}  // namespace

TCursor* TCursor::Init() {
  TCursor* cursor = base::Construct<TCursor>();
  if (cursor != nullptr) the_cursor = cursor;
  return cursor;
}

TCursor::~TCursor() {
  while (hide_count_ > 0) Show();
  if (the_cursor == this) the_cursor = nullptr;
}

void TCursor::Hide() {
  // Saving on a nested call would store the hidden shape as the one to restore.
  if (++hide_count_ != 1) return;
  saved_shape_ = platform::TheVideo().cursor_shape;
  platform::TheVideo().cursor_shape = kHiddenShape;
}

void TCursor::Show() {
  // A surplus Show is ignored, so the count stays at 0 or above.
  if (hide_count_ == 0) return;
  if (--hide_count_ == 0) platform::TheVideo().cursor_shape = saved_shape_;
}

TCursor* TheCursor() { return the_cursor; }

}  // namespace nimbo::tui
