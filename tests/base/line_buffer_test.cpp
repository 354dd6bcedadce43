#include "base/line_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbo::base {
namespace {

// Pieces of every length up to a long one, each copied whole and in its place.
TEST(LineBuffer, PiecesOfEveryLengthFollowEachOther) {
  LineBuffer line;
  std::string expected;
  for (std::size_t n = 0; n <= 20; ++n) {
    const std::string piece(n, static_cast<char>('a' + n));
    line.Put(piece);
    line.Put('|');
    expected += piece + '|';
  }
  EXPECT_EQ(line.View(), expected);
}

TEST(LineBuffer, LengthBlanksAndTheCapacity) {
  LineBuffer line;
  line.Put("ab");
  line.SetLength(5);
  EXPECT_EQ(line.View(), "ab   ");
  line.SetLength(1);
  EXPECT_EQ(line.View(), "a");
  line.SetLength(40);  // blanks beyond a copy of sixteen
  EXPECT_EQ(line.View(), "a" + std::string(39, ' '));
  line.SetLength(1);
  line.Put(std::string(300, 'z'));
  EXPECT_EQ(line.size(), LineBuffer::kCapacity);
  line.Put('!');
  EXPECT_EQ(line.View().back(), 'z');
}

// Pieces copied in fixed sizes count only their own characters, and what is written in place
// counts as far as the capacity.
TEST(LineBuffer, ChunksAndPiecesWrittenInPlace) {
  LineBuffer line;
  constexpr char kPiece[8] = {'a', 'b', 'c', 'x', 'x', 'x', 'x', 'x'};
  line.PutChunk<8>(kPiece, 3);
  line.PutChunk<8>(kPiece, 2);
  EXPECT_EQ(line.View(), "abcab");
  char* end = LineBuffer::CopyChunk<8>(line.End(), kPiece, 1);
  *end++ = '!';
  line.Grow(static_cast<std::size_t>(end - line.End()));
  EXPECT_EQ(line.View(), "abcaba!");
  line.SetLength(LineBuffer::kCapacity - 1);
  line.PutChunk<8>(kPiece, 3);
  EXPECT_EQ(line.size(), LineBuffer::kCapacity);
  EXPECT_EQ(line.View().back(), 'a');
}

}  // namespace
}  // namespace nimbo::base
