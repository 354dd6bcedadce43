/*
 * Starts the program's services on a headless backend, so that a test can feed keys and read the
 * screen as text. Rows and single cells are read from the current screen memory, while Showed
 * searches the frames the backend has kept. Scripted steps run from the backend's callback for an
 * exhausted key queue, in the middle of the program's wait for a key.
 */
#include "tests/support/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "tui/keyboard.h"
#include "tui/screen_output.h"

namespace nimbo::testing {

HeadlessScreen::HeadlessScreen(std::vector<std::string> params) {
  platform::ResetVideo();
  backend_ = &platform::UseHeadless();
  platform::ResetWaits();
  StartServicesWith(std::move(params));
  // The utilities' start greets on the console ("Lokales Laufwerk."); the test does not need it.
  ::testing::internal::CaptureStdout();
  base::StartUtilities();
  ::testing::internal::GetCapturedStdout();
  tui::SelectOutputRoutines(false);
  tui::StartKeyboard();
  // StartUtilities points messages at the console; the capture takes them again.
  base::MessageProc = [this](const std::string& m) { messages_.Push(m); };
}

// The members go after this body, in reverse order: the capture puts the earlier message handler
// back, and the register is destroyed last.
HeadlessScreen::~HeadlessScreen() { platform::SetBackend(nullptr); }

void HeadlessScreen::Type(std::string_view text) {
  // Each byte becomes one key word, so 'a' gives 0061; no conversion from UTF-8 takes place.
  for (const char c : text) backend_->AddKeys({Char(static_cast<unsigned char>(c))});
}

std::string HeadlessScreen::Row(int y, int x1, int x2) {
  std::string cp437;
  for (int x = x1; x <= x2; ++x) cp437 += platform::CellAt(x, y)->ch;
  return platform::Cp437GlyphsToUtf8(cp437);
}

char HeadlessScreen::CharAt(int x, int y) { return platform::CellAt(x, y)->ch; }

std::uint8_t HeadlessScreen::AttrAt(int x, int y) { return platform::CellAt(x, y)->attr; }

bool HeadlessScreen::Showed(std::string_view utf8) {
  const std::string wanted = platform::Utf8ToCp437Lossy(utf8);
  for (const platform::Cells& cells : backend_->Frames()) {
    // The cells are joined without row breaks, so a match may run across the end of a row.
    std::string all;
    for (const platform::Cell& c : cells) all += c.ch;
    if (all.find(wanted) != std::string::npos) return true;
  }
  return false;
}

void HeadlessScreen::Script(std::vector<std::function<void()>> steps) {
  steps_ = std::move(steps);
  step_ = 0;
  backend_->SetOnExhausted([this] {
    if (step_ < steps_.size()) {
      // The index moves on before the step runs, so StepsTaken already counts a step while it is
      // running.
      steps_[step_++]();
      return;
    }
    ADD_FAILURE() << "the program waits for more keys:\n" << Screen();
    Keys({platform::kEsc});
  });
}

std::string HeadlessScreen::Screen() {
  std::string text;
  for (int y = 1; y <= platform::kRows; ++y) text += Row(y) + "\n";
  return text;
}

}  // namespace nimbo::testing
