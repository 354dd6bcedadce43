/*
 * Draws text, colour runs, boxes, shadows and cleared areas in screen coordinates that start at 1.
 * Most drawing goes through three function pointers, which SelectOutputRoutines switches together
 * between direct and BIOS output; ClearArea always uses the BIOS string write. The colour comes
 * from the shared attribute byte in the video state, so callers set it before they draw.
 * FrameWindow combines the pieces and then narrows the output window to the inside of the frame.
 */
#include "tui/screen_output.h"

#include <algorithm>

#include "base/command_line.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/video.h"
#include "platform/waits.h"

namespace nimbo::tui {
namespace {

bool bios_output = false;

constexpr int kShadowAttr = 0x08;

void DirectBackRunChecked(int x, int y, int count, int colour) {
  base::Assert(x <= platform::kColumns && y <= platform::kRows, 23);
  platform::DirectBackRun(x, y, count, colour);
}

struct Rect {
  int x1, y1, x2, y2;
};

// Only a left or top of exactly 0 is raised to 1, while right and bottom are cut to the screen:
// columns 0 to 90 become 1 to 80.
Rect Corrected(int x1, int y1, int x2, int y2) {
  return {x1 == 0 ? 1 : x1, y1 == 0 ? 1 : y1, std::min(x2, platform::kColumns),
          std::min(y2, platform::kRows)};
}

}  // namespace

void (*WriteXY)(int, int, std::string_view) = platform::DirectWriteXY;
void (*AttrRun)(int, int, int, std::uint8_t) = platform::DirectAttrRun;
void (*BackRun)(int, int, int, int) = DirectBackRunChecked;

void SelectOutputRoutines(bool bios) {
  bios_output = bios;
  WriteXY = bios ? platform::BiosWriteXY : platform::DirectWriteXY;
  AttrRun = bios ? platform::BiosAttrRun : platform::DirectAttrRun;
  BackRun = bios ? platform::BiosBackRun : DirectBackRunChecked;
}

bool BiosOutput() { return bios_output; }

std::uint8_t TextAttr() { return platform::TheVideo().text_attr; }

void SetTextAttr(std::uint8_t attr) { platform::TheVideo().text_attr = attr; }

void WriteIntXY(int x, int y, std::int32_t n) { WriteXY(x, y, base::IntStr(n)); }

void InvertXY(int x, int y, int count) {
  // An empty run returns before the position check, so callers may pass a count shortened to
  // nothing even when its start lies past the edge.
  if (count <= 0) return;
  base::Assert(x <= platform::kColumns && y <= platform::kRows, 21);
  const std::uint8_t attr = TextAttr();
  // Swaps the two halves of the attribute byte: 0x1E, yellow on blue, becomes 0xE1.
  AttrRun(x, y, count, static_cast<std::uint8_t>((attr & 0x0F) << 4 | attr >> 4));
}

void NormalXY(int x, int y, int count) {
  if (count <= 0) return;
  base::Assert(x <= platform::kColumns && y <= platform::kRows, 22);
  AttrRun(x, y, count, TextAttr());
}

void ClearArea(int x1, int y1, int x2, int y2) {
  const Rect r = Corrected(x1, y1, x2, y2);
  const std::string blanks = base::CharStr(r.x2 - r.x1 + 1, ' ');
  for (int y = r.y2; y >= r.y1; --y) platform::BiosWriteString(r.x1, y, blanks, TextAttr());
}

BoxChars BoxStyle(int style) {
  switch (style) {
    case 2:
      return {'\xCD', '\xB3', '\xD5', '\xB8', '\xD4', '\xBE'};
    case 3:
      return {'\xC4', '\xBA', '\xD6', '\xB7', '\xD3', '\xBD'};
    case 4:
      return {'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC'};
    default:
      return {'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'};
  }
}

void Box(int x1, int y1, int x2, int y2, int style) {
  if (style < 1 || style > 4) {
    // With verbose messages on, an unknown style is reported and nothing is drawn; otherwise the
    // box falls back to style 1.
    if (base::Verbose()) {
      base::MessageProc("Box (): Stil nicht vorhanden. Code BA-2");
      return;
    }
    style = 1;
  }
  const Rect r = Corrected(x1, y1, x2, y2);
  const BoxChars c = BoxStyle(style);
  WriteXY(r.x1, r.y1, std::string(1, c.top_left));
  WriteXY(r.x2, r.y1, std::string(1, c.top_right));
  WriteXY(r.x1, r.y2, std::string(1, c.bottom_left));
  WriteXY(r.x2, r.y2, std::string(1, c.bottom_right));
  const std::string line = base::CharStr(r.x2 - r.x1 - 1, c.horizontal);
  WriteXY(r.x1 + 1, r.y1, line);
  WriteXY(r.x1 + 1, r.y2, line);
  for (int i = r.y2 - r.y1 - 1; i >= 1; --i) {
    WriteXY(r.x1, r.y1 + i, std::string(1, c.vertical));
    WriteXY(r.x2, r.y1 + i, std::string(1, c.vertical));
  }
}

void Shadow(int x1, int y1, int x2, int y2) {
  const auto shade = [](int x, int y, int count) {
    // Only cells on the screen: a run must not go on into the next row.
    const int first = std::max(x, 1);
    const int last = std::min(x + count - 1, platform::kColumns);
    if (y >= 1 && y <= platform::kRows && first <= last)
      AttrRun(first, y, last - first + 1, kShadowAttr);
  };
  // The bottom strip starts two columns in: for x1 = 10 and x2 = 20 it covers columns 12 to 20.
  // The side strip runs one row further down than the rectangle and so fills the corner.
  if (y2 < platform::kRows) shade(x1 + 2, y2 + 1, x2 - x1 - 1);
  // The side strip is two columns wide, one when the frame ends in column 79, and absent at 80.
  const int columns = x2 <= 78 ? 2 : x2 == 79 ? 1 : 0;
  for (int y = y1 + 1; y <= y2 + 1; ++y) shade(x2 + 1, y, columns);
}

void FrameWindow(int x1, int y1, int x2, int y2, int style) {
  ClearArea(x1, y1, x2, y2);
  Box(x1, y1, x2, y2, style);
  Shadow(x1, y1, x2, y2);
  platform::TheVideo().window = {x1 + 1, y1 + 1, x2 - 1, y2 - 1};
}

void ExplodeArea(int x1, int y1, int x2, int y2) {
  int c = (x1 + x2) / 2;
  int r = (y1 + y2) / 2;
  int w = 0;
  int h = 0;
  do {
    h = base::MinL(h + 2, y2 - r + 1);
    w = base::MinL(w + 4, x2 - c + 1);
    ClearArea(c, r, c + w - 1, r + h - 1);
    c = base::MaxL(x1, c - 2);
    r = base::MaxL(y1, r - 1);
    platform::Delay(15);
  } while (!(r == y1 && c == x1));
  // The loop stops as soon as the corner reaches x1, y1, before that last position is cleared. For
  // columns 10 to 20 the passes start at 15, 13 and 11, so column 10 is still missing if the rows
  // need no more passes.
  ClearArea(x1, y1, x2, y2);
}

}  // namespace nimbo::tui
