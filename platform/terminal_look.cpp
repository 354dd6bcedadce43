/*
 * Turns text-mode attributes and code page 437 bytes into what a terminal can show. A plan is
 * first chosen from the terminal's colour and pair counts, and pair numbers and cell looks are
 * then worked out from it, so both need the same plan. No state is kept here, and the width of a
 * glyph comes in through a callback.
 */
#include "platform/terminal_look.h"

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

// How light each BIOS colour looks, to choose reverse video without colours.
constexpr std::array<int, 16> kLightness = {0, 1, 4, 5, 2, 3, 4, 6, 3, 4, 7, 8, 5, 6, 9, 10};

constexpr int kFirstFixedEntry = 16;
// What curses counts as the colours of a direct-colour terminal: every 24-bit RGB value.
constexpr int kDirectColours = 1 << 24;
constexpr int kFirstGrey = 232;
constexpr std::array<int, 6> kCubeLevels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int SquaredDistance(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

// The entries 0..15 are left out: they are the terminal's own, whatever its theme makes them.
int NearestPaletteEntry(Rgb colour) {
  // Only a strictly smaller distance replaces the best, so the lowest index wins a tie. Brown
  // AA5500 gives 130 (AF5F00, distance 25 + 100 + 0).
  int best = kFirstFixedEntry;
  for (int index = kFirstFixedEntry + 1; index < 256; ++index) {
    if (SquaredDistance(PaletteRgb(index), colour) < SquaredDistance(PaletteRgb(best), colour)) {
      best = index;
    }
  }
  return best;
}

}  // namespace

// Needs an index of 16 or more, since a smaller one would make the cube offset negative. Index 130
// is offset 114, with digits 3, 1, 0 in base 6.
Rgb PaletteRgb(int index) {
  if (index >= kFirstGrey) {
    const int level = 8 + 10 * (index - kFirstGrey);
    return {level, level, level};
  }
  const int cube = index - kFirstFixedEntry;
  return {kCubeLevels[static_cast<std::size_t>(cube / 36)],
          kCubeLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kCubeLevels[static_cast<std::size_t>(cube % 6)]};
}

ColourPlan PlanColours(int colours, int pairs, bool terminal_colours) {
  ColourPlan plan;
  // A direct-colour terminal takes numbers below 8 as its own colours, the others as RGB.
  const bool direct = colours >= kDirectColours;
  // The order matters: 256 colours with terminal_colours set fall through to k16, and with only 64
  // pairs to k8.
  if (colours == 256 && pairs >= 256 && !terminal_colours) {
    plan.depth = ColourDepth::kPalette256;
  } else if (direct && pairs >= 256 && !terminal_colours) {
    plan.depth = ColourDepth::kDirect;
  } else if (colours >= 16 && pairs >= 256 && !direct) {
    plan.depth = ColourDepth::k16;
  } else if (colours >= 8 && pairs >= 64) {
    plan.depth = ColourDepth::k8;
  } else {
    return plan;
  }
  const int combinations = ColoursOf(plan) * ColoursOf(plan);
  plan.grey_on_black_is_pair0 = pairs == combinations;
  for (int bios = 0; bios < 16; ++bios) {
    const auto at = static_cast<std::size_t>(bios);
    if (plan.depth == ColourDepth::kPalette256) {
      plan.ink[at] = NearestPaletteEntry(kTextModeRgb[at]);
    } else if (plan.depth == ColourDepth::kDirect) {
      const Rgb rgb = kTextModeRgb[at];
      plan.ink[at] = rgb.r << 16 | rgb.g << 8 | rgb.b;
    } else {
      plan.ink[at] = TerminalColour(plan.depth == ColourDepth::k8 ? bios & 7 : bios);
    }
  }
  return plan;
}

// With pair 0 standing in, indexes 0..6 move up to 1..7, 7 becomes 0, and those from 8 on stay, so
// 16 colours fit in 0..255 without a gap.
int PairOf(int fg, int bg, const ColourPlan& plan) {
  const int index = bg * ColoursOf(plan) + fg;
  if (!plan.grey_on_black_is_pair0) return index + 1;
  constexpr int kGreyOnBlack = 7;
  if (index == kGreyOnBlack) return 0;
  return index < kGreyOnBlack ? index + 1 : index;
}

int HighestPair(const ColourPlan& plan) {
  if (plan.depth == ColourDepth::kNone) return 0;
  const int colours = ColoursOf(plan);
  return colours * colours - (plan.grey_on_black_is_pair0 ? 1 : 0);
}

CellLook LookOf(std::uint8_t attr, bool blink, const ColourPlan& plan) {
  const int fg = attr & 0x0F;
  int bg = (attr >> 4) & 0x07;
  CellLook look;
  if ((attr & 0x80) != 0) {
    if (blink) {
      look.blink = true;
    } else {
      bg |= 0x08;
    }
  }
  if (plan.depth == ColourDepth::kNone) {
    // Equal lightness is not reversed. Attribute 0x70 compares 6 with 0 and is reversed.
    look.reverse =
        kLightness[static_cast<std::size_t>(bg)] > kLightness[static_cast<std::size_t>(fg)];
    look.bold = !look.reverse && (fg & 8) != 0;
    return look;
  }
  look.fg = plan.ink[static_cast<std::size_t>(fg)];
  look.bg = plan.ink[static_cast<std::size_t>(bg)];
  if (plan.depth == ColourDepth::k8) {
    look.bold = (fg & 8) != 0;
    // The pair drops both brightness bits: 0x1E becomes fg 6 on bg 1, index 14, with bold set.
    look.pair = PairOf(fg & 7, bg & 7, plan);
  } else {
    look.pair = PairOf(fg, bg, plan);
  }
  return look;
}

std::array<wchar_t, 256> ScreenGlyphs(const std::function<int(wchar_t)>& width_of) {
  std::array<wchar_t, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    const wchar_t glyph = b == 0 || b == 0xFF ? L' ' : static_cast<wchar_t>(kCp437Unicode[b]);
    // Each cell is one column, so a glyph of width 2, 0 or -1 would not fit its place.
    glyphs[b] = width_of(glyph) == 1 ? glyph : L'?';
  }
  return glyphs;
}

}  // namespace nimbo::platform
