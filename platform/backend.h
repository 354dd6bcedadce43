// Where the screen is shown and the keys come from: a real terminal, or a script in tests.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/video.h"

namespace nimbo::platform {

// A key as the BIOS keyboard gives it: scan code in the high byte, character in the low byte.
using KeyWord = std::uint16_t;

// What the screen shows at a wait.
struct Frame {
  const Cells& cells;
  bool blink;
  bool cursor_visible;
  int cursor_x;
  int cursor_y;
};

enum class WaitKind {
  kDelay,     // time passes; keys that come are kept
  kKeyCheck,  // is a key there? No waiting.
  kKeyWait,   // the program waits for a key, at most the given time
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows the frame; writes only what changed since the last one.
  virtual void Present(const Frame& frame) = 0;

  // Waits as the kind says, at most timeout_ms, and appends the keys that came.
  virtual void Wait(WaitKind kind, int timeout_ms, std::deque<KeyWord>& keys) = 0;

  // Monotonic milliseconds from the backend's start; virtual time for a script.
  virtual std::int64_t Milliseconds() const = 0;
};

}  // namespace nimbo::platform
