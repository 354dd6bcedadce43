// A set of marks, one bit per line, drawn from the heap budget.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/memory_register.h"

namespace nimbo::tui {

class TBitSet : public base::HeapObject {
 public:
  // Nothing when the budget refuses the bits.
  static std::unique_ptr<TBitSet> Init(std::uint16_t n);
  ~TBitSet();

  // Bits 1..size; others are never set.
  void Set(int i);
  bool IsSet(int i) const;
  void SetAll(bool on);
  // Room for at least n bits (marks stay); false when the budget refuses.
  [[nodiscard]] bool Reserve(std::uint16_t n);
  std::uint16_t Size() const { return size_; }
  std::uint16_t SetCount() const { return set_count_; }

 private:
  static std::size_t Bytes(std::uint16_t n) { return (n == 0 ? 0 : (n - 1) / 8 + 1); }
  std::vector<std::uint8_t> bits_;
  std::uint16_t size_ = 0;
  std::uint16_t set_count_ = 0;
};

}  // namespace nimbo::tui
