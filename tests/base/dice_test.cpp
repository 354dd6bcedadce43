#include "base/dice.h"

#include <gtest/gtest.h>

#include <vector>

namespace nimbo::base {
namespace {

TEST(Dice, KnownSequences) {
  Dice zero(0);
  EXPECT_EQ(zero.Next(), 0x99ec5f36cb75f2b4u);
  Dice dice(42);
  std::vector<int> rolls;
  for (int i = 0; i < 6; ++i) rolls.push_back(dice.W(20));
  EXPECT_EQ(rolls, (std::vector<int>{3, 3, 10, 14, 17, 5}));
}

TEST(Dice, ZeroSidesDrawNothing) {
  Dice dice(7);
  Dice twin(7);
  EXPECT_EQ(dice.Random(0), 0u);
  EXPECT_EQ(dice.W(0), 1);
  EXPECT_EQ(dice.Next(), twin.Next());
  // One side draws all the same: its only value.
  EXPECT_EQ(dice.Random(1), 0u);
  twin.Next();
  EXPECT_EQ(dice.Next(), twin.Next());
}

// With n = 3 · 2^62 a plain x mod n would give the values below 2^62 twice as often; those x
// are drawn again, so that every value comes from exactly one x.
TEST(Dice, RejectsTheValuesThatWouldSkewTheRoll) {
  constexpr std::uint64_t n = 0xC000000000000000u;
  constexpr std::uint64_t threshold = 0x4000000000000000u;  // (2^64 − n) mod n
  int rejected = 0;
  for (std::uint64_t seed = 0; seed < 64; ++seed) {
    Dice dice(seed);
    Dice twin(seed);
    std::uint64_t x = twin.Next();
    if (x < threshold) ++rejected;
    while (x < threshold) x = twin.Next();
    EXPECT_EQ(dice.Random(n), x % n) << "seed " << seed;
    EXPECT_EQ(dice.Next(), twin.Next()) << "seed " << seed;
  }
  EXPECT_GT(rejected, 0);
}

TEST(Dice, EveryFaceOfADieComes) {
  Dice dice(1);
  for (const int sides : {1, 2, 6, 20, 255}) {
    std::vector<int> seen(static_cast<std::size_t>(sides) + 1, 0);
    for (int i = 0; i < sides * 50; ++i) {
      const int roll = dice.W(static_cast<std::uint8_t>(sides));
      ASSERT_GE(roll, 1);
      ASSERT_LE(roll, sides);
      ++seen[static_cast<std::size_t>(roll)];
    }
    for (int face = 1; face <= sides; ++face) EXPECT_GT(seen[face], 0) << "W" << sides;
  }
}

}  // namespace
}  // namespace nimbo::base
