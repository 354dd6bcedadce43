// The program's dice: a xoshiro256** generator, exactly uniform rolls of n-sided dice.
#pragma once

#include <array>
#include <cstdint>

namespace nimbo::base {

class Dice {
 public:
  // The four state words are the first four outputs of SplitMix64 started at the seed, so that
  // every 64-bit seed, 0 included, gives a usable state.
  explicit Dice(std::uint64_t seed);

  // The generator's next 64 bits.
  std::uint64_t Next();

  // 0 .. n − 1, every value equally likely; 0 for n = 0, drawing nothing.
  std::uint64_t Random(std::uint64_t n);

  // A roll of an n-sided die, 1 .. n; W(0) is 1.
  int W(std::uint8_t n) { return static_cast<int>(Random(n)) + 1; }

 private:
  std::array<std::uint64_t, 4> state_;
};

}  // namespace nimbo::base
