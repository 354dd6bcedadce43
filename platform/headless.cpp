/*
 * Plays a key script to the program on a virtual clock and records the frames it shows. AddKeys
 * and AddPause queue steps, and Wait uses them up from the front, turning keys into input and
 * pauses into time. A step with pause_ms 0 is a key, one above 0 a pause.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/console.h"
#include "platform/waits.h"

namespace nimbo::platform {

void HeadlessBackend::Present(const Frame& frame) {
  ++presents_;
  // Only the latest frame is compared, so A, B, A is kept as three frames.
  if (!frames_.empty() && frames_.back() == frame.cells) return;
  frames_.push_back(frame.cells);
  if (frames_.size() > kKeptFrames) frames_.pop_front();
}

void HeadlessBackend::Wait(WaitKind kind, int timeout_ms, std::deque<KeyWord>& keys) {
  if (kind == WaitKind::kDelay) {
    now_ms_ += timeout_ms;
    // The time passes for the script too: a pause at its front is that much shorter.
    if (!script_.empty() && script_.front().pause_ms > 0) {
      ScriptStep& pause = script_.front();
      pause.pause_ms -= std::min(pause.pause_ms, timeout_ms);
      if (pause.pause_ms == 0) script_.pop_front();
    }
    return;
  }
  if (!script_.empty() && script_.front().pause_ms == 0) {
    keys.push_back(script_.front().key);
    script_.pop_front();
    return;
  }
  if (kind == WaitKind::kKeyCheck) return;
  if (script_.empty()) {
    if (on_exhausted_) {
      on_exhausted_();
    } else {
      WriteErr("Headless: Die Tastenfolge ist zu Ende, das Programm wartet auf eine Taste.\n");
      std::abort();
    }
    now_ms_ += timeout_ms;
    return;
  }
  ScriptStep& pause = script_.front();
  // A pause of 50 with timeouts of 20 takes three waits, the last moving the clock by only 10.
  const int passed = std::min(pause.pause_ms, timeout_ms);
  now_ms_ += passed;
  pause.pause_ms -= passed;
  if (pause.pause_ms == 0) script_.pop_front();
}

void HeadlessBackend::AddKeys(std::initializer_list<KeyWord> keys) {
  for (const KeyWord key : keys) script_.push_back({key, 0});
}

void HeadlessBackend::AddPause(int ms) {
  if (ms > 0) script_.push_back({0, ms});
}

HeadlessBackend& UseHeadless() {
  auto backend = std::make_unique<HeadlessBackend>();
  // Taken before the move, which leaves backend empty.
  HeadlessBackend& ref = *backend;
  SetBackend(std::move(backend));
  return ref;
}

}  // namespace nimbo::platform
