/*
 * Checks the colour and glyph decisions by comparing tables of inputs with expected results; no
 * terminal is opened. A plan is made from the numbers of colours and pairs a terminal offers, and
 * that plan goes with an attribute byte into LookOf, which gives the inks, the pair and the flags
 * of a cell. The plan's depth decides what an ink is: a palette index, a terminal colour or an RGB
 * value.
 */
#include "platform/terminal_look.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace nimbo::platform {
namespace {

TEST(TerminalLook, BiosColoursSwapRedAndBlue) {
  // BIOS:                          0  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15
  constexpr int kTerminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // Blue is bit 0 and red bit 2 in a BIOS colour, the other way round in a terminal's; green and
  // brightness keep their bits. So 3 (binary 011) becomes 6 (110) and 9 (1001) becomes 12 (1100).
  for (int bios = 0; bios < 16; ++bios) EXPECT_EQ(TerminalColour(bios), kTerminal[bios]) << bios;
}

TEST(TerminalLook, PlansByWhatTheTerminalHas) {
  struct Case {
    int colours, pairs;
    bool terminal_colours;
    ColourDepth depth;
    bool pair0;
  };
  // Sixteen inks on sixteen backgrounds take 256 pairs, eight on eight take 64. With one pair more
  // than that, pair 0 can be left alone; with exactly that many, grey on black must use it; with
  // fewer, the depth drops, as 16/64 does to k8 and 8/63 to kNone.
  const Case cases[] = {
      {256, 65536, false, ColourDepth::kPalette256, false},    // xterm-256color, tmux-256color
      {256, 32767, false, ColourDepth::kPalette256, false},    // rxvt-unicode-256color
      {256, 256, false, ColourDepth::kPalette256, true},       // one pair short
      {256, 65536, true, ColourDepth::k16, false},             // NIMBO_FARBEN=terminal
      {88, 7744, false, ColourDepth::k16, false},              // another palette: its own colours
      {0x1000000, 65536, false, ColourDepth::kDirect, false},  // xterm-direct: RGB itself
      {0x1000000, 65536, true, ColourDepth::k8, false},        // ... its own 8 colours
      {16, 257, false, ColourDepth::k16, false},
      {16, 256, false, ColourDepth::k16, true},
      {16, 64, false, ColourDepth::k8, true},
      {8, 64, false, ColourDepth::k8, true},  // xterm, linux, screen
      {8, 256, true, ColourDepth::k8, false},
      {8, 63, false, ColourDepth::kNone, false},
      {0, 0, false, ColourDepth::kNone, false},
  };
  for (const Case& c : cases) {
    const ColourPlan plan = PlanColours(c.colours, c.pairs, c.terminal_colours);
    const std::string name = std::to_string(c.colours) + "/" + std::to_string(c.pairs) +
                             (c.terminal_colours ? " terminal" : "");
    EXPECT_EQ(plan.depth, c.depth) << name;
    EXPECT_EQ(plan.grey_on_black_is_pair0, c.pair0) << name;
    if (plan.depth == ColourDepth::kDirect) {
      for (int bios = 0; bios < 16; ++bios) {
        // With direct colour the ink is the RGB value itself: red from bit 16, green from bit 8,
        // blue lowest.
        const Rgb rgb = kTextModeRgb[bios];
        EXPECT_EQ(plan.ink[bios], rgb.r << 16 | rgb.g << 8 | rgb.b) << name << " colour " << bios;
      }
    }
    if (plan.depth == ColourDepth::k16 || plan.depth == ColourDepth::k8) {
      // Eight colours lose the brightness bit: BIOS 14 is looked up as 6 and gets terminal colour
      // 3, the same as brown.
      const int mask = plan.depth == ColourDepth::k8 ? 7 : 15;
      for (int bios = 0; bios < 16; ++bios)
        EXPECT_EQ(plan.ink[bios], TerminalColour(bios & mask)) << name << " colour " << bios;
    }
  }
}

// The root is left out: squares sort in the same order and stay exact integers. One channel off by
// 5 gives 25, two give 50.
int SquaredDistance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

TEST(TerminalLook, WithThePaletteEachColourIsTheNearestFixedEntry) {
  struct Case {
    int index;
    Rgb rgb;
  };
  // The entries sit at the ends of the colour cube (16 to 231) and of the grey ramp (232 to 255).
  // A cube entry is 16 + 36r + 6g + b with steps 0 to 5, so 59 is step 1 in each channel; the last
  // grey is 8 + 23 * 10 = 238, which is 0xEE.
  const Case palette[] = {
      {16, {0x00, 0x00, 0x00}},  {21, {0x00, 0x00, 0xFF}},  {59, {0x5F, 0x5F, 0x5F}},
      {196, {0xFF, 0x00, 0x00}}, {231, {0xFF, 0xFF, 0xFF}}, {232, {0x08, 0x08, 0x08}},
      {255, {0xEE, 0xEE, 0xEE}},
  };
  for (const Case& c : palette) EXPECT_EQ(PaletteRgb(c.index), c.rgb) << c.index;

  // BIOS colour by BIOS colour: the entry and its squared distance to the text-mode colour.
  constexpr int kChosen[16][2] = {
      {16, 0},   {19, 25},  {34, 25},  {37, 50},  {124, 25},  {127, 50},  {130, 125}, {248, 12},
      {240, 27}, {63, 200}, {83, 200}, {87, 100}, {203, 200}, {207, 100}, {227, 100}, {231, 0},
  };
  const ColourPlan plan = PlanColours(256, 65536);
  for (int bios = 0; bios < 16; ++bios) {
    const Rgb wanted = kTextModeRgb[bios];
    const int index = plan.ink[bios];
    EXPECT_EQ(index, kChosen[bios][0]) << "colour " << bios;
    EXPECT_EQ(SquaredDistance(PaletteRgb(index), wanted), kChosen[bios][1]) << "colour " << bios;
    // The search starts at 16 because users can redefine the first sixteen entries. An equally
    // near entry passes; a strictly nearer one fails.
    for (int other = 16; other < 256; ++other) {
      EXPECT_GE(SquaredDistance(PaletteRgb(other), wanted), kChosen[bios][1])
          << "colour " << bios << ": entry " << other << " is nearer";
    }
  }
}

TEST(TerminalLook, EveryAttributeGetsAPairOfItsOwnWithinTheTerminalsPairs) {
  for (const auto& [colours, pairs] :
       {std::pair{256, 65536}, {256, 256}, {16, 256}, {16, 257}, {8, 64}, {8, 65}}) {
    const ColourPlan plan = PlanColours(colours, pairs);
    std::set<int> used;
    for (int attr = 0; attr < 256; ++attr) {
      const CellLook look = LookOf(static_cast<std::uint8_t>(attr), false, plan);
      EXPECT_GE(look.pair, 0);
      EXPECT_LT(look.pair, pairs) << "attribute " << attr;
      EXPECT_LE(look.pair, HighestPair(plan));
      if (look.pair == 0) {
        EXPECT_TRUE(plan.grey_on_black_is_pair0) << "pair 0 is the terminal's own";
        EXPECT_EQ(look.fg, plan.ink[7]) << "pair 0 stands for grey on black only";
        EXPECT_EQ(look.bg, plan.ink[0]);
      }
      used.insert(look.pair);
    }
    // Without the brightness bits four attributes share one pair: 0x16, 0x1E, 0x96 and 0x9E are
    // all ink 3 on 4 at eight colours.
    const int combinations = plan.depth == ColourDepth::k8 ? 64 : 256;
    EXPECT_EQ(static_cast<int>(used.size()), combinations) << colours << "/" << pairs;
  }
}

TEST(TerminalLook, BitSevenBrightensTheBackgroundOrBlinks) {
  const ColourPlan palette = PlanColours(256, 65536);
  const ColourPlan colours16 = PlanColours(256, 65536, true);
  const ColourPlan colours8 = PlanColours(8, 64);
  const ColourPlan none = PlanColours(0, 0);
  struct Case {
    std::uint8_t attr;
    bool blink;
    // A reference, so the plans have to outlive the table; they are locals declared before it.
    const ColourPlan& plan;
    CellLook look;  // without the pair
  };
  // The looks list foreground, background, pair, bold, blink and reverse. In 0xE0 the high half is
  // 14, yellow, while blinking is off; with blinking on, bit 7 becomes the blink flag and 6,
  // brown, is left.
  const Case cases[] = {
      {0x1E, false, palette, {227, 19, 0, false, false, false}},   // yellow on blue
      {0x7E, false, palette, {227, 248, 0, false, false, false}},  // a dialog's selected item
      {0xE0, false, palette, {16, 227, 0, false, false, false}},   // the footer
      {0xE0, true, palette, {16, 130, 0, false, true, false}},     // black on brown, blinking
      {0x1E, false, colours16, {11, 4, 0, false, false, false}},
      {0x4F, false, colours16, {15, 1, 0, false, false, false}},  // white on red
      {0xE0, false, colours16, {0, 11, 0, false, false, false}},  // black on yellow
      {0xE0, true, colours16, {0, 3, 0, false, true, false}},
      {0x08, false, colours16, {8, 0, 0, false, false, false}},  // the shadow
      {0x1E, false, colours8, {3, 4, 0, true, false, false}},    // bright is bold
      {0xE0, false, colours8, {0, 3, 0, false, false, false}},   // a bright background is lost
      {0x1E, false, none, {7, 0, 0, true, false, false}},
      {0xE0, false, none, {7, 0, 0, false, false, true}},  // light background: reverse
      {0x70, false, none, {7, 0, 0, false, false, true}},
      {0x07, false, none, {7, 0, 0, false, false, false}},
  };
  for (const Case& c : cases) {
    CellLook look = LookOf(c.attr, c.blink, c.plan);
    // Pair numbers are checked in the test above; clearing the pair here lets the whole look be
    // compared at once.
    look.pair = 0;
    EXPECT_EQ(look, c.look) << std::hex << int{c.attr} << (c.blink ? " blinking" : "");
  }
}

TEST(TerminalLook, GlyphsAreCodePage437AndBlankForNulAndFF) {
  // The function passed in tells how many columns a character takes. A cell has room for one, so
  // the smiley reported as two wide is replaced.
  const auto glyphs = ScreenGlyphs([](wchar_t c) { return c == L'☺' ? 2 : 1; });
  EXPECT_EQ(glyphs[0x00], L' ');
  EXPECT_EQ(glyphs[0xFF], L' ');
  EXPECT_EQ(glyphs[0x01], L'?');  // the locale draws it two columns wide
  EXPECT_EQ(glyphs[0x1A], L'→');
  EXPECT_EQ(glyphs[0x41], L'A');
  EXPECT_EQ(glyphs[0x84], L'ä');
  EXPECT_EQ(glyphs[0xC9], L'╔');
  EXPECT_EQ(glyphs[0xDB], L'█');
}

}  // namespace
}  // namespace nimbo::platform
