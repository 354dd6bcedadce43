/*
 * Checks the text helpers that cut, pad, centre, trim, overlay and convert strings held one byte
 * per character. Cut text carries a marker inside the requested width, so a result never grows
 * beyond it. The large table writes these markers as > and <, and Marked turns them into the real
 * characters before comparing.
 */
#include "base/strings.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace nimbo::base {
namespace {

// → and ← as the tables write them.
std::string Marked(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '>') c = kCutRight;
    if (c == '<') c = kCutLeft;
  }
  return out;
}

TEST(Strings, CutAndPadWithMarkers) {
  struct Case {
    std::string got;
    const char* want;
  };
  // ViewStr takes a start counted from 1 and a width: 3 and 4 select "cdef", and as text is hidden
  // on both sides the outer letters give way to markers, "<de>". In centring, an odd blank goes to
  // the right, so "abc" in 6 gets one fill before and two after.
  const Case cases[] = {
      {CutStr("Wetter", 4), "Wet>"},
      {CutStr("Wetter", 6), "Wetter"},
      {CutStr("Wetter", 0), ""},
      {PadRight("Wetter", 4, ' '), "Wet>"},
      {PadRight("Wetter", 6, ' '), "Wetter"},
      {PadRight("ab", 5, '_'), "ab___"},
      {PadLeft("ab", 5, '.'), "...ab"},
      {PadLeft("abcdef", 3, ' '), "<ef"},
      {PadLeft("abc", 0, ' '), ""},
      {ViewStr("abcdefghij", 3, 4, ' '), "<de>"},
      {ViewStr("abcdef", 4, 5, '.'), "<ef.."},
      {ViewStr("abcdef", 1, 3, '.'), "ab>"},
      {ViewStr("abcdef", 1, 6, '.'), "abcdef"},
      {ViewStr("abc", 9, 3, '.'), "..."},
      {ViewStr("abc", 1, 0, '.'), ""},
      {ViewStr(std::string(100, '.') + "abcdef", 102, 5, ' '), "<cdef"},  // a line past 100
      {CentreTrim("  ab  ", 6, '*'), "**ab**"},
      {CentreTrim("abc", 6, '-'), "-abc--"},
      {CentreTrim("  abcdefgh ", 5, ' '), "abcd>"},
      {Centre("abc", 3, ' '), "abc"},
      {Centre("abcd", 3, ' '), "ab>"},
      {Centre(" a", 4, '.'), ". a."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, Marked(c.want)) << c.want;
  // Texts are first cut to 100 characters: 100 'x' then padding.
  EXPECT_EQ(PadRight(std::string(120, 'x'), 110, '-'), std::string(100, 'x') + "----------");
  // The width itself is held to 80, although 200 was asked for.
  EXPECT_EQ(ViewStr(std::string(200, 'y'), 1, 200, ' ').size(), 80u);
}

TEST(Strings, TrimAndReplace) {
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("  a b "), "a b");
  // TrimRight leaves the first character alone even when it is a blank, unlike Trim.
  EXPECT_EQ(TrimRight("   "), " ");
  EXPECT_EQ(TrimRight(""), "");
  EXPECT_EQ(TrimRight(" a  "), " a");
  EXPECT_EQ(TrimUnderscore("__ab_c__"), "ab_c");
  EXPECT_EQ(TrimUnderscore("___"), "");
  EXPECT_EQ(ReplaceChar("a.b.c", '.', ','), "a,b,c");
  // The literal is split because b is a hex digit and would otherwise join the escape.
  EXPECT_EQ(HardSpaces("a b"),
            "a\xFF"
            "b");
  EXPECT_EQ(CharStr(3, '*'), "***");
  EXPECT_EQ(CharStr(-2, '*'), "");
  EXPECT_EQ(IfStr(true, std::string(90, 'a'), "b"), std::string(80, 'a'));
}

TEST(Strings, OverlayPutsEveryNonBlankOnTop) {
  // A blank on top lets the lower text through, and the result is as long as the longer text: 12
  // characters over 17 leave 5 blanks at the end.
  EXPECT_EQ(OverlayStr("      Titel      ", " Mo 1.1.1996"), " Mo 1.1.1996     ");
  EXPECT_EQ(OverlayStr("ab", "  xyz"), "abxyz");
  EXPECT_EQ(OverlayStr("abcdef", "  "), "abcdef");
}

TEST(Strings, UpperCaseKnowsTheGermanUmlauts) {
  EXPECT_EQ(UpStr("äöüß abc"_cp), "ÄÖÜß ABC"_cp);
  EXPECT_EQ(UpChar('z'), 'Z');
  // An accented letter outside the German set stays as it is.
  EXPECT_EQ(UpStr("é1"_cp), "é1"_cp);
}

}  // namespace
}  // namespace nimbo::base
