// The monkey's keys: drawn from a seeded generator over the keys of the program's key table,
// with Esc and Alt-X rare, and the last ones kept for the report of a failure.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <string>

#include "platform/backend.h"

namespace nimbo::testing {

class MonkeyKeys {
 public:
  explicit MonkeyKeys(std::uint64_t seed);

  // The next key at random.
  platform::KeyWord Next();
  // The next key on the way out of the program.
  platform::KeyWord NextHome();
  // The one key that a few of the draws add as typed ahead, 0 for none.
  platform::KeyWord TypedAhead();

  std::uint64_t Seed() const { return seed_; }
  std::uint64_t Count() const;
  // The seed and the last keys by name, oldest first; callable from another thread.
  std::string Report() const;

  static constexpr std::size_t kKeptKeys = 200;

 private:
  platform::KeyWord Keep(platform::KeyWord key);

  std::uint64_t seed_;
  std::mt19937_64 random_;
  mutable std::mutex mutex_;
  std::uint64_t count_ = 0;
  std::deque<platform::KeyWord> last_;
};

}  // namespace nimbo::testing
