#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace nimbo::platform {
namespace {

TEST(Cp437, EveryByteReadsBackFromItsCharacter) {
  for (int b = 1; b < 256; ++b) {
    EXPECT_EQ(Cp437FromUnicode(kCp437Unicode[b]), b) << b;
    std::string utf8;
    AppendUtf8(utf8, kCp437Unicode[b]);
    if (b >= 0x80) {
      EXPECT_EQ(Utf8ToCp437(utf8), std::string(1, static_cast<char>(b))) << b;
    }
  }
}

TEST(Cp437, LiteralsAreConvertedByTheCompiler) {
  static_assert("Wüste"_cpv == "W\x81ste");
  static_assert("Fußzeile │ ä ö ü Ä Ö Ü ß"_cpv ==
                "Fu\xE1zeile \xB3 \x84 \x94 \x81 \x8E \x99 \x9A \xE1");
  static_assert("→←"_cpv == "\x1A\x1B");
  static_assert("╔═╗║╚╝"_cpv == "\xC9\xCD\xBB\xBA\xC8\xBC");
  EXPECT_EQ("während"_cp, std::string("w\x84hrend"));
}

TEST(Cp437, StandardOutputKeepsControlsAndTheScreenShowsGlyphs) {
  EXPECT_EQ(Cp437ToUtf8("w\x84hrend\a\n"), "während\a\n");
  EXPECT_EQ(Cp437ToUtf8("\x1A\x1B\xB3"), "→←│");
  EXPECT_EQ(Cp437GlyphsToUtf8(std::string("\x01\x1A\x7F\x00\xFF", 5)), "☺→⌂  ");
}

// Long texts are taken eight bytes at a time: every byte at every place of a word and of the
// rest comes out as it does alone, and the plain text around it unchanged.
TEST(Cp437, EveryByteAnywhereInALongText) {
  const std::string plain = "Mo 12PRA  Wolkig ";
  for (int b = 0; b < 256; ++b) {
    const std::string alone = Cp437ToUtf8(std::string(1, static_cast<char>(b)));
    for (std::size_t at = 0; at < plain.size(); ++at) {
      std::string text = plain;
      text[at] = static_cast<char>(b);
      ASSERT_EQ(Cp437ToUtf8(text), plain.substr(0, at) + alone + plain.substr(at + 1))
          << b << " at " << at;
    }
  }
}

// Plain text goes out without a conversion: every byte at places in the long runs and in the
// rest, and a plain text is its own UTF-8.
TEST(Cp437, PlainTextIsPrintableAsciiAndLineEnds) {
  std::string lines;
  while (lines.size() < 600) lines += "   1.1.1600  Sa Wi 23PRA 767vH\n";
  lines.resize(600);
  ASSERT_TRUE(IsPlainText(lines));
  EXPECT_EQ(Cp437ToUtf8(lines), lines);
  for (int b = 0; b < 256; ++b) {
    const bool plain = (b >= 0x20 && b <= 0x7E) || b == '\n';
    for (const std::size_t at : {0, 300, 511, 512, 599}) {
      std::string text = lines;
      text[at] = static_cast<char>(b);
      ASSERT_EQ(IsPlainText(text), plain) << b << " at " << at;
    }
  }
  EXPECT_TRUE(IsPlainText(""));
}

TEST(Cp437, RefusesWhatItCannotWrite) {
  struct Case {
    const char* utf8;
    bool taken;
  };
  const Case cases[] = {
      {"plain", true},         {"€", false}, {"\xC3", false}, {"\xC0\xAF", false},
      {"\xED\xA0\x80", false}, {"β", true},  {"😀", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8).has_value(), c.taken) << c.utf8;
  EXPECT_EQ(Utf8ToCp437Lossy("a€\xC3z"), "a??z");
}

TEST(Cp437, UpperCaseFoldsGermanUmlautsOnly) {
  EXPECT_EQ(UpperCp437('a'), 'A');
  EXPECT_EQ(UpperCp437('\x84'), '\x8E');
  EXPECT_EQ(UpperCp437('\x94'), '\x99');
  EXPECT_EQ(UpperCp437('\x81'), '\x9A');
  EXPECT_EQ(UpperCp437('\xE1'), '\xE1');  // ß
  EXPECT_EQ(UpperCp437('\x82'), '\x82');  // é
}

}  // namespace
}  // namespace nimbo::platform
