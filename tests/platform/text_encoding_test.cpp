/*
 * Checks how text in UTF-8 is told from code page 437 and converted between the two. An
 * EncodingProbe takes the lines one by one and gives a single verdict at the end. LineToUtf8 and
 * LineFromUtf8 are run against each other over all byte values, then on single lines with a length
 * limit.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

// Lines reach the probe cut to this many bytes, so one of full length may end inside a character.
// Of the 15 bytes in the case cut at the limit it sees 12, the last being half of the fourth "ä",
// and still says UTF-8. "Int=\xC3" has only 5 bytes, so its half character counts as an error.
constexpr std::size_t kLimit = 12;

TEST(EncodingProbe, TakesUtf8OnlyForValidUtf8BeyondAscii) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    TextEncoding encoding;
  } kCases[] = {
      {"ASCII", {"[Drucker]", "Int=1"}, TextEncoding::kCp437},
      {"code page 437", {"Seitenl\x84nge=1"}, TextEncoding::kCp437},
      {"UTF-8", {"[Drucker]", "Seitenlänge=1"}, TextEncoding::kUtf8},
      {"with a mark", {"\xEF\xBB\xBF[Drucker]", "Int=1"}, TextEncoding::kUtf8WithMark},
      {"a mark after the first line", {"Int=1", "\xEF\xBB\xBFü"}, TextEncoding::kUtf8},
      {"a character outside code page 437", {"Wert=€"}, TextEncoding::kUtf8},
      {"UTF-8 and one bad line", {"Seitenlänge=1", "Gr\xE1\xE1"}, TextEncoding::kCp437},
      {"an overlong form", {"Int=\xC0\xAF"}, TextEncoding::kCp437},
      {"a character cut short", {"ä", "Int=\xC3"}, TextEncoding::kCp437},
      {"cut at the limit", {"Wert=ääää\xE2\x82"}, TextEncoding::kUtf8},
      {"nothing", {}, TextEncoding::kCp437},
  };
  for (const auto& c : kCases) {
    EncodingProbe probe(kLimit);
    for (const std::string& line : c.lines) probe.Line(line.substr(0, kLimit));
    EXPECT_EQ(probe.Result(), c.encoding) << c.name;
  }
}

// Every byte comes back from its UTF-8 form, so that a file read and written again is the same;
// a character without a byte (a screen glyph of a control among them) reads as "?".
TEST(Utf8Lines, GiveBackEveryByteAndMarkWhatCodePage437Lacks) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const Cp437Line back = LineFromUtf8(LineToUtf8(all), 256);
  EXPECT_EQ(back.text, all);
  EXPECT_TRUE(back.whole);
  EXPECT_EQ(LineToUtf8("Einr\x81"
                       "ckung\t\x1A"),
            "Einrückung\t\x1A");

  // max counts characters of the result, not UTF-8 bytes: "üüüü" has 8 bytes, and 3 keeps three
  // letters. Dropping the rest leaves whole true; a "?" put in makes it false.
  const struct {
    const char* utf8;
    std::size_t max;
    std::string cp437;
    bool whole;
  } kCases[] = {
      {"Einrückung von links=0", 255,
       "Einr\x81"
       "ckung von links=0",
       true},
      {"Beginn=1.1.1996 €", 255, "Beginn=1.1.1996 ?", false},
      {"Wert=☺→", 255, "Wert=??", false},
      {"üüüü", 3, "\x81\x81\x81", true},
      {"ab€", 2, "ab", true},  // what lies beyond the line's length is not read
  };
  for (const auto& c : kCases) {
    const Cp437Line line = LineFromUtf8(c.utf8, c.max);
    EXPECT_EQ(line.text, c.cp437) << c.utf8;
    EXPECT_EQ(line.whole, c.whole) << c.utf8;
  }
}

}  // namespace
}  // namespace nimbo::platform
