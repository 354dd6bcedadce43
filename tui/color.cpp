/*
 * Packs foreground and background into the text attribute byte and keeps the latest colour object
 * for the free functions.
 */
#include "tui/color.h"

#include "platform/video.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

TColor* the_color = nullptr;

}  // namespace

TColor* TColor::Init(int fg, int bg, bool blinking) {
  TColor* color = base::Construct<TColor>(fg, bg, blinking);
  if (color != nullptr) the_color = color;
  return color;
}

TColor::TColor(int fg, int bg, bool blinking) : TRegObjekt("TColor"), blinking_(blinking) {
  platform::TheVideo().blink = blinking;
  SetColor(fg, bg);
  // Read back after SetColor, so the default is the packed byte that Reset can write again.
  default_attr_ = TextAttr();
}

TColor::~TColor() {
  Reset();
  platform::TheVideo().blink = true;
  // A newer object may have taken the place, and then it stays.
  if (the_color == this) the_color = nullptr;
}

void TColor::SetColor(int fg, int bg) {
  // Bit 7 is either blinking or the fourth background bit: fg 0x8E on bg 1 with blinking and fg 14
  // on bg 9 without it both give 0x9E.
  const int attr = blinking_ ? (bg & 7) << 4 | (fg & 0x8F) : (bg & 0x0F) << 4 | (fg & 0x0F);
  SetTextAttr(static_cast<std::uint8_t>(attr));
}

void TColor::GetColor(int& fg, int& bg) const {
  fg = TextAttr() & 0x0F;
  bg = TextAttr() >> 4;
}

void TColor::Reset() { SetTextAttr(default_attr_); }

TColor* TheColor() { return the_color; }

void SetColor(int fg, int bg) {
  if (TColor* colour = TheColor()) colour->SetColor(fg, bg);
}

void ResetColor() {
  if (TColor* colour = TheColor()) colour->Reset();
}

}  // namespace nimbo::tui
