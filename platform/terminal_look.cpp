#include "platform/terminal_look.h"

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

// How light each BIOS colour looks, to choose reverse video without colours.
constexpr std::array<int, 16> kLightness = {0, 1, 4, 5, 2, 3, 4, 6, 3, 4, 7, 8, 5, 6, 9, 10};

int ColoursOf(const ColourPlan& plan) { return plan.depth == ColourDepth::k16 ? 16 : 8; }

}  // namespace

ColourPlan PlanColours(int colours, int pairs) {
  if (colours >= 16 && pairs >= 256) return {ColourDepth::k16, pairs == 256};
  if (colours >= 8 && pairs >= 64) return {ColourDepth::k8, pairs == 64};
  return {ColourDepth::kNone, false};
}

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
  switch (plan.depth) {
    case ColourDepth::k16:
      look.fg = TerminalColour(fg);
      look.bg = TerminalColour(bg);
      break;
    case ColourDepth::k8:
      look.fg = TerminalColour(fg & 7);
      look.bg = TerminalColour(bg & 7);
      look.bold = (fg & 8) != 0;
      break;
    case ColourDepth::kNone:
      look.reverse = kLightness[bg] > kLightness[fg];
      look.bold = !look.reverse && (fg & 8) != 0;
      return look;
  }
  look.pair = PairOf(look.fg, look.bg, plan);
  return look;
}

std::array<wchar_t, 256> ScreenGlyphs(const std::function<int(wchar_t)>& width_of) {
  std::array<wchar_t, 256> glyphs{};
  for (int b = 0; b < 256; ++b) {
    const wchar_t glyph = b == 0 || b == 0xFF ? L' ' : static_cast<wchar_t>(kCp437Unicode[b]);
    glyphs[b] = width_of(glyph) == 1 ? glyph : L'?';
  }
  return glyphs;
}

}  // namespace nimbo::platform
