// The output primitives of the screen: texts, colour runs, cleared areas, boxes, shadows and the
// opening animation, all in the current colour and limited to the 80 × 25 cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nimbo::tui {

// The screen routines in force: the direct variants write the screen memory, the BIOS ones go
// through the video BIOS (chosen under Windows enhanced mode).
extern void (*WriteXY)(int x, int y, std::string_view text);
extern void (*AttrRun)(int x, int y, int count, std::uint8_t attr);
extern void (*BackRun)(int x, int y, int count, int colour);
void SelectOutputRoutines(bool bios);
bool BiosOutput();

// The current colour: the one attribute byte that every routine writes with.
std::uint8_t TextAttr();
void SetTextAttr(std::uint8_t attr);

void WriteIntXY(int x, int y, std::int32_t n);
// The current colour with foreground and background swapped: the highlight of bars and marks.
void InvertXY(int x, int y, int count);
void NormalXY(int x, int y, int count);

// Blanks in the current colour, row by row from y2 up to y1, through the BIOS string write;
// x1/y1 of 0 become 1, x2/y2 beyond the screen its edge.
void ClearArea(int x1, int y1, int x2, int y2);

// The six characters of a box style: horizontal, vertical, and the corners top left, top right,
// bottom left, bottom right.
struct BoxChars {
  char horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};
// Styles 1–4; any other number gives style 1.
BoxChars BoxStyle(int style);

// A frame on the rectangle's border in one of the styles 1–4.
void Box(int x1, int y1, int x2, int y2, int style);
// Dark grey on black right of and below the rectangle, where it fits on the screen.
void Shadow(int x1, int y1, int x2, int y2);
// ClearArea, Box and Shadow, then the output window on the inner area.
void FrameWindow(int x1, int y1, int x2, int y2, int style);
// The area cleared growing from its centre, 15 ms a step.
void ExplodeArea(int x1, int y1, int x2, int y2);

}  // namespace nimbo::tui
