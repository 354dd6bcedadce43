// The heap budget: the free memory that the program's own heap objects draw on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbo::platform {

// Takes bytes from the budget. When too few are left it calls the heap-error hook (for a
// block of more than 0 bytes) and gives false; the caller then has no block.
[[nodiscard]] bool HeapTake(std::size_t bytes);
void HeapGive(std::size_t bytes);

// Free bytes in all, and in the largest block (the budget is one block).
std::int32_t MemAvail();
std::int32_t MaxAvail();

// The hook run on every failed take; none at start.
void SetHeapErrorHook(void (*hook)());

// The whole budget: NIMBO_HEAP bytes, or a size that no limit of the program reaches.
// Setting it (tests) keeps what is in use.
void SetHeapBudget(std::size_t bytes);
std::size_t HeapInUse();

// The value of NIMBO_HEAP when it is set but no number of bytes, for the start-up message.
std::optional<std::string_view> BadHeapSetting();

}  // namespace nimbo::platform
