/*
 * Saves a rectangle of screen cells and writes it back when the object is destroyed; the framed
 * window builds on this. Creation has two steps: the constructor only works out the geometry, then
 * TakeCells obtains the memory and copies the cells, before anything is drawn. Since each window
 * restores what it found, overlapping windows must be destroyed in reverse order, or old cells
 * overwrite newer ones.
 */
#include "tui/screen_window.h"

#include <algorithm>

#include "base/command_line.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

constexpr std::size_t kBytesPerCell = 2;

}  // namespace

TScreenSave* TScreenSave::Init(int x1, int y1, int x2, int y2) {
  TScreenSave* save = base::Construct<TScreenSave>(x1, y1, x2, y2);
  if (save != nullptr && !save->TakeCells()) return nullptr;
  return save;
}

// Clips to the screen: columns 79 to 82 leave 80 - 79 + 1 = 2, and a rectangle wholly outside
// gives 0 instead of a negative count.
TScreenSave::TScreenSave(int x1, int y1, int x2, int y2)
    : TRegObjekt("TScrnSav"),
      left_(std::max(x1, 1)),
      top_(std::max(y1, 1)),
      columns_(std::max(0, std::min(x2, platform::kColumns) - left_ + 1)),
      rows_(std::max(0, std::min(y2, platform::kRows) - top_ + 1)) {}

bool TScreenSave::TakeCells() {
  const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
  if (cells == 0) return made_ = true;  // nothing of it lies on the screen: nothing to save
  const bool have_block = platform::HeapTake(cells * kBytesPerCell);
  if (base::AllocFailed(this, have_block)) {
    // Both made_ and has_buffer_ are still false here, so the destructor neither draws nor gives
    // back bytes that were not taken.
    Done();
    return false;
  }
  has_buffer_ = true;
  buffer_.reserve(cells);
  for (int y = top_; y < top_ + rows_; ++y) {
    for (int x = left_; x < left_ + columns_; ++x) buffer_.push_back(*platform::CellAt(x, y));
  }
  return made_ = true;
}

TScreenSave::~TScreenSave() {
  if (made_) Show();
  // The size is computed from buffer_, so the buffer must keep its length from TakeCells on for
  // the bytes given back to equal those taken.
  if (has_buffer_) platform::HeapGive(buffer_.size() * kBytesPerCell);
}

void TScreenSave::Show() const {
  if (!has_buffer_) {
    if (base::Verbose()) base::MessageProc("TScreenSave.Show (): Nicht initialisiert. Code SC-2");
    return;
  }
  auto cell = buffer_.begin();
  for (int y = top_; y < top_ + rows_; ++y) {
    for (int x = left_; x < left_ + columns_; ++x) *platform::CellAt(x, y) = *cell++;
  }
}

TScreenWindow* TScreenWindow::PrepareWindow(int x1, int y1, int x2, int y2, std::string_view title,
                                            int style) {
  // A title that is too long is only reported; the constructor cuts it to the inner width and the
  // window is still made.
  if (static_cast<int>(title.size()) > x2 - x1 - 1 && base::Verbose()) {
    base::MessageProc("TScreenWindow.PrepareWindow (): Fenstertitel zu lang. Code SW-1");
  }
  TScreenWindow* window = base::Construct<TScreenWindow>(x1, y1, x2, y2, title, style);
  if (window != nullptr && !window->TakeCells()) return nullptr;
  return window;
}

// Must clip exactly as the constructors do. A frame from (10, 5) to (20, 8) saves columns 10 to 22
// and rows 5 to 9: 65 cells, or 130 bytes besides the object.
std::size_t TScreenWindow::Footprint(int x1, int y1, int x2, int y2) {
  // The saved rectangle takes the shadow in: two columns right, one row below.
  const int left = std::max(x1, 1);
  const int top = std::max(y1, 1);
  const int columns = std::max(0, std::min(x2 + 2, platform::kColumns) - left + 1);
  const int rows = std::max(0, std::min(y2 + 1, platform::kRows) - top + 1);
  return sizeof(TScreenWindow) + static_cast<std::size_t>(columns) * rows * kBytesPerCell;
}

// The left_ and top_ set here are the window's own, for the unclipped inner area, and hide the
// saved rectangle's members of the same name in TScreenSave.
TScreenWindow::TScreenWindow(int x1, int y1, int x2, int y2, std::string_view title, int style)
    : TScreenSave(x1, y1, x2 + 2, y2 + 1),
      left_(x1 + 1),
      top_(y1 + 1),
      right_(x2 - 1),
      bottom_(y2 - 1),
      height_(y2 - y1 - 1),
      width_(x2 - x1 - 1),
      style_(style),
      title_(base::CutStr(title, std::max(width_, 0))) {
  SetTypName("TScrnWin");
}

void TScreenWindow::Open(bool explode) {
  if (explode) {
    ExplodeArea(left_ - 1, top_ - 1, right_ + 1, bottom_ + 1);
  } else {
    ClearArea(left_ - 1, top_ - 1, right_ + 1, bottom_ + 1);
  }
  DrawFrame();
}

void TScreenWindow::DrawFrame() {
  Box(left_ - 1, top_ - 1, right_ + 1, bottom_ + 1, style_);
  Shadow(left_ - 1, top_ - 1, right_ + 1, bottom_ + 1);
  // Row 0 is the top frame line. With width 20 and a title of 6 characters the text starts in
  // column 8, with 7 frame characters on either side.
  TextXY((width_ - static_cast<int>(title_.size())) / 2 + 1, 0, title_);
}

void TScreenWindow::SetTitle(std::string_view title) {
  title_ = base::CutStr(title, std::max(width_, 0));
}

void TScreenWindow::TextXY(int x, int y, std::string_view text) {
  if (Outside(x, y)) {
    base::MessageProc("TScreenWindow.TextXY (): Koordinaten zu groß."_cp);
    return;
  }
  const int length = static_cast<int>(text.size());
  // Text may end on the right frame column; anything longer is cut back to the last inner column.
  // With width 10 and x = 2, 10 characters stay whole and 11 are cut to 9.
  const int shown = x + length - 1 > width_ + 1 ? std::max(width_ - x + 1, 0) : length;
  WriteXY(left_ + x - 1, top_ + y - 1, text.substr(0, static_cast<std::size_t>(shown)));
}

int TScreenWindow::Shortened(int x, int count) const {
  // With width 10, a run of 5 from column 8 becomes 3; from column 11 it becomes 0, which draws
  // nothing.
  return x + count - 1 > width_ ? width_ - x + 1 : count;
}

void TScreenWindow::Normal(int x, int y, int count) {
  if (Outside(x, y)) base::MessageProc("TScreenWindow.Normal (): Koordinaten zu groß."_cp);
  NormalXY(left_ + x - 1, top_ + y - 1, Shortened(x, count));
}

void TScreenWindow::Colorback(int x, int y, int count, int colour) {
  if (Outside(x, y)) base::MessageProc("TScreenWindow.Colorback (): Koordinaten zu groß."_cp);
  const int shown = Shortened(x, count);
  if (shown > 0) BackRun(left_ + x - 1, top_ + y - 1, shown, colour);
}

void TScreenWindow::BottomLine(std::string_view text) {
  // Padding with the frame's own line character wipes out a longer earlier text. At width 20 it
  // fills columns 2 to 20, so column 1 keeps its frame character.
  TextXY(2, height_ + 1, base::PadRight(text, width_ - 1, BoxStyle(style_).horizontal));
}

}  // namespace nimbo::tui
