/*
 * Builds and takes down the surroundings of a dialog within one memory level. OpenDialogFrame
 * opens the level, makes the dialog, the footer copy and the window in it, and closes it again if
 * one of them fails. CloseDialogFrame gives the footer back first and closes the level last,
 * because the copy lives in that level.
 */
#include "tui/dialog_frame.h"

#include "base/memory_register.h"
#include "tui/echo_line.h"

namespace nimbo::tui {
namespace {

constexpr int kStyle = 4;

void CloseLevelOf(std::uint8_t level) {
  const base::TSpeicherRegister* reg = base::SpeicherRegister();
  // The register may have closed the level already; without this test the close would hit the
  // level below it.
  if (reg != nullptr && reg->Level() == level) base::CloseLevel();
}

std::optional<DialogFrame> Abandon(const DialogFrame& frame) {
  CloseLevelOf(frame.level);
  return std::nullopt;
}

}  // namespace

std::optional<DialogFrame> OpenDialogFrame(int x1, int y1, int x2, int y2, std::string_view title,
                                           bool zoom) {
  if (!base::OpenLevel()) return std::nullopt;
  DialogFrame frame;
  frame.level = base::SpeicherRegister()->Level();
  frame.dialog = TDialog::Init();
  if (frame.dialog == nullptr) return Abandon(frame);
  if (TEchoZeile* footer = FooterLine()) {
    frame.footer_image = footer->StandardImage();
    frame.saved_footer = TFooterCopy::Init(*footer);
    if (frame.saved_footer == nullptr) return Abandon(frame);
  }
  frame.window = TScreenWindow::PrepareWindow(x1, y1, x2, y2, title, kStyle);
  if (frame.window == nullptr) return Abandon(frame);
  frame.window->Open(zoom);
  return frame;
}

void CloseDialogFrame(const DialogFrame& frame) {
  TEchoZeile* footer = FooterLine();
  if (frame.saved_footer.Given() && footer != nullptr) {
    if (base::IsRegistered(frame.saved_footer)) {
      frame.saved_footer->RestoreTo(*footer);
    } else {
      footer->SetImage(frame.footer_image);
    }
    footer->Restore();
  }
  CloseLevelOf(frame.level);
}

}  // namespace nimbo::tui
