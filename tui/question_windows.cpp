/*
 * Asks a question or shows a note in a small framed window. The public functions only size the
 * window and prepare its text; AskInWindow handles colour, window and the wait for a key, and its
 * Esc default makes JaNeinFenster return false when no window can be made.
 */
#include "tui/question_windows.h"

#include <algorithm>
#include <string>

#include "base/strings.h"
#include "tui/color.h"
#include "tui/keyboard.h"
#include "tui/screen_window.h"

namespace nimbo::tui {
namespace {

constexpr int kStyle = 4;

// Opens the window, writes the lines from its second column and waits for the answer; Esc when
// the window cannot be had.
Answer AskInWindow(int x1, int y1, int x2, int y2, std::string_view first,
                   std::string_view second) {
  SetColor(1, 14);
  Answer answer = Answer::kEsc;
  if (TScreenWindow* window = TScreenWindow::PrepareWindow(x1, y1, x2, y2, "", kStyle)) {
    window->Open(false);
    window->TextXY(2, 1, first);
    if (!second.empty()) window->TextXY(2, 2, second);
    answer = WaitAnswer();
    window->Done();
  }
  ResetColor();
  return answer;
}

}  // namespace

Answer JaNeinEscFenster(int x, int y, std::string_view text) {
  const std::string line(text.substr(0, static_cast<std::size_t>(std::max(0, 70 - x))));
  const int length = static_cast<int>(line.size());
  // The suffix has 8 characters: with length 20 the window is 30 columns wide inside and the text
  // fills columns 2 to 29, leaving one blank on each side.
  return AskInWindow(x, y, x + length + 11, y + 2, line + " [J/N] ?", "");
}

bool JaNeinFenster(int x, int y, std::string_view text) {
  return JaNeinEscFenster(x, y, text) == Answer::kYes;
}

void HinweisFenster(int x, int y, std::string_view text) {
  const int w = static_cast<int>(text.size()) + 1;
  AskInWindow(x, y, x + w + 2, y + 3, text,
              base::CentreTrim("<Return> oder <Esc> zum Fortfahren ...", w, ' '));
}

}  // namespace nimbo::tui
