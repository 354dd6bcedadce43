/*
 * Keeps count of a byte budget and hands out no memory itself: HeapTake and HeapGive only move a
 * counter. The budget comes from NIMBO_HEAP, which is read once, until SetHeapBudget replaces it;
 * MemAvail works out what is left, and HeapTake decides by that.
 */
#include "platform/heap.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

namespace nimbo::platform {
namespace {

constexpr std::size_t kDefaultBudget = 64u << 20;

struct Setting {
  std::size_t budget = kDefaultBudget;
  std::optional<std::string> bad;
};

const Setting& EnvironmentSetting() {
  static const Setting setting = [] {
    Setting s;
    const char* value = std::getenv("NIMBO_HEAP");
    if (value == nullptr || *value == '\0') return s;
    const std::string_view text(value);
    std::size_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    // The whole text must be a number that fits MemAvail's 32-bit result: "64k" stops at the "k",
    // is kept as bad, and the default budget stays.
    if (error != std::errc() || end != text.data() + text.size() ||
        bytes > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      s.bad = text;
    } else {
      s.budget = bytes;
    }
    return s;
  }();
  return setting;
}

struct Heap {
  std::size_t budget = EnvironmentSetting().budget;
  std::size_t used = 0;
  void (*error_hook)() = nullptr;
};

Heap& TheHeap() {
  static Heap heap;
  return heap;
}

}  // namespace

bool HeapTake(std::size_t bytes) {
  Heap& heap = TheHeap();
  // A take of 0 bytes always fits, even with nothing left.
  if (bytes <= static_cast<std::size_t>(MemAvail())) {
    heap.used += bytes;
    return true;
  }
  if (bytes > 0 && heap.error_hook != nullptr) heap.error_hook();
  return false;
}

void HeapGive(std::size_t bytes) {
  Heap& heap = TheHeap();
  // Giving back more than is in use stops at 0; the unsigned count would wrap otherwise.
  heap.used = bytes > heap.used ? 0 : heap.used - bytes;
}

std::int32_t MemAvail() {
  const Heap& heap = TheHeap();
  // A budget lowered below what is in use, say 60 with 100 taken, leaves 0 free.
  const std::size_t free = heap.used >= heap.budget ? 0 : heap.budget - heap.used;
  return static_cast<std::int32_t>(
      std::min<std::size_t>(free, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t MaxAvail() { return MemAvail(); }

void SetHeapErrorHook(void (*hook)()) { TheHeap().error_hook = hook; }

void SetHeapBudget(std::size_t bytes) { TheHeap().budget = bytes; }

std::size_t HeapInUse() { return TheHeap().used; }

std::optional<std::string_view> BadHeapSetting() {
  const Setting& s = EnvironmentSetting();
  if (!s.bad) return std::nullopt;
  return std::string_view(*s.bad);
}

}  // namespace nimbo::platform
