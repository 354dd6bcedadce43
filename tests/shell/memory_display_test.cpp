/*
 * Checks that the memory line on the screen agrees with MemoryLine and follows changes of heap,
 * register and level.
 */
#include "shell/memory_display.h"

#include <gtest/gtest.h>

#include "base/memory_register.h"
#include "base/strings.h"
#include "platform/heap.h"
#include "platform/waits.h"
#include "tests/support/screen.h"
#include "tui/lister.h"

namespace nimbo::shell {
namespace {

using testing::HeadlessScreen;

TEST(MemoryDisplay, ShowsHeapAndRegisterAndFollowsThem) {
  HeadlessScreen screen;
  // Adding to what is already in use leaves exactly 100000 bytes free, whatever was allocated
  // before.
  platform::SetHeapBudget(platform::HeapInUse() + 100000);
  const std::string line = MemoryLine();
  EXPECT_EQ(line.size(), 40u);
  EXPECT_EQ(base::Trim(line), "Heap 100000/100000 Reg 0/30 Ebene 1");
  StartMemoryDisplay();
  EXPECT_EQ(HeadlessScreen::Row(2, 41, 80), line);
  EXPECT_EQ(HeadlessScreen::AttrAt(41, 2), 0x70);
  ASSERT_TRUE(base::OpenLevel());
  ASSERT_NE(tui::TBulLister::Init(10), nullptr);
  platform::Delay(100);  // a few ticks
  EXPECT_NE(HeadlessScreen::Row(2, 41, 80), line);
  EXPECT_EQ(HeadlessScreen::Row(2, 41, 80), MemoryLine());
  EXPECT_NE(MemoryLine().find(" Reg 1/30 Ebene 2"), std::string::npos);
  base::CloseLevel();
  // The hook must go before the screen does, and later tests get a roomy budget again.
  platform::SetTickHook(nullptr);
  platform::SetHeapBudget(64u << 20);
}

}  // namespace
}  // namespace nimbo::shell
