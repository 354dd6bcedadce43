/*
 * Checks the text the key tester shows for single key words, without a terminal. One loop feeds
 * each word to KeyLine and turns the answer from code page 437 into UTF-8, so that the expected
 * lines can hold ß and α as written here.
 */
#include "shell/key_tester.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace nimbo::shell {
namespace {

TEST(KeyTester, LinesNameEachKeyAndHowTheProgramReadsIt) {
  struct Case {
    // The line starts with the word as four hex digits. A low byte of 00h reads as "erweitert";
    // E0h does so only with some high bytes: 48E0 is Hoch, 1AE0 the character α.
    platform::KeyWord word;
    const char* line;
  };
  const Case cases[] = {
      {0x2D00, "2D00 erweitert Alt-X"},
      {0x1E61, "1E61 normal a"},
      {0x3B00, "3B00 erweitert F1"},
      {0x5400, "5400 erweitert Shift-F1"},
      {0x8A00, "8A00 erweitert Strg-F12"},
      {0x7100, "7100 erweitert Alt-F10"},
      {0x48E0, "48E0 erweitert Hoch"},
      {0x4800, "4800 erweitert Hoch"},  // the number block's Up without Num Lock
      {0x1AE0, "1AE0 normal α"},        // E0h with a key outside the grey block is a character
      {0x75E0, "75E0 erweitert Strg-Ende"},
      {0x9F00, "9F00 erweitert Alt-Ende"},
      {0x0F00, "0F00 erweitert Shift-Tab"},
      {0x8200, "8200 erweitert Alt-ß"},
      {0x8C00, "8C00 erweitert Alt-F12"},
      {0x8DE0, "8DE0 erweitert Strg-Hoch"},
      {0x9000, "9000 erweitert Strg-Grau +"},
      {0x4E00, "4E00 erweitert Alt-Grau +"},
      {0x0E08, "0E08 normal Rückschritt"},
      {0x1C0D, "1C0D normal Return"},
      {0x011B, "011B normal Esc"},
      {0x2E03, "2E03 normal Strg-C"},
      {0x00E0, "00E0 normal α"},
      {0x7800, "7800 erweitert Alt-1"},
      {0x8100, "8100 erweitert Alt-0"},
      {0x3920, "3920 normal Leertaste"},
      {0xFF00, "FF00 erweitert Taste 255"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Cp437ToUtf8(KeyLine(c.word)), c.line);
}

}  // namespace
}  // namespace nimbo::shell
