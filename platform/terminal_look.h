// How a screen cell looks on a terminal: its glyph, the BIOS colours as terminal colours, bit 7
// as bright background or blinking, and what is left of it on terminals with fewer colours.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace nimbo::platform {

// The terminal colour of a BIOS colour 0..15: the same colour with the red and blue bits
// swapped (BIOS 1 blue is terminal 4, BIOS 4 red is terminal 1); 8..15 the bright ones.
constexpr int TerminalColour(int bios) {
  return (bios & 0x0A) | ((bios & 1) << 2) | ((bios & 4) >> 2);
}

// How the 16 BIOS colours reach the terminal: as the entries of its fixed 256-colour palette
// nearest to the text-mode colours, so that the screen looks the same whatever the terminal's
// theme; on a direct-colour terminal as those colours themselves; as the terminal's own 16
// colours; as its 8 colours, the bright ones bold; or not at all.
enum class ColourDepth { kPalette256, kDirect, k16, k8, kNone };

// The colours a terminal is driven with. Pair 0 is the terminal's own; a terminal with exactly
// as many pairs as colour combinations lacks one, and pair 0 (set to grey on black where the
// terminal lets it) stands in for grey on black.
struct ColourPlan {
  ColourDepth depth = ColourDepth::kNone;
  bool grey_on_black_is_pair0 = false;
  std::array<int, 16> ink{};  // the terminal colour that draws each BIOS colour
};

// The plan for a terminal with these colours and pairs; terminal_colours keeps its own colours
// where it has the 256-colour palette or direct colour (there only 8 of its own are reachable).
ColourPlan PlanColours(int colours, int pairs, bool terminal_colours = false);

// The colours the plan draws with: 8 where the bright ones are bold, 16 otherwise.
constexpr int ColoursOf(const ColourPlan& plan) { return plan.depth == ColourDepth::k8 ? 8 : 16; }

// The pair number of two BIOS colours under the plan, and the highest pair number it uses.
int PairOf(int fg, int bg, const ColourPlan& plan);
int HighestPair(const ColourPlan& plan);

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the text mode, by BIOS number.
inline constexpr std::array<Rgb, 16> kTextModeRgb = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The colour of an entry of the fixed part of the 256-colour palette (16..255): the 6 × 6 × 6
// cube and the grey ramp, the same in every terminal that has the palette.
Rgb PaletteRgb(int index);

struct CellLook {
  int fg = 7;  // terminal colours
  int bg = 0;
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of an attribute; blink is the screen's blink switch (bit 7 blinks, else it brightens
// the background). With 8 colours a bright foreground is bold and a bright background loses its
// brightness; without colours the lighter of the two colours becomes the background (reverse).
CellLook LookOf(std::uint8_t attr, bool blink, const ColourPlan& plan);

// The glyph of every code-page-437 byte (0 and 255 blank); a glyph the terminal's locale cannot
// show in one column (width_of gives the columns, -1 for none) becomes "?".
std::array<wchar_t, 256> ScreenGlyphs(const std::function<int(wchar_t)>& width_of);

}  // namespace nimbo::platform
