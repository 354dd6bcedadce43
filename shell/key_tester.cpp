/*
 * Shows what the terminal sends for the keys pressed, until Esc comes twice. RunKeyTester starts
 * the screen and the line editor, then KeyTesterScreen loops: key words come from KeyProc, while
 * bytes that are no key reach NoteUnknown through a hook and wait in a shared queue. Both end as
 * text in one list, which AddLine keeps to the window's height and ShowLines draws anew on each
 * pass.
 */
#include "shell/key_tester.h"

#include <cstdio>
#include <deque>
#include <string_view>

#include "base/strings.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "shell/screen_start.h"
#include "tui/cursor.h"
#include "tui/echo_line.h"
#include "tui/footer_line.h"
#include "tui/keyboard.h"
#include "tui/screen_output.h"
#include "tui/screen_window.h"

namespace nimbo::shell {
namespace {

// Sequences that the terminal sent and that are no key, waiting to be shown.
std::deque<std::string>& UnknownSequences() {
  static std::deque<std::string> sequences;
  return sequences;
}

void NoteUnknown(std::string_view bytes) {
  std::string line = "unbekannt";
  // Room for exactly a blank, two digits and the closing zero. The cast below keeps a byte above
  // 7F positive: E2 gives " E2", not the cut-off start of FFFFFFE2.
  char hex[4];
  for (const char c : bytes) {
    std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(c));
    line += hex;
  }
  UnknownSequences().push_back(line);
}

void AddLine(std::deque<std::string>& lines, std::string line, int height) {
  lines.push_back(std::move(line));
  // One line comes in per call, so dropping one is enough to keep to the height.
  if (static_cast<int>(lines.size()) > height) lines.pop_front();
}

void ShowLines(tui::TScreenWindow& window, const std::deque<std::string>& lines) {
  int row = 1;
  for (const std::string& line : lines) {
    // The blanks up to the width wipe what a longer line left in this row.
    window.TextXY(2, row++, base::PadRight(line, window.Width() - 2, ' '));
  }
}

}  // namespace

const std::string_view kKeyTesterHelp =
    "nimbo --tasten\n"
    "  Zeigt zu jeder Taste ihren Code, wie nimbo sie liest, und ihren Namen; so lässt sich\n"
    "  prüfen, ob das Terminal alle Tasten sendet. Zweimal Esc beendet.\n"_cpv;

std::string KeyLine(platform::KeyWord word) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", word);
  const char* how = platform::IsExtendedKey(word) ? " erweitert " : " normal ";
  return std::string(hex) + how + platform::KeyName(word);
}

void KeyTesterScreen() {
  tui::ClearArea(1, 1, 80, 25);
  tui::TScreenWindow* window = tui::TScreenWindow::PrepareWindow(3, 2, 76, 22, "Tastentest", 4);
  if (window == nullptr) return;
  window->Open(false);
  if (tui::TEchoZeile* footer = tui::FooterLine()) {
    footer->SetText(" Tasten drücken │ zweimal Esc = Ende"_cp);
    footer->Restore();
  }
  platform::SetUnknownSequenceHook(NoteUnknown);
  std::deque<std::string> lines;
  platform::KeyWord previous = 0;
  for (;;) {
    platform::KeyWord word = 0;
    if (tui::KeyProc(word)) {
      // The Esc that ends the loop gets no line of its own.
      if (word == platform::kEsc && previous == platform::kEsc) break;
      previous = word;
      AddLine(lines, KeyLine(word), window->Height());
    }
    while (!UnknownSequences().empty()) {
      AddLine(lines, UnknownSequences().front(), window->Height());
      UnknownSequences().pop_front();
      // Esc, an unknown sequence and Esc again do not count as twice in a row.
      previous = 0;
    }
    ShowLines(*window, lines);
  }
  platform::SetUnknownSequenceHook(nullptr);
  window->Done();
}

int RunKeyTester(const std::vector<std::string>& args) {
  if (!args.empty()) {
    platform::WriteErr("Unbekannte Angabe: " + args.front() + "\n");
    return 2;
  }
  tui::SelectOutputRoutines(false);
  if (!StartScreen() || !tui::StartLineEditor()) return 0;
  if (tui::TCursor* cursor = tui::TheCursor()) cursor->Hide();
  KeyTesterScreen();
  return 0;
}

}  // namespace nimbo::shell
