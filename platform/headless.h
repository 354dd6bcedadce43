// The screen and keyboard of tests: the cells are kept frame by frame, the keys come from a
// script, and the time is virtual, so that a delay passes at once.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>

#include "platform/backend.h"

namespace nimbo::platform {

// One step of a key script: a key, or a pause in which no key comes; a pause passes in key waits
// and in delays alike.
struct ScriptStep {
  KeyWord key = 0;
  int pause_ms = 0;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() = default;

  void Present(const Frame& frame) override;
  void Wait(WaitKind kind, int timeout_ms, std::deque<KeyWord>& keys) override;
  std::int64_t Milliseconds() const override { return now_ms_; }

  void AddKeys(std::initializer_list<KeyWord> keys);
  void AddPause(int ms);
  std::size_t KeysLeft() const { return script_.size(); }

  // Called when the program waits for a key and the script is used up; the default says so on
  // standard error and aborts, a test may end its run its own way.
  void SetOnExhausted(std::function<void()> handler) { on_exhausted_ = std::move(handler); }

  // The distinct frames shown so far, the last ones (at most kKeptFrames), oldest first.
  static constexpr std::size_t kKeptFrames = 512;
  const std::deque<Cells>& Frames() const { return frames_; }
  std::size_t PresentCount() const { return presents_; }

 private:
  std::deque<ScriptStep> script_;
  std::deque<Cells> frames_;
  std::size_t presents_ = 0;
  std::int64_t now_ms_ = 0;
  std::function<void()> on_exhausted_;
};

// Installs a fresh headless backend and gives it for the test to drive.
HeadlessBackend& UseHeadless();

}  // namespace nimbo::platform
