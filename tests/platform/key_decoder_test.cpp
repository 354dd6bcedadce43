/*
 * Feeds raw terminal bytes and curses codes to KeyDecoder and compares the key words that come
 * out. A key word holds the scan code in its high byte and the character in its low byte, so a is
 * 0x1E61. Tables of bytes go through ExpectKeys, which gives each row to a fresh decoder, so no
 * state passes between rows. The decoder keeps an unfinished sequence between calls, which Pending
 * reports, and Flush stands for the pause that ends it. Codes from curses get their meaning from
 * what BindTerminfoKeys makes of a lookup by capability name.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/terminfo_keys.h"
#include "tests/support/key_words.h"

namespace nimbo::platform {
namespace {

using testing::Named;

// Failure messages print sequences through this, as raw control bytes would act on the terminal:
// the bytes of Up come out as ESC[A, and \x80 as <80>.
std::string Visible(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0x1B) {
      out += "ESC";
    } else if (b < 0x20 || b >= 0x7F) {
      char text[8];
      std::snprintf(text, sizeof text, "<%02X>", b);
      out += text;
    } else {
      out += c;
    }
  }
  return out;
}

// The keys of bytes typed in one go, with the pause after them.
std::deque<KeyWord> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  std::deque<KeyWord> keys;
  decoder.FeedBytes(bytes, keys);
  // Without the pause a lone ESC would stay pending, since it may begin a sequence or an Alt key.
  decoder.Flush(keys);
  return keys;
}

struct Case {
  // Ends at the first NUL, so a row cannot hold the byte 0.
  const char* bytes;
  std::deque<KeyWord> keys;
};

void ExpectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Named(Decode(c.bytes)), Named(c.keys)) << Visible(c.bytes);
}

// Control characters keep the scan code of their letter: Ctrl-A is 0x1E01 beside 0x1E61 for a. Two
// bare ESC bytes give two Esc keys, not Alt with Esc.
TEST(KeyDecoder, TypedCharactersCarryTheirUsScanCode) {
  ExpectKeys({
      {"a", {0x1E61}},        {"A", {0x1E41}},
      {" ", {kSpace}},        {"1", {0x0231}},
      {"+", {0x0D2B}},        {"-", {0x0C2D}},
      {"\r", {kReturn}},      {"\n", {kReturn}},
      {"\t", {kTab}},         {"\x7f", {kBackspace}},
      {"\x08", {kBackspace}}, {"\x01", {0x1E01}},
      {"\x03", {kCtrlC}},     {"\x12", {kCtrlR}},
      {"\x16", {kCtrlV}},     {"\x13", {0x1F13}},
      {"\x11", {0x1011}},     {"\x1a", {kCtrlZ}},
      {"\x1b", {kEsc}},       {"\x1b\x1b", {kEsc, kEsc}},
  });
}

// A character outside ASCII that the code page does have comes with scan code 0: ä is 0x0084.
// Refused characters must be swallowed whole, which the letter after them shows: 😀x gives just x,
// 0x2D78.
TEST(KeyDecoder, Utf8BecomesCodePage437OrNothing) {
  ExpectKeys({
      {"ä", {0x0084}},
      {"Ü", {0x009A}},
      {"ß", {0x00E1}},
      {"α", {0x00E0}},
      {"äb", {0x0084, 0x3062}},
      {"€", {}},  // not in code page 437
      {"←", {}},  // the glyph of Esc
      {"♪", {}},  // of Return
      {"⌂", {0x007F}},
      {"😀x", {0x2D78}},
      {"\xC3", {}},             // cut
      {"\xC3z", {0x2C7A}},      // cut by a new character, which stays
      {"\xC0\xAF", {}},         // overlong
      {"\xED\xA0\x80", {}},     // surrogate
      {"\x80\xFFq", {0x1071}},  // no lead byte
      {"\x1b\xC3\xA4", {}},     // Alt with a key that a US keyboard lacks
  });
}

// Some literals are split after \x1b because a hex escape takes in all hex digits that follow:
// \x1bd would be one escape with the value 0x1BD. Letters such as x and s end the escape by
// themselves.
TEST(KeyDecoder, AltByEscPrefix) {
  ExpectKeys({
      {"\x1bx", {kAltX}},
      {"\x1bX", {kAltX}},
      {"\x1b"
       "d",
       {kAltD}},
      {"\x1b"
       "e",
       {kAltE}},
      {"\x1bs", {kAltS}},
      {"\x1b"
       "1",
       {AltDigit(1)}},
      {"\x1b"
       "0",
       {AltDigit(0)}},
      {"\x1b=", {kAltEquals}},
      {"\x1b+", {kAltGreyPlus}},
      {"\x1b-", {kAltGreyMinus}},
      {"\x1b\r", {kAltReturn}},
      {"\x1b\x1bx", {kEsc, kAltX}},
      {"\x1b[", {0x1A00}},  // ESC [ alone is Alt-[
      {"\x1bO", {kAltO}},
  });
}

// The second parameter is 1 plus the modifier bits, Shift 1, Alt 2 and Ctrl 4: 21;5~ is F10 with 1
// + 4, so Ctrl-F10. Some terminals mark the modifier in the final byte instead, as 11^ for Ctrl-F1
// and 23$ for Shift-F11.
TEST(KeyDecoder, FunctionKeysInEveryForm) {
  ExpectKeys({
      {"\x1bOP", {kF1}},           {"\x1b[11~", {kF1}},         {"\x1b[[A", {kF1}},
      {"\x1b[[E", {kF5}},          {"\x1b[21~", {kF10}},        {"\x1b[23~", {kF11}},
      {"\x1b[24~", {kF12}},        {"\x1b[1;2P", {kShiftF1}},   {"\x1bO2P", {kShiftF1}},
      {"\x1b[21;2~", {kShiftF10}}, {"\x1b[24;2~", {kShiftF12}}, {"\x1b[1;5P", {kCtrlF1}},
      {"\x1b[11^", {kCtrlF1}},     {"\x1b[21;5~", {kCtrlF10}},  {"\x1b[24;5~", {kCtrlF12}},
      {"\x1b[1;3P", {kAltF1}},     {"\x1b\x1bOP", {kAltF1}},    {"\x1b[21;3~", {kAltF10}},
      {"\x1b[23;3~", {kAltF11}},   {"\x1b[24;3~", {kAltF12}},   {"\x1b[25~", {kShiftF3}},
      {"\x1b[23$", {kShiftF11}},
  });
}

// Shift is dropped from the cursor keys, so 1;2A is a plain Up; 1;6D carries 1 + 1 + 4, Shift and
// Ctrl, and counts as Ctrl-Left. 1;9D is 1 + 8, the bit of Meta.
TEST(KeyDecoder, GreyCursorBlockWithItsModifiers) {
  ExpectKeys({
      {"\x1b[A", {kUp}},
      {"\x1bOA", {kUp}},
      {"\x1b[B", {kDown}},
      {"\x1b[D", {kLeft}},
      {"\x1b[C", {kRight}},
      {"\x1b[H", {kHome}},
      {"\x1bOH", {kHome}},
      {"\x1b[1~", {kHome}},
      {"\x1b[7~", {kHome}},
      {"\x1b[F", {kEnd}},
      {"\x1b[4~", {kEnd}},
      {"\x1b[8~", {kEnd}},
      {"\x1b[5~", {kPgUp}},
      {"\x1b[6~", {kPgDn}},
      {"\x1b[2~", {kIns}},
      {"\x1b[3~", {kDel}},
      {"\x1b[1;2A", {kUp}},
      {"\x1b[a", {kUp}},
      {"\x1b[Z", {kShiftTab}},
      // Ctrl
      {"\x1b[1;5D", {kCtrlLeft}},
      {"\x1b[5D", {kCtrlLeft}},
      {"\x1bOd", {kCtrlLeft}},
      {"\x1b[1;5C", {kCtrlRight}},
      {"\x1b[1;5F", {kCtrlEnd}},
      {"\x1b[6;5~", {kCtrlPgDn}},
      {"\x1b[1;5H", {kCtrlHome}},
      {"\x1b[5;5~", {kCtrlPgUp}},
      {"\x1b[1;6D", {kCtrlLeft}},
      // Alt
      {"\x1b[1;3H", {kAltHome}},
      {"\x1b[5;3~", {kAltPgUp}},
      {"\x1b[1;3D", {kAltLeft}},
      {"\x1b\x1b[D", {kAltLeft}},
      {"\x1b[1;3C", {kAltRight}},
      {"\x1b[1;3F", {kAltEnd}},
      {"\x1b[6;3~", {kAltPgDn}},
      {"\x1b[2;3~", {kAltIns}},
      {"\x1b[3;3~", {kAltDel}},
      {"\x1b[1;9D", {kAltLeft}},  // Meta counts as Alt
  });
}

TEST(KeyDecoder, KeysATerminalCannotSendHaveTheirStandIns) {
  ExpectKeys({
      {"\x1b[1;5A", {kCtrlGreyPlus}},  // Ctrl-Up: Ctrl + grey plus
      {"\x1bOa", {kCtrlGreyPlus}},
      {"\x1b[1;5B", {kCtrlGreyMinus}},  // Ctrl-Down: Ctrl + grey minus
      {"\x1b[1;3A", {kAltGreyPlus}},    // Alt-Up: Alt + grey plus
      {"\x1b\x1bOA", {kAltGreyPlus}},
      {"\x1b[1;3B", {kAltGreyMinus}},  // Alt-Down: Alt + grey minus
  });
}

// The scan code tells these keys from their twins in the main block: grey plus is 0x4E2B, the
// typed plus 0x0D2B. With Alt or Ctrl, grey plus gives the same word as Up with that modifier.
TEST(KeyDecoder, NumberBlockInApplicationMode) {
  ExpectKeys({
      {"\x1bOk", {0x4E2B}},
      {"\x1bOm", {0x4A2D}},
      {"\x1bOj", {0x372A}},
      {"\x1bOo", {0xE02F}},
      {"\x1bOM", {0xE00D}},
      {"\x1bOp", {0x5230}},
      {"\x1bOq", {0x4F31}},
      {"\x1bOu", {0x4C35}},
      {"\x1bOw", {0x4737}},
      {"\x1bOy", {0x4939}},
      {"\x1bOn", {0x532E}},
      {"\x1bOE", {0x4C00}},
      {"\x1b\x1bOk", {kAltGreyPlus}},
      {"\x1b\x1bOm", {kAltGreyMinus}},
      {"\x1bO5k", {kCtrlGreyPlus}},
  });
}

// The letter behind a sequence shows where the decoder stopped swallowing: too early and parts of
// the sequence would be typed, too late and the letter would be lost.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  ExpectKeys({
      {"\x1b[200~x", {0x2D78}},   // bracketed paste mark
      {"\x1b[?1;2cq", {0x1071}},  // a device report
      {"\x1b[1;5Xy", {0x1579}},
      {"\x1bO5Zz", {0x2C7A}},
      {"\x1b[[Zq", {0x1071}},
      {"\x1b[1 qa", {0x1E61}},     // intermediate byte
      {"\x1b[1;5", {}},            // cut off by the pause
      {"\x1b[1;5\x03", {kCtrlC}},  // broken off by a control: that one counts
      {"\x1b[1;5\x1bOP", {kF1}},   // broken off by the next sequence
      {"\x1b[1111111111111111111111111111111111111111~a", {0x1E61}},
  });
}

TEST(KeyDecoder, SequencesSplitAcrossReadsAreJoined) {
  struct Split {
    std::vector<const char*> parts;
    std::deque<KeyWord> keys;
  };
  const Split cases[] = {
      {{"\x1b", "[1;5D"}, {kCtrlLeft}},   {{"\x1b[1", ";5", "D"}, {kCtrlLeft}},
      {{"\x1b", "\x1b", "OP"}, {kAltF1}}, {{"\xC3", "\xA4"}, {0x0084}},
      {{"\x1b", "x"}, {kAltX}},
  };
  for (const Split& c : cases) {
    KeyDecoder decoder;
    std::deque<KeyWord> keys;
    std::string all;
    for (const char* part : c.parts) {
      decoder.FeedBytes(part, keys);
      // Compares pointers, not texts, to find the last part; each earlier part must leave the
      // decoder waiting.
      EXPECT_TRUE(decoder.Pending() || part == c.parts.back()) << Visible(part);
      all += part;
    }
    // No Flush comes first: the last byte alone completes the key.
    EXPECT_FALSE(decoder.Pending()) << Visible(all);
    EXPECT_EQ(Named(keys), Named(c.keys)) << Visible(all);
  }
}

// A terminal description that knows one capability, bound to code 600.
TerminfoLookup OneCapability(std::string name, std::string sequence) {
  // Captures by value, since the lookup outlives the two parameters.
  return [name, sequence](const std::string& asked) -> TerminfoKey {
    if (asked != name) return {};
    return {600, sequence};
  };
}

TEST(KeyDecoder, CursesCodesMeanWhatTheirCapabilityNames) {
  struct Capability {
    const char* name;
    const char* sequence;
    std::deque<KeyWord> keys;
  };
  // Function keys run on in blocks of twelve: kf13 is 12 + 1, Shift-F1, and kf49 is 48 + 1,
  // Alt-F1. The two kf13 rows differ only in their bytes, and give different keys.
  const Capability cases[] = {
      {"kf1", "\x1bOP", {kF1}},
      {"kf11", "\x1b[23~", {kF11}},
      {"kf13", "\x1b[1;2P", {kShiftF1}},  // F13 to F24: Shift
      {"kf24", "\x1b[24;2~", {kShiftF12}},
      {"kf25", "\x1b[1;5P", {kCtrlF1}},  // F25 to F36: Ctrl
      {"kf49", "\x1b[1;3P", {kAltF1}},   // F49 to F60: Alt
      {"kf60", "\x1b[24;3~", {kAltF12}},
      {"kf13", "\x1b[25~", {kShiftF3}},  // rxvt and Linux send Shift-F3 so: the bytes decide
      {"kf5", "\x1bOt", {kF5}},          // an SS3 form keeps the capability's meaning
      {"kcuu1", "\x1bOA", {kUp}},
      {"khome", "\x1b[1~", {kHome}},
      {"kich1", "\x1b[2~", {kIns}},
      {"kLFT5", "\x1b[1;5D", {kCtrlLeft}},
      {"kRIT5", "\x1bOc", {kCtrlRight}},
      {"kHOM5", "\x1b[7^", {kCtrlHome}},
      {"kUP5", "\x1b[1;5A", {kCtrlGreyPlus}},
      {"kUP3", "\x1b[1;3A", {kAltGreyPlus}},
      {"kDN3", "\x1b[1;3B", {kAltGreyMinus}},
      {"kDC3", "\x1b[3;3~", {kAltDel}},
      {"kLFT", "\x1b[1;2D", {kLeft}},
      {"kri", "\x1b[1;2A", {kUp}},
      {"kcbt", "\x1b\t", {kShiftTab}},
      {"kbs", "\x7f", {kBackspace}},
      {"kspd", "\x1a", {kCtrlZ}},
      {"kent", "\x1bOM", {0xE00D}},
      {"ka1", "\x1bOw", {0x4737}},
      {"kpADD", "\x1bOk", {0x4E2B}},
      {"kpSUB", "\x1bOm", {0x4A2D}},
  };
  for (const Capability& c : cases) {
    KeyDecoder decoder(BindTerminfoKeys(OneCapability(c.name, c.sequence)));
    std::deque<KeyWord> keys;
    decoder.FeedCode(600, keys);
    EXPECT_EQ(Named(keys), Named(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, EscBeforeACursesCodeIsAlt) {
  KeyDecoder decoder(BindTerminfoKeys([](const std::string& name) -> TerminfoKey {
    static const std::map<std::string, TerminfoKey> known = {
        {"kf1", {601, "\x1bOP"}},
        {"kcub1", {602, "\x1bOD"}},
        {"kpADD", {603, "\x1bOk"}},
    };
    const auto found = known.find(name);
    return found == known.end() ? TerminfoKey{} : found->second;
  }));
  std::deque<KeyWord> keys;
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(601, keys);
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(602, keys);
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(603, keys);
  // Two ESC bytes before a code: the first becomes a key of its own, the second is the Alt of
  // kcub1.
  decoder.FeedByte(0x1B, keys);
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(602, keys);
  EXPECT_EQ(Named(keys), Named({kAltF1, kAltLeft, kAltGreyPlus, kEsc, kAltLeft}));

  // A code without a binding (a resize) neither gives a key nor breaks a pending ESC.
  keys.clear();
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(999, keys);
  EXPECT_TRUE(decoder.Pending());
  // The ESC is still waiting for what it belongs to, and the pause turns it into the Esc key.
  decoder.Flush(keys);
  EXPECT_EQ(Named(keys), Named({kEsc}));
}

}  // namespace
}  // namespace nimbo::platform
