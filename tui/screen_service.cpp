/*
 * Sets up the screen's colour, footer and message route, and undoes them at program exit.
 * StartColourAndFooter opens a register level for its objects and hooks ScreenExitHandler only
 * after all of them exist; the handler closes the current level and sends messages back to the
 * console.
 */
#include "tui/screen_service.h"

#include "base/memory_register.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "platform/video.h"
#include "tui/color.h"
#include "tui/cursor.h"
#include "tui/echo_line.h"
#include "tui/footer_line.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

bool closing_display_armed = false;
std::uint8_t start_colour = 0x07;

}  // namespace

bool StartCursor() { return TCursor::Init() != nullptr; }

bool StartColourAndFooter() {
  // Must be read before the colour object is made, because the exit handler puts this value back.
  start_colour = TextAttr();
  if (!base::OpenLevel()) return false;
  if (TColor::Init(14, 1, false) == nullptr) return false;
  TEchoZeile* footer =
      TEchoZeile::Init(platform::kRows, "Standard-Fußzeile, nur Ausgabe"_cp, kFooterColours);
  if (footer == nullptr) return false;
  SetFooterLine(footer);
  footer->Restore();
  base::MessageProc = FooterMessage;
  closing_display_armed = false;
  platform::HookExitStep(ScreenExitHandler);
  return true;
}

void ArmClosingDisplay(bool armed) { closing_display_armed = armed; }

bool ClosingDisplayArmed() { return closing_display_armed; }

void ScreenExitHandler() {
  base::CloseLevel();
  base::MessageProc = base::ConsoleMessage;
  SetTextAttr(start_colour);
  if (!closing_display_armed) return;
  // FrameWindow may have left the output window narrowed to a frame's inside, so it returns to its
  // default before the clearing.
  platform::TheVideo().window = platform::OutputWindow{};
  platform::ClearWindow();
  platform::WriteOut(base::CentreTrim(base::ClosingLine(), platform::kColumns, ' ') + "\n");
}

}  // namespace nimbo::tui
