/*
 * Keeps a line on heap and register use on the screen by means of the timer tick.
 * StartMemoryDisplay saves the hook it finds and puts MemoryTick in its place. Each tick runs the
 * saved hook first, then draws the line if its text differs from the one shown last.
 */
#include "shell/memory_display.h"

#include "base/memory_register.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/heap.h"
#include "platform/waits.h"
#include "tui/screen_output.h"

namespace nimbo::shell {
namespace {

constexpr std::uint8_t kBlackOnGrey = 0x70;

void (*previous_tick)() = nullptr;
std::string shown;

void MemoryTick() {
  if (previous_tick != nullptr) previous_tick();
  std::string line = MemoryLine();
  if (line == shown) return;
  // Whatever writes next must find its colour unchanged.
  const std::uint8_t kept = tui::TextAttr();
  tui::SetTextAttr(kBlackOnGrey);
  tui::WriteXY(41, 2, line);
  tui::SetTextAttr(kept);
  shown = std::move(line);
}

}  // namespace

std::string MemoryLine() {
  const base::TSpeicherRegister* reg = base::SpeicherRegister();
  const int count = reg != nullptr ? reg->Count() : 0;
  const int level = reg != nullptr ? reg->Level() : 0;
  return base::PadLeft("Heap " + base::IntStr(platform::MemAvail()) + "/" +
                           base::IntStr(platform::MaxAvail()) + " Reg " + base::IntStr(count) +
                           "/30 Ebene " + base::IntStr(level),
                       40, ' ');
}

void StartMemoryDisplay() {
  // A second start would make MemoryTick its own predecessor, and it would call itself without
  // end.
  if (platform::TickHook() == MemoryTick) return;
  previous_tick = platform::TickHook();
  shown.clear();
  platform::SetTickHook(MemoryTick);
  MemoryTick();
}

}  // namespace nimbo::shell
