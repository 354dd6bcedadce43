/*
 * Keeps marks for lines counted from 1 in packed bytes, whose memory is booked with the heap
 * budget as the set grows and given back when it goes.
 */
#include "tui/bit_set.h"

#include <algorithm>

#include "platform/heap.h"

namespace nimbo::tui {

std::unique_ptr<TBitSet> TBitSet::Init(std::uint16_t n) {
  auto set = base::MakeOwned<TBitSet>();
  if (set == nullptr || !set->Reserve(n)) return nullptr;
  return set;
}

TBitSet::~TBitSet() { platform::HeapGive(bits_.size()); }

bool TBitSet::Reserve(std::uint16_t n) {
  if (n <= size_) return true;
  // Only the added bytes are booked: growing from 10 to 20 bits goes from 2 bytes to 3. Booking
  // comes first, so a refusal changes nothing.
  const std::size_t more = Bytes(n) - bits_.size();
  if (!platform::HeapTake(more)) return false;
  bits_.resize(Bytes(n), 0);
  size_ = n;
  return true;
}

void TBitSet::Set(int i) {
  // A bit already set is left alone, or set_count_ would count it twice.
  if (i < 1 || i > size_ || IsSet(i)) return;
  bits_[static_cast<std::size_t>(i - 1) / 8] |= static_cast<std::uint8_t>(1 << ((i - 1) % 8));
  ++set_count_;
}

bool TBitSet::IsSet(int i) const {
  if (i < 1 || i > size_) return false;
  return (bits_[static_cast<std::size_t>(i - 1) / 8] >> ((i - 1) % 8)) & 1;
}

void TBitSet::SetAll(bool on) {
  std::fill(bits_.begin(), bits_.end(), on ? 0xFF : 0x00);
  set_count_ = on ? size_ : 0;
}

}  // namespace nimbo::tui
