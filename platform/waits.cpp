#include "platform/waits.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/keys.h"

namespace nimbo::platform {
namespace {

// Ins of the grey block or of the number block, which comes as an extended key.
bool IsIns(KeyWord key) { return ScanOf(key) == ScanOf(kIns) && IsExtendedKey(key); }

struct WaitState {
  std::unique_ptr<Backend> backend;
  void (*tick_hook)() = nullptr;
  std::deque<KeyWord> keys;
  std::int64_t ticks_done = 0;
  std::int64_t epoch_ms = 0;
  bool insert = false;
};

WaitState& State() {
  static WaitState state;
  return state;
}

// Ticks since the backend started, and the first millisecond at which a tick is due.
std::int64_t TicksAt(std::int64_t ms) { return ms * TickRate::num / (TickRate::den * 1000); }

std::int64_t MsOfTick(std::int64_t tick) {
  return (tick * TickRate::den * 1000 + TickRate::num - 1) / TickRate::num;
}

// More ticks than this due at once means the process was stopped (Ctrl-Z, a debugger): the
// counter jumps and the tick routine runs only for the last few, instead of a burst of hours.
constexpr std::int64_t kMostTicksAtOnce = 91;

void RunDueTicks() {
  WaitState& s = State();
  if (!s.backend) return;
  const std::int64_t due = TicksAt(s.backend->Milliseconds() - s.epoch_ms);
  if (due - s.ticks_done > kMostTicksAtOnce) {
    const std::int64_t skipped = due - s.ticks_done - kMostTicksAtOnce;
    AdvanceTicks(static_cast<std::uint32_t>(skipped));
    s.ticks_done += skipped;
  }
  while (s.ticks_done < due) {
    ++s.ticks_done;
    AdvanceTicks(1);
    if (s.tick_hook != nullptr) s.tick_hook();
  }
}

// Milliseconds until the next tick is due, at least 1.
int ToNextTick() {
  const WaitState& s = State();
  const std::int64_t now = s.backend->Milliseconds() - s.epoch_ms;
  const std::int64_t next = MsOfTick(s.ticks_done + 1);
  return next > now ? static_cast<int>(next - now) : 1;
}

void Wait(WaitKind kind, int timeout_ms) {
  WaitState& s = State();
  RunDueTicks();
  PresentNow();
  s.backend->Wait(kind, timeout_ms, s.keys);
  RunDueTicks();
}

bool TakeKey(KeyWord& key) {
  WaitState& s = State();
  if (s.keys.empty()) return false;
  key = s.keys.front();
  s.keys.pop_front();
  if (IsIns(key)) s.insert = !s.insert;
  return true;
}

}  // namespace

void SetBackend(std::unique_ptr<Backend> backend) {
  WaitState& s = State();
  s.backend = std::move(backend);
  s.keys.clear();
  s.ticks_done = 0;
  s.epoch_ms = s.backend ? s.backend->Milliseconds() : 0;
}

Backend* CurrentBackend() { return State().backend.get(); }

void SetTickHook(void (*hook)()) { State().tick_hook = hook; }

void (*TickHook())() { return State().tick_hook; }

void Delay(int ms) {
  WaitState& s = State();
  if (!s.backend || ms <= 0) return;
  const std::int64_t deadline = s.backend->Milliseconds() + ms;
  for (;;) {
    const std::int64_t left = deadline - s.backend->Milliseconds();
    if (left <= 0) break;
    Wait(WaitKind::kDelay, static_cast<int>(std::min<std::int64_t>(left, ToNextTick())));
  }
  RunDueTicks();
  PresentNow();
}

bool KeyPressed() {
  WaitState& s = State();
  if (!s.backend) return false;
  if (s.keys.empty()) Wait(WaitKind::kKeyCheck, 0);
  return !s.keys.empty();
}

bool PollKey(KeyWord& key) {
  WaitState& s = State();
  if (!s.backend) {
    key = kEsc;
    return true;
  }
  if (s.keys.empty()) Wait(WaitKind::kKeyWait, ToNextTick());
  return TakeKey(key);
}

KeyWord WaitForKey() {
  KeyWord key = 0;
  while (!PollKey(key)) {
  }
  return key;
}

bool InsertMode() { return State().insert; }

void SetInsertMode(bool on) { State().insert = on; }

void PresentNow() {
  WaitState& s = State();
  if (!s.backend) return;
  const Video& v = TheVideo();
  s.backend->Present(
      {v.cells, v.blink, CursorShapeVisible(v.cursor_shape), v.cursor_x, v.cursor_y});
}

void ResetWaits() {
  WaitState& s = State();
  s.keys.clear();
  s.insert = false;
  if (s.backend) {
    s.ticks_done = 0;
    s.epoch_ms = s.backend->Milliseconds();
  }
}

}  // namespace nimbo::platform
