#include "platform/terminal_look.h"

#include <gtest/gtest.h>

#include <set>

namespace nimbo::platform {
namespace {

TEST(TerminalLook, BiosColoursSwapRedAndBlue) {
  // BIOS:                          0  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15
  constexpr int kTerminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int bios = 0; bios < 16; ++bios) EXPECT_EQ(TerminalColour(bios), kTerminal[bios]) << bios;
}

TEST(TerminalLook, PlansByWhatTheTerminalHas) {
  struct Case {
    int colours, pairs;
    ColourDepth depth;
    bool pair0;
  };
  const Case cases[] = {
      {256, 65536, ColourDepth::k16, false},  // xterm-256color
      {16, 257, ColourDepth::k16, false},
      {16, 256, ColourDepth::k16, true},  // one pair short
      {16, 64, ColourDepth::k8, true},
      {8, 64, ColourDepth::k8, true},  // xterm, linux, screen
      {8, 256, ColourDepth::k8, false},
      {8, 63, ColourDepth::kNone, false},
      {0, 0, ColourDepth::kNone, false},
  };
  for (const Case& c : cases) {
    const ColourPlan plan = PlanColours(c.colours, c.pairs);
    EXPECT_EQ(plan.depth, c.depth) << c.colours << "/" << c.pairs;
    EXPECT_EQ(plan.grey_on_black_is_pair0, c.pair0) << c.colours << "/" << c.pairs;
  }
}

TEST(TerminalLook, EveryAttributeGetsAPairOfItsOwnWithinTheTerminalsPairs) {
  for (const auto& [colours, pairs] : {std::pair{256, 65536}, {16, 256}, {8, 64}, {8, 65}}) {
    const ColourPlan plan = PlanColours(colours, pairs);
    std::set<int> used;
    for (int attr = 0; attr < 256; ++attr) {
      const CellLook look = LookOf(static_cast<std::uint8_t>(attr), false, plan);
      EXPECT_GE(look.pair, 0);
      EXPECT_LT(look.pair, pairs) << "attribute " << attr;
      EXPECT_LE(look.pair, HighestPair(plan));
      if (look.pair == 0) {
        EXPECT_EQ(look.fg, 7) << "pair 0 stands for grey on black only";
        EXPECT_EQ(look.bg, 0);
      }
      used.insert(look.pair);
    }
    const int combinations = plan.depth == ColourDepth::k16 ? 256 : 64;
    EXPECT_EQ(static_cast<int>(used.size()), combinations) << colours << "/" << pairs;
  }
}

TEST(TerminalLook, BitSevenBrightensTheBackgroundOrBlinks) {
  const ColourPlan colours16 = PlanColours(256, 65536);
  const ColourPlan colours8 = PlanColours(8, 64);
  const ColourPlan none = PlanColours(0, 0);
  struct Case {
    std::uint8_t attr;
    bool blink;
    const ColourPlan& plan;
    CellLook look;  // without the pair
  };
  const Case cases[] = {
      {0x1E, false, colours16, {11, 4, 0, false, false, false}},  // yellow on blue
      {0x4F, false, colours16, {15, 1, 0, false, false, false}},  // white on red
      {0xE0, false, colours16, {0, 11, 0, false, false, false}},  // black on yellow
      {0xE0, true, colours16, {0, 3, 0, false, true, false}},     // black on brown, blinking
      {0x08, false, colours16, {8, 0, 0, false, false, false}},   // the shadow
      {0x1E, false, colours8, {3, 4, 0, true, false, false}},     // bright is bold
      {0xE0, false, colours8, {0, 3, 0, false, false, false}},    // a bright background is lost
      {0x1E, false, none, {7, 0, 0, true, false, false}},
      {0xE0, false, none, {7, 0, 0, false, false, true}},  // light background: reverse
      {0x70, false, none, {7, 0, 0, false, false, true}},
      {0x07, false, none, {7, 0, 0, false, false, false}},
  };
  for (const Case& c : cases) {
    CellLook look = LookOf(c.attr, c.blink, c.plan);
    look.pair = 0;
    EXPECT_EQ(look, c.look) << std::hex << int{c.attr} << (c.blink ? " blinking" : "");
  }
}

TEST(TerminalLook, GlyphsAreCodePage437AndBlankForNulAndFF) {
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
