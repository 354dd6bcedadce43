/*
 * Tests the store that keeps season, situation, wind and temperature of days 0 to Count in four
 * byte arrays. The Set operations normalise a value by the day's season, while the plain accessors
 * write it as it is. Memory is made scarce inside inner blocks, and the calls that follow them
 * show that the store recovers.
 */
#include "weather/day_array.h"

#include <gtest/gtest.h>

#include "base/memory_register.h"
#include "tests/support/messages.h"
#include "tests/weather/weather_state.h"

namespace nimbo::weather {
namespace {

// Stores a value with one of the three normalising operations and gives what was stored.
int Stored(TZeitAry& days, char what, int day, int value) {
  switch (what) {
    case 'L':
      days.SetLage(day, value);
      return days.Lage(day);
    case 'W':
      days.SetWind(day, value);
      return days.Wind(day);
    default:
      days.SetTemp(day, value);
      return days.Temperatur(day);
  }
}

TEST(TZeitAry, TheStoresNormaliseByTheDaysSeason) {
  testing::WeatherState state(3);
  TZeitAry& days = state.days();
  days.Jahreszeit(2) = kSee;
  struct Case {
    char what;
    int value;
    int land;
    int sea;
  };
  // The situation wraps round 1..20, so 26 becomes 6 and 0 becomes 20. Wind is clamped to 0..8 on
  // land and 1..20 at sea, temperature to 0..8 and 1..6. 208 must be clamped before it is
  // narrowed: as a signed byte it would be -48 and end at the low bound.
  const Case cases[] = {
      {'L', 0, 20, 20}, {'L', 26, 6, 6}, {'L', -1, 19, 19}, {'L', 21, 1, 1}, {'W', 12, 8, 12},
      {'W', 25, 8, 20}, {'W', -3, 0, 1}, {'T', 7, 7, 6},    {'T', -2, 0, 1}, {'T', 208, 8, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stored(days, c.what, 1, c.value), c.land) << c.what << c.value;
    EXPECT_EQ(Stored(days, c.what, 2, c.value), c.sea) << c.what << c.value;
  }
  // A day past the count is left alone.
  days.SetLage(4, 5);
  days.SetWind(4, 5);
  days.SetTemp(-1, 5);
  EXPECT_EQ(days.Count(), 3);
}

TEST(TZeitAry, SetDaysClearsAndShrinksToWhatMemoryGives) {
  testing::WeatherState state(5);
  TZeitAry& days = state.days();
  days.SetLage(3, 7);
  days.Jahreszeit(3) = kWinter;
  EXPECT_TRUE(days.SetDays(5));
  EXPECT_EQ(days.Lage(3), 0);
  EXPECT_EQ(days.Jahreszeit(3), 0);
  EXPECT_TRUE(days.SetDays(0));
  EXPECT_EQ(days.Count(), 0);

  testing::MessageCapture messages;
  TZeitAry* other = base::Construct<TZeitAry>();
  ASSERT_NE(other, nullptr);
  {
    testing::HeapLeft left(4 * 101);  // four arrays of days 0..100
    EXPECT_FALSE(other->SetDays(999));
    EXPECT_EQ(other->Count(), 100);
    // The arrays in use already fill the 404 bytes, so this succeeds only if their memory is freed
    // or reused for the new ones.
    EXPECT_TRUE(other->SetDays(100));
  }
  EXPECT_TRUE(other->SetDays(0));
  other->Done();
  other = base::Construct<TZeitAry>();
  {
    // Not even day 0: the count stays 0 instead of wrapping round, and day 0 can be written.
    testing::HeapLeft left(3);
    // Day 0 alone takes four bytes, one in each array.
    EXPECT_FALSE(other->SetDays(10));
    EXPECT_EQ(other->Count(), 0);
    other->SetLage(0, 4);
    EXPECT_EQ(other->Lage(0), 4);
  }
  EXPECT_TRUE(other->SetDays(999));
  EXPECT_EQ(other->Count(), 999);
}

TEST(TZeitAry, WithoutMemoryForAllDaysThereIsNone) {
  testing::RegisterScope scope;
  testing::MessageCapture messages;
  {
    // 999 days need 4 × 1000 bytes. Unlike SetDays, Init does not settle for fewer days.
    testing::HeapLeft left(2000);
    EXPECT_EQ(TZeitAry::Init(999), nullptr);
  }
  ASSERT_FALSE(messages.Utf8().empty());
  EXPECT_EQ(messages.Utf8().back(), "Kein Speicher für 999 Tage!");
  TZeitAry* days = TZeitAry::Init(999);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->TypName(), "TZeitAry");
}

TEST(TZeitAry, TheBlockGoesOutAndComesBackWhole) {
  testing::WeatherState state(2);
  TZeitAry& days = state.days();
  for (int d = 0; d <= 2; ++d) {
    days.Jahreszeit(d) = static_cast<std::uint8_t>(200 + d);
    days.Lage(d) = static_cast<std::int8_t>(-d);
    days.Wind(d) = static_cast<std::int8_t>(10 + d);
    days.Temperatur(d) = static_cast<std::int8_t>(20 + d);
  }
  std::string block;
  days.WriteTo(block);
  // The count comes first, low byte first, then each array whole: seasons, situations with -1 as
  // FF, winds, temperatures. That makes 2 + 4 × 3 = 14 bytes; the length is given because the text
  // contains zero bytes.
  EXPECT_EQ(block, std::string("\x02\x00\xC8\xC9\xCA\x00\xFF\xFE\x0A\x0B\x0C\x14\x15\x16", 14));
  EXPECT_EQ(block.size(), DayBlockSize(2));

  ASSERT_TRUE(days.SetDays(7));
  ASSERT_TRUE(days.ReadFrom(block + "tail"));
  std::string again;
  days.WriteTo(again);
  EXPECT_EQ(again, block);

  // A short block, or one without memory for its days, changes nothing.
  EXPECT_FALSE(days.ReadFrom(block.substr(0, 13)));
  std::string big = std::string("\xE8\x03", 2) + std::string(4 * 1001, '\x05');
  {
    testing::HeapLeft left(100);
    // The count E8 03 is 1000, which needs 4004 bytes. ReadFrom takes all or nothing, so the old
    // days must outlast the failed attempt.
    EXPECT_FALSE(days.ReadFrom(big));
  }
  again.clear();
  days.WriteTo(again);
  EXPECT_EQ(again, block);
  EXPECT_TRUE(days.ReadFrom(big));
  EXPECT_EQ(days.Count(), 1000);
}

}  // namespace
}  // namespace nimbo::weather
