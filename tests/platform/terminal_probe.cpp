// A program for the tmux test of the terminal backend: a screen with code-page-437 glyphs, the
// key word of every key it gets, a console text while the screen is up; ends on Alt-X.
#include <cstdio>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "platform/waits.h"

int main() {
  using namespace nimbo;
  using namespace nimbo::platform;
  UseTerminal();
  Video& video = TheVideo();
  video.blink = false;
  video.text_attr = 0x1E;
  ClearWindow();
  DirectWriteXY(1, 1, "Tastenprobe ╔═╗ äöü"_cpv);
  WriteOut("Tastenprobe zu Ende.\n");
  for (int n = 0;; ++n) {
    const KeyWord key = WaitForKey();
    if (key == kAltX) break;
    char word[8];
    std::snprintf(word, sizeof word, "%04X ", key);
    DirectWriteXY(1 + n % 16 * 5, 2 + n / 16 % 20, word);
  }
  Halt(0);
}
