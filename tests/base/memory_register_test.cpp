/*
 * Exercises the register that owns constructed objects: its limit of thirty entries, signing out,
 * levels that release their objects when closed, and the heap budget that can refuse an object or
 * a level. Objects are made through the fixture's Make, and each Probe adds its name to a shared
 * list when destroyed, so the tests read the order of releases from that list. Expected warnings
 * are read from the message capture. Tenant serves the one test about reused addresses.
 */
#include "base/memory_register.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/heap.h"
#include "tests/support/messages.h"

namespace nimbo::base {
namespace {

// A registered object that counts its destruction.
class Probe : public TRegObjekt {
 public:
  Probe(std::string_view name, std::vector<std::string>* released)
      : TRegObjekt(name), released_(released) {}
  ~Probe() override { released_->push_back(TypName()); }

 private:
  std::vector<std::string>* released_;
};

// A registered object that the heap always gives the same block, as it may give a new object
// the block of one just released.
class Tenant : public TRegObjekt {
 public:
  Tenant() : TRegObjekt("Tenant") {}
  static void* operator new(std::size_t size) noexcept;
  // Does nothing because the block is static storage that never came from the heap.
  static void operator delete(void*, std::size_t) noexcept {}
};

alignas(std::max_align_t) std::byte tenant_block[256];

// Being noexcept, this may return null, and the new expression then skips the constructor. There
// is only one block, so two Tenants must not live at the same time.
void* Tenant::operator new(std::size_t size) noexcept {
  return size <= sizeof tenant_block ? tenant_block : nullptr;
}

class MemoryRegisterTest : public ::testing::Test {
 protected:
  Probe* Make(std::string_view name) { return Construct<Probe>(name, &released_); }
  std::vector<std::string> released_;  // outlives the register, which releases into it
  // Members are destroyed in reverse order, so the scope ends while released_ still exists.
  testing::RegisterScope scope_;
  testing::MessageCapture messages_;
};

TEST_F(MemoryRegisterTest, ThirtyObjectsFitAndTheThirtyFirstIsRefused) {
  for (int i = 0; i < 30; ++i) ASSERT_NE(Make("P"), nullptr) << i;
  // The name is kept to eight characters, so "Overflowing" shows as "Overflow" in both the message
  // and the release list.
  EXPECT_EQ(Make("Overflowing"), nullptr);
  EXPECT_EQ(messages_.Raw(), std::vector<std::string>{"\aRegister (Overflow): Overflow."});
  EXPECT_EQ(released_, std::vector<std::string>{"Overflow"});  // the refused one was freed
  EXPECT_EQ(SpeicherRegister()->Count(), 30);
}

TEST_F(MemoryRegisterTest, LogOutShiftsTheEntriesDown) {
  Probe* a = Make("A");
  Make("B");
  Make("C");
  // LogOut only takes the entry out. The object stays alive, which is why a can be used below and
  // needs its own Done.
  LogOut(a);
  TSpeicherRegister& reg = *SpeicherRegister();
  EXPECT_EQ(reg.Count(), 2);
  EXPECT_EQ(reg.ObjectAt(1)->TypName(), "B");
  EXPECT_EQ(reg.ObjectAt(2)->TypName(), "C");
  // Positions count from 1, so with two entries left the third is empty: no object, and level 1.
  EXPECT_EQ(reg.ObjectAt(3), nullptr);
  EXPECT_EQ(reg.LevelAt(3), 1);
  LogOut(a);  // not signed in any more
  EXPECT_EQ(messages_.Raw(), std::vector<std::string>{"\aLogOut (A): Release error."});
  a->Done();
  EXPECT_EQ(reg.Count(), 2);
}

TEST_F(MemoryRegisterTest, ClosingALevelReleasesItsObjectsAndThoseAbove) {
  Make("L1");
  ASSERT_TRUE(OpenLevel());
  Make("L2a");
  Make("L2b");
  ASSERT_TRUE(OpenLevel());
  Make("L3");
  CloseLevel();
  EXPECT_EQ(released_, std::vector<std::string>{"L3"});
  CloseLevel();
  // Within a level the objects go in the order they were made, L2a before L2b, unlike the end of
  // the register, which starts with the latest.
  EXPECT_EQ(released_, (std::vector<std::string>{"L3", "L2a", "L2b"}));
  EXPECT_EQ(SpeicherRegister()->Count(), 1);
  EXPECT_EQ(SpeicherRegister()->Level(), 1);
}

TEST_F(MemoryRegisterTest, TheEndReleasesEverythingMostRecentFirst) {
  Make("first");
  EXPECT_TRUE(OpenLevel());
  Make("second");
  Make("third");
  DestroySpeicherRegister();
  EXPECT_EQ(released_, (std::vector<std::string>{"third", "second", "first"}));
  CreateSpeicherRegister();  // for the scope's end
}

TEST_F(MemoryRegisterTest, ALevelNeedsThreeHundredFiftyBytes) {
  const std::size_t in_use = platform::HeapInUse();
  // One byte short of the 350 a level needs; the refusal leaves only the warning.
  platform::SetHeapBudget(in_use + 349);
  EXPECT_FALSE(OpenLevel());
  EXPECT_EQ(messages_.Raw(), std::vector<std::string>{"Der Speicher ist im kritischen Bereich."});
  platform::SetHeapBudget(in_use + 350);
  EXPECT_TRUE(OpenLevel());
  EXPECT_EQ(SpeicherRegister()->Level(), 2);
  platform::SetHeapBudget(64u << 20);
}

TEST_F(MemoryRegisterTest, AnObjectBeyondTheBudgetIsNotMade) {
  const std::size_t in_use = platform::HeapInUse();
  platform::SetHeapBudget(in_use + sizeof(Probe) - 1);
  EXPECT_EQ(Make("big"), nullptr);
  // The constructor never ran, so no destructor could add a name.
  EXPECT_TRUE(released_.empty());
  platform::SetHeapBudget(in_use + sizeof(Probe));
  Probe* p = Make("fits");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(platform::MemAvail(), 0);
  p->Done();
  EXPECT_EQ(platform::HeapInUse(), in_use);
  platform::SetHeapBudget(64u << 20);
}

TEST_F(MemoryRegisterTest, AMissingBlockClosesTheLevel) {
  EXPECT_TRUE(OpenLevel());
  Make("sibling");
  Probe* p = Make("needy");
  // The second argument tells whether the block was obtained, so true is no failure and changes
  // nothing.
  EXPECT_FALSE(AllocFailed(p, true));
  EXPECT_TRUE(AllocFailed(p, false));
  // The needy object is signed out but not destroyed, so closing the level releases only its
  // sibling. Its holder must still call Done.
  EXPECT_FALSE(p->SignedIn());
  EXPECT_EQ(released_, std::vector<std::string>{"sibling"});
  EXPECT_EQ(SpeicherRegister()->Level(), 1);
  p->Done();
}

// A holder of an object whose level has closed sees it gone even when a new object lives at its
// address, and releasing through that holder leaves the new one alone.
TEST_F(MemoryRegisterTest, AnObjectAtTheAddressOfAReleasedOneIsNotTakenForIt) {
  ASSERT_TRUE(OpenLevel());
  RegisteredPtr<Tenant> first = Construct<Tenant>();
  ASSERT_TRUE(IsRegistered(first));
  Tenant* const address = first.get();
  CloseLevel();
  EXPECT_FALSE(IsRegistered(first));
  const RegisteredPtr<Tenant> second = Construct<Tenant>();
  // Without the same address the checks below would prove nothing, hence the assertion.
  ASSERT_EQ(second.get(), address);
  EXPECT_FALSE(IsRegistered(first));
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_TRUE(IsRegistered(second));
  DoneIfRegistered(first);
  EXPECT_TRUE(IsRegistered(second));
  EXPECT_EQ(SpeicherRegister()->Count(), 1);
}

TEST_F(MemoryRegisterTest, TypeNamesKeepEightCharacters) {
  EXPECT_EQ(Make("TEchoZeile")->TypName(), "TEchoZei");
}

}  // namespace
}  // namespace nimbo::base
