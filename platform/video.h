// The text screen as the video BIOS and the run-time keep it: 80 × 25 cells of a code-page-437
// character and an attribute, the current colour, the output window, the cursor and the blink
// switch, with the direct and the BIOS way of writing into it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace nimbo::platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

struct Cell {
  char ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

using Cells = std::array<Cell, kColumns * kRows>;

struct OutputWindow {
  int x1 = 1, y1 = 1, x2 = kColumns, y2 = kRows;
};

struct Video {
  Cells cells;                          // the screen memory, row after row
  std::uint8_t text_attr = 0x07;        // the current colour
  OutputWindow window;                  // where scrolling output and ClrScr go
  int cursor_x = 1, cursor_y = 1;       // screen column and row of the hardware cursor
  std::uint16_t cursor_shape = 0x0607;  // start line (high byte), end line (low byte)
  bool blink = true;                    // attribute bit 7: blinking, else a bright background
};

// The one screen of the program.
Video& TheVideo();

// Back to the state of a freshly started machine (tests).
void ResetVideo();

// The cell at screen column x, row y (1-based), or nothing off the screen.
Cell* CellAt(int x, int y);

// A cursor shape shows the cursor when its start line is at most its end line and bit 5 of the
// start line is clear.
constexpr bool CursorShapeVisible(std::uint16_t shape) {
  const int start = shape >> 8;
  const int end = shape & 0xFF;
  return (start & 0x20) == 0 && start <= end;
}

// The two ways of writing that the screen routines choose from at start, in the current colour
// (AttrRun with its own attribute; BackRun keeps each cell's foreground). The direct ones write
// the screen memory: a run goes on into the next row and stops at the screen's end. The BIOS
// ones go cell by cell through the video BIOS and stay in their row; the BIOS WriteXY writes at
// most 80 − x characters, so never column 80. Nothing is written off the screen.
void DirectWriteXY(int x, int y, std::string_view text);
void DirectAttrRun(int x, int y, int count, std::uint8_t attr);
void DirectBackRun(int x, int y, int count, int colour);
void BiosWriteXY(int x, int y, std::string_view text);
void BiosAttrRun(int x, int y, int count, std::uint8_t attr);
void BiosBackRun(int x, int y, int count, int colour);

// The BIOS string write: text (in one attribute, or as character/attribute pairs) from (x, y),
// running on into the next rows; it never writes the last cell (80, 25), whose write would
// scroll the screen.
void BiosWriteString(int x, int y, std::string_view text, std::uint8_t attr);
void BiosWriteCellString(int x, int y, const Cell* cells, int count);

// Clears the output window in the current colour.
void ClearWindow();

// The writes so far that were meant, in part or whole, for cells off the screen: such cells are
// dropped, and a count shows a test whether every write landed on the screen.
std::uint64_t OffScreenWrites();

}  // namespace nimbo::platform
