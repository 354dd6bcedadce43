/*
 * Brings the screen up in order, backend first, then cursor, then colour and footer, stopping at
 * the first failure.
 */
#include "shell/screen_start.h"

#include "platform/terminal.h"
#include "platform/waits.h"
#include "tui/screen_service.h"
#include "tui/screen_window.h"

namespace nimbo::shell {

bool StartScreen() {
  if (platform::CurrentBackend() == nullptr) platform::UseTerminal();
  return tui::StartCursor() && tui::StartColourAndFooter();
}

}  // namespace nimbo::shell
