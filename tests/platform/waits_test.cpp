#include "platform/waits.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/clock.h"

namespace nimbo::platform {
namespace {

// A backend whose time the test moves: a stopped process finds hours gone at its next wait.
class SteppedBackend : public Backend {
 public:
  explicit SteppedBackend(std::int64_t* now) : now_(now) {}
  void Present(const Frame&) override {}
  void Wait(WaitKind, int, std::deque<KeyWord>&) override {}
  std::int64_t Milliseconds() const override { return *now_; }

 private:
  std::int64_t* now_;
};

int hook_calls = 0;
void CountCall() { ++hook_calls; }

TEST(Waits, TimeThatJumpedMovesTheCounterWithoutABurstOfTicks) {
  std::int64_t now = 0;
  SetBackend(std::make_unique<SteppedBackend>(&now));
  SetTickHook(CountCall);
  const std::uint32_t before = TickCount();
  struct Step {
    std::int64_t ms;
    int most_calls;
  };
  // A second runs every tick; eight hours run a few seconds' worth.
  for (const Step step : {Step{1000, 19}, Step{8 * 3600 * 1000, 100}}) {
    hook_calls = 0;
    const std::uint32_t start = TickCount();
    now += step.ms;
    KeyPressed();
    EXPECT_LE(hook_calls, step.most_calls) << step.ms;
    EXPECT_GE(hook_calls, 18) << step.ms;
    EXPECT_NEAR(static_cast<double>(TickCount() - start), step.ms * 1193180.0 / 65536000.0, 1.0)
        << step.ms;
  }
  EXPECT_GT(TickCount(), before);
  SetTickHook(nullptr);
  SetBackend(nullptr);
}

}  // namespace
}  // namespace nimbo::platform
