/*
 * Lets the footer row ask, prompt for a key and show the typing mode; questions and prompts
 * overlay the resting image until Restore.
 */
#include "tui/footer_line.h"

#include "platform/cp437.h"
#include "platform/waits.h"
#include "tui/keyboard.h"
#include "tui/screen_output.h"

namespace nimbo::tui {

TZeile* TZeile::Init(int row, std::string_view text, const LineColours& colours) {
  if (row < 1 || row > platform::kRows) return nullptr;
  return base::Construct<TZeile>(row, text, colours);
}

TZeile::TZeile(int row, std::string_view text, const LineColours& colours)
    : TEchoZeile(row, text, colours) {
  SetTypName("TZeile");
}

bool TZeile::Ask(std::string_view text) {
  // The help window gives the footer its resting image back, which the question stands over.
  const auto show = [this, text] {
    if (!text.empty()) Info(text);
  };
  // Draws the question the first time; WaitYesNo calls the same lambda again after each help
  // window.
  show();
  const bool yes = WaitYesNo(show);
  Restore();
  return yes;
}

void TZeile::WaitKey(std::string_view text) {
  Info(text.empty() ? "Bitte eine Taste drücken ..."_cp : std::string(text) + " Taste ...");
  platform::KeyWord key = 0;
  while (!KeyProc(key)) {
  }
  Restore();
}

void TZeile::ShowInsMode() const {
  const std::uint8_t kept = TextAttr();
  // Background goes in the high four bits, foreground in the low four: 15 on 4 gives 4Fh.
  SetTextAttr(
      static_cast<std::uint8_t>((Colours().info_bg & 0x0F) << 4 | (Colours().info_fg & 0x0F)));
  WriteXY(77, Row(), platform::InsertMode() ? "Ins" : "OVR");
  SetTextAttr(kept);
}

bool StartLineEditor() {
  // Resets the key hooks too, so StartHelp must run afterwards or its hooks are lost.
  StartKeyboard();
  if (TEchoZeile* old = FooterLine()) old->Done();
  TZeile* footer = TZeile::Init(platform::kRows, "Standard-Fußzeile"_cp, kFooterColours);
  if (footer == nullptr) return false;
  SetFooterLine(footer);
  return true;
}

}  // namespace nimbo::tui
