// A headless screen for one test: fresh screen memory, scripted keys, virtual time, a register
// and the foundation services, with readers for rows and attributes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless.h"
#include "tests/support/messages.h"

namespace nimbo::testing {

// The key word of a typed character (scan code 0); the other keys are named in platform/keys.h.
constexpr platform::KeyWord Char(unsigned char c) { return c; }

class HeadlessScreen {
 public:
  explicit HeadlessScreen(std::vector<std::string> params = {});
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;
  ~HeadlessScreen();

  platform::HeadlessBackend& backend() { return *backend_; }
  MessageCapture& messages() { return messages_; }

  void Keys(std::initializer_list<platform::KeyWord> keys) { backend_->AddKeys(keys); }
  void Type(std::string_view text);

  // Row y (1-based) as UTF-8, columns x1..x2.
  static std::string Row(int y, int x1 = 1, int x2 = 80);
  static char CharAt(int x, int y);
  static std::uint8_t AttrAt(int x, int y);

  // Whether a shown screen (of the frames kept) held the text, given in UTF-8.
  bool Showed(std::string_view utf8);

  // Each time the program waits for a key and none is left, the next step looks and types; a
  // wait beyond the steps is a failure (with the screen), answered with Esc.
  void Script(std::vector<std::function<void()>> steps);
  std::size_t StepsTaken() const { return step_; }
  // The whole screen, a line a row, in UTF-8.
  static std::string Screen();

 private:
  RegisterScope scope_;
  MessageCapture messages_;
  platform::HeadlessBackend* backend_;
  std::vector<std::function<void()>> steps_;
  std::size_t step_ = 0;
};

}  // namespace nimbo::testing
