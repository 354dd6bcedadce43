/*
 * Checks the heap's accounting against a budget of 1000 bytes above what is already in use, and
 * that each refused request calls the hook once.
 */
#include "platform/heap.h"

#include <gtest/gtest.h>

namespace nimbo::platform {
namespace {

int hook_calls = 0;
void CountHook() { ++hook_calls; }

TEST(Heap, TakesWithinTheBudgetAndCallsTheHookBeyondIt) {
  const std::size_t in_use = HeapInUse();
  SetHeapBudget(in_use + 1000);
  SetHeapErrorHook(CountHook);
  hook_calls = 0;
  EXPECT_EQ(MemAvail(), 1000);
  EXPECT_EQ(MaxAvail(), 1000);
  EXPECT_TRUE(HeapTake(600));
  EXPECT_FALSE(HeapTake(401));
  EXPECT_EQ(hook_calls, 1);
  // Fits exactly, 600 + 400 = 1000, because the refused 401 took nothing.
  EXPECT_TRUE(HeapTake(400));
  EXPECT_EQ(MemAvail(), 0);
  EXPECT_TRUE(HeapTake(0));  // nothing asked, nothing refused
  EXPECT_FALSE(HeapTake(1));
  EXPECT_EQ(hook_calls, 2);
  HeapGive(1000);
  EXPECT_EQ(MemAvail(), 1000);
  SetHeapErrorHook(nullptr);
  SetHeapBudget(64u << 20);
}

}  // namespace
}  // namespace nimbo::platform
