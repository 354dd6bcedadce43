/*
 * Keeps one 80 × 25 screen in memory and clips writes to it, so no cell outside the array is
 * touched. The direct and BIOS routines mostly hand a small per-cell change to DirectRun, which
 * treats the screen as one long strip, or BiosRun, which stays within a row. Both the runners and
 * the BIOS string writes note an off-screen write before clipping it. Colours come from the shared
 * Video state unless the caller passes an attribute.
 */
#include "platform/video.h"

#include <algorithm>

namespace nimbo::platform {
namespace {

constexpr int kCells = kColumns * kRows;

std::uint64_t off_screen_writes = 0;

bool OnScreen(int x, int y) { return x >= 1 && x <= kColumns && y >= 1 && y <= kRows; }

// Counts a write of count cells that is off: one that starts off the screen or runs past it.
void CountOffScreen(bool off, int count) {
  // An empty run counts nothing, and a long one counts once, however many cells it loses.
  if (off && count > 0) ++off_screen_writes;
}

// The screen-memory offset of (x, y); may lie off the screen.
int Offset(int x, int y) { return (y - 1) * kColumns + (x - 1); }

template <class Change>
void DirectRun(int x, int y, int count, Change change) {
  Cells& cells = TheVideo().cells;
  const int start = Offset(x, y);
  CountOffScreen(!OnScreen(x, y) || start + count > kCells, count);
  // A start before the screen skips i ahead, so text stays aligned: at (1, 0) start is -80 and the
  // first character written is text[80].
  for (int i = std::max(0, -start); i < count && start + i < kCells; ++i)
    change(cells[start + i], i);
}

// Columns x .. x + count − 1 of row y that lie on the screen.
template <class Change>
void BiosRun(int x, int y, int count, Change change) {
  CountOffScreen(!OnScreen(x, y) || x + count - 1 > kColumns, count);
  if (y < 1 || y > kRows) return;
  for (int i = std::max(0, 1 - x); i < count && x + i <= kColumns; ++i) {
    // The row check and the loop bounds keep CellAt from returning null here.
    change(*CellAt(x + i, y), i);
  }
}

}  // namespace

Video& TheVideo() {
  static Video video;
  return video;
}

// The off-screen count lives outside Video and survives this reset.
void ResetVideo() { TheVideo() = Video{}; }

Cell* CellAt(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return nullptr;
  return &TheVideo().cells[Offset(x, y)];
}

void DirectWriteXY(int x, int y, std::string_view text) {
  const std::uint8_t attr = TheVideo().text_attr;
  DirectRun(x, y, static_cast<int>(text.size()), [&](Cell& c, int i) { c = {text[i], attr}; });
}

void DirectAttrRun(int x, int y, int count, std::uint8_t attr) {
  DirectRun(x, y, count, [&](Cell& c, int) { c.attr = attr; });
}

void DirectBackRun(int x, int y, int count, int colour) {
  const auto back = static_cast<std::uint8_t>((colour & 0x0F) << 4);
  // Colour 4 on attribute 1Eh gives 4Eh; colours 8 to 15 set bit 7, which the blink switch
  // governs.
  DirectRun(x, y, count, [&](Cell& c, int) { c.attr = (c.attr & 0x0F) | back; });
}

void BiosWriteXY(int x, int y, std::string_view text) {
  const std::uint8_t attr = TheVideo().text_attr;
  // At x = 78 this leaves two characters, for columns 78 and 79; text cut here is not counted as
  // off-screen.
  const int count = std::min(static_cast<int>(text.size()), kColumns - x);
  BiosRun(x, y, count, [&](Cell& c, int i) { c = {text[i], attr}; });
}

void BiosAttrRun(int x, int y, int count, std::uint8_t attr) {
  BiosRun(x, y, count, [&](Cell& c, int) { c.attr = attr; });
}

void BiosBackRun(int x, int y, int count, int colour) {
  const auto back = static_cast<std::uint8_t>((colour & 0x0F) << 4);
  BiosRun(x, y, count, [&](Cell& c, int) { c.attr = (c.attr & 0x0F) | back; });
}

void BiosWriteString(int x, int y, std::string_view text, std::uint8_t attr) {
  Cells& cells = TheVideo().cells;
  const int start = Offset(x, y);
  const int size = static_cast<int>(text.size());
  CountOffScreen(!OnScreen(x, y) || start + size > kCells, size);
  // The last index written is 1998; text ending exactly on cell 1999 loses that character without
  // being counted.
  for (int i = std::max(0, -start); i < size && start + i < kCells - 1; ++i) {
    cells[start + i] = {text[i], attr};
  }
}

void BiosWriteCellString(int x, int y, const Cell* source, int count) {
  Cells& cells = TheVideo().cells;
  const int start = Offset(x, y);
  CountOffScreen(!OnScreen(x, y) || start + count > kCells, count);
  for (int i = std::max(0, -start); i < count && start + i < kCells - 1; ++i) {
    cells[start + i] = source[i];
  }
}

void ClearWindow() {
  const Video& video = TheVideo();
  const OutputWindow w = video.window;
  for (int y = w.y1; y <= w.y2; ++y) {
    for (int x = w.x1; x <= w.x2; ++x) {
      Cell* c = CellAt(x, y);
      // Counted per cell here, unlike the run writes.
      CountOffScreen(c == nullptr, 1);
      if (c != nullptr) *c = {' ', video.text_attr};
    }
  }
}

std::uint64_t OffScreenWrites() { return off_screen_writes; }

}  // namespace nimbo::platform
