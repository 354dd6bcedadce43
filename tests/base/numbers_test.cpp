/*
 * Checks the number helpers at their edges: limiting and wrapping into ranges, formatting to a
 * width, and reading numbers and booleans from text. Most checks are tables of inputs with the
 * expected result.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

namespace nimbo::base {
namespace {

TEST(Numbers, LimitsAndCyclicRanges) {
  EXPECT_EQ(LimitL(5, 1, 3), 3);
  EXPECT_EQ(LimitL(-5, 1, 3), 1);
  EXPECT_EQ(LimitL(2, 4, 1), 4);  // lo > hi gives lo
  EXPECT_EQ(LimitI(2, 4, 1), 4);
  EXPECT_EQ(Clamp(2, 4, 1), 1);  // ... and hi for Clamp
  EXPECT_EQ(Clamp(0, 1, 3), 1);
  struct Case {
    std::int32_t v, lo, hi, out;
  };
  // With lo above hi the range runs through the wrap, so 18..3 leaves out 4 to 17. A value in that
  // gap goes to the nearer end: 10 is 7 from 3 and 8 from 18, giving 3, while 11 gives 18.
  const Case cyclic[] = {
      {5, 1, 10, 5},   {11, 1, 10, 10}, {10, 18, 3, 3},  {11, 18, 3, 18},
      {14, 18, 3, 18}, {7, 18, 3, 3},   {20, 18, 3, 20}, {2, 18, 3, 2},
      {4, 18, 3, 3},   {17, 18, 3, 18}, {11, 18, 4, 18},  // as near to both ends: lo
  };
  for (const Case& c : cyclic) {
    EXPECT_EQ(LimitCyclic(c.v, c.lo, c.hi), c.out) << c.v << " in " << c.lo << ".." << c.hi;
  }
}

TEST(Numbers, WrapMovesByWholeSpans) {
  struct Case {
    std::int32_t v, lo, hi, out;
  };
  // The span of 1..20 is 20, so 45 loses 40 and becomes 5. For 5..4 the span is zero and the value
  // stays as it is.
  const Case cases[] = {
      {0, 1, 20, 20},   {21, 1, 20, 1}, {45, 1, 20, 5},         {-39, 1, 20, 1},
      {366, 1, 365, 1}, {5, 1, 20, 5},  {2147483647, 1, 20, 7}, {7, 5, 4, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapL(c.v, c.lo, c.hi), c.out) << c.v << " in " << c.lo << ".." << c.hi;
  }
  EXPECT_EQ(WrapI(-32768, 1, 6), 4);
}

TEST(Numbers, NumberTexts) {
  EXPECT_EQ(IntStr(-7), "-7");
  EXPECT_EQ(IntStrW(7, 2, '0'), "07");
  // A number too wide for its field loses leading digits, and the marker takes the first place.
  // The literal is split so that the 3 is not read as part of the hex escape.
  EXPECT_EQ(IntStrW(123, 2, '0'),
            "\x1B"
            "3");
  EXPECT_EQ(IntStrW(5, 0, ' '), "5");
  struct Case {
    const char* text;
    std::int16_t value;
  };
  // Values are read in 32 bits and then cut to 16: 70000 - 65536 = 4464. One beyond 32 bits, such
  // as 2147483648, gives 0, as does malformed text. Leading blanks are accepted, trailing ones are
  // not.
  const Case cases[] = {
      {"  42", 42},      {"42 ", 0},        {"$1F", 31},        {"$1f", 31},       {"-7", -7},
      {"+7", 7},         {"", 0},           {"-", 0},           {"$", 0},          {"4 2", 0},
      {"70000", 4464},   {"40000", -25536}, {"2147483647", -1}, {"2147483648", 0}, {"-$10", -16},
      {"$7FFFFFFF", -1}, {"$80000000", 0},  {"1.5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StrInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(StrByte("300"), 44);
  EXPECT_EQ(StrByte("-1"), 255);
  EXPECT_EQ(StrInt(std::string(80, ' ') + "5"), 0);  // the 81st character is not read
}

TEST(Numbers, BooleanTexts) {
  for (const char* yes : {"ja", "Ein", "wahr", "true", "j", "1", "TRUE", "J"}) {
    EXPECT_TRUE(StrBool(yes)) << yes;
  }
  // Whatever is not a known yes counts as false, and blanks are not trimmed first.
  for (const char* no : {" ja", "YES", "AN", "", "0", "nein", "ja "}) {
    EXPECT_FALSE(StrBool(no)) << no;
  }
}

}  // namespace
}  // namespace nimbo::base
