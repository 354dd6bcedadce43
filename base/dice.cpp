/*
 * Spreads a 64-bit seed over four state words and steps them; equal seeds and equal calls give
 * equal rolls.
 */
#include "base/dice.h"

namespace nimbo::base {
namespace {

// k must lie in 1..63, since shifting 64 bits by 64 is undefined.
constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

}  // namespace

Dice::Dice(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t Dice::Next() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  // Taken before state_[1] is overwritten below.
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

std::uint64_t Dice::Random(std::uint64_t n) {
  if (n == 0) return 0;
  // The lowest (2^64 − n) mod n values would make the small results more frequent: they are
  // drawn again.
  const std::uint64_t threshold = (0 - n) % n;
  // For n = 6 the threshold is 4: draws 0..3 are repeated, and the count of the remaining values
  // divides evenly by 6.
  std::uint64_t x = Next();
  while (x < threshold) x = Next();
  return x % n;
}

}  // namespace nimbo::base
