// A line of text put together from pieces in a buffer of fixed size, for texts that are made by
// the ten thousand (the lines of a calendar), where each append to a std::string costs more than
// the few characters it adds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace nimbo::base {

class LineBuffer {
 public:
  static constexpr std::size_t kCapacity = 256;
  // Room behind the capacity: past the end there are always this many characters to write into,
  // so that pieces of fixed sizes can be copied whole and a piece can be written in place.
  static constexpr std::size_t kSlack = 64;

  std::size_t size() const { return size_; }
  std::string_view View() const { return {data_.data(), size_}; }
  // A character put before.
  char& operator[](std::size_t i) { return data_[i]; }

  // What goes beyond the capacity is cut.
  void Put(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    Copy(data_.data() + size_, text.data(), n);
    size_ += n;
  }
  void Put(char c) {
    if (size_ < kCapacity) data_[size_++] = c;
  }
  // Where the next character goes; at most kSlack characters are written there at once, and
  // Grow then counts those that were put.
  char* End() { return data_.data() + size_; }
  void Grow(std::size_t n) { size_ = std::min(size_ + n, kCapacity); }
  // Copies the first n of kChunk characters that can all be read (a piece from a table) to a
  // place before the end plus kSlack, by one copy of a fixed size; where the piece ends.
  template <std::size_t kChunk>
  static char* CopyChunk(char* to, const char* from, std::size_t n) {
    static_assert(kChunk <= kSlack);
    std::memcpy(to, from, kChunk);
    return to + std::min(n, kChunk);
  }
  template <std::size_t kChunk>
  void PutChunk(const char* from, std::size_t n) {
    Grow(static_cast<std::size_t>(CopyChunk<kChunk>(End(), from, n) - End()));
  }
  // Cut to length n, or filled with blanks up to it.
  void SetLength(std::size_t n) {
    n = std::min(n, kCapacity);
    static constexpr char kBlanks[] = "                ";
    for (std::size_t i = size_; i < n; i += 16) std::memcpy(data_.data() + i, kBlanks, 16);
    size_ = n;
  }

 private:
  // Most pieces are a few characters: two copies of a fixed size that overlap in the middle
  // take them without a call and without reading past the piece.
  template <std::size_t kSize>
  static void CopyEnds(char* to, const char* from, std::size_t n) {
    std::memcpy(to, from, kSize);
    std::memcpy(to + n - kSize, from + n - kSize, kSize);
  }
  static void Copy(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
      std::memcpy(to, from, n);
    } else if (n >= 8) {
      CopyEnds<8>(to, from, n);
    } else if (n >= 4) {
      CopyEnds<4>(to, from, n);
    } else if (n >= 2) {
      CopyEnds<2>(to, from, n);
    } else if (n == 1) {
      *to = *from;
    }
  }

  std::array<char, kCapacity + kSlack> data_;
  std::size_t size_ = 0;
};

}  // namespace nimbo::base
