#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/terminfo_keys.h"

namespace nimbo::platform {
namespace {

std::string Hex(const std::deque<KeyWord>& keys) {
  std::string out;
  for (const KeyWord key : keys) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X ", key);
    out += text;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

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
std::string Decode(std::string_view bytes) {
  KeyDecoder decoder;
  std::deque<KeyWord> keys;
  decoder.FeedBytes(bytes, keys);
  decoder.Flush(keys);
  return Hex(keys);
}

struct Case {
  const char* bytes;
  const char* keys;
};

void ExpectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << Visible(c.bytes);
}

TEST(KeyDecoder, TypedCharactersCarryTheirUsScanCode) {
  ExpectKeys({
      {"a", "1E61"},    {"A", "1E41"},    {" ", "3920"},    {"1", "0231"},
      {"+", "0D2B"},    {"-", "0C2D"},    {"\r", "1C0D"},   {"\n", "1C0D"},
      {"\t", "0F09"},   {"\x7f", "0E08"}, {"\x08", "0E08"}, {"\x01", "1E01"},
      {"\x03", "2E03"}, {"\x12", "1312"}, {"\x16", "2F16"}, {"\x13", "1F13"},
      {"\x11", "1011"}, {"\x1a", "2C1A"}, {"\x1b", "011B"}, {"\x1b\x1b", "011B 011B"},
  });
}

TEST(KeyDecoder, Utf8BecomesCodePage437OrNothing) {
  ExpectKeys({
      {"ä", "0084"},
      {"Ü", "009A"},
      {"ß", "00E1"},
      {"α", "00E0"},
      {"äb", "0084 3062"},
      {"€", ""},  // not in code page 437
      {"←", ""},  // the glyph of Esc
      {"♪", ""},  // of Return
      {"⌂", "007F"},
      {"😀x", "2D78"},
      {"\xC3", ""},           // cut
      {"\xC3z", "2C7A"},      // cut by a new character, which stays
      {"\xC0\xAF", ""},       // overlong
      {"\xED\xA0\x80", ""},   // surrogate
      {"\x80\xFFq", "1071"},  // no lead byte
      {"\x1b\xC3\xA4", ""},   // Alt with a key that a US keyboard lacks
  });
}

TEST(KeyDecoder, AltByEscPrefix) {
  ExpectKeys({
      {"\x1bx", "2D00"},
      {"\x1bX", "2D00"},
      {"\x1b"
       "d",
       "2000"},
      {"\x1b"
       "e",
       "1200"},
      {"\x1bs", "1F00"},
      {"\x1b"
       "1",
       "7800"},
      {"\x1b"
       "0",
       "8100"},
      {"\x1b=", "8300"},
      {"\x1b+", "4E00"},
      {"\x1b-", "4A00"},
      {"\x1b\r", "1C00"},
      {"\x1b\x1bx", "011B 2D00"},
      {"\x1b[", "1A00"},  // ESC [ alone is Alt-[
      {"\x1bO", "1800"},
  });
}

TEST(KeyDecoder, FunctionKeysInEveryForm) {
  ExpectKeys({
      {"\x1bOP", "3B00"},     {"\x1b[11~", "3B00"},   {"\x1b[[A", "3B00"},
      {"\x1b[[E", "3F00"},    {"\x1b[21~", "4400"},   {"\x1b[23~", "8500"},
      {"\x1b[24~", "8600"},   {"\x1b[1;2P", "5400"},  {"\x1bO2P", "5400"},
      {"\x1b[21;2~", "5D00"}, {"\x1b[24;2~", "8800"}, {"\x1b[1;5P", "5E00"},
      {"\x1b[11^", "5E00"},   {"\x1b[21;5~", "6700"}, {"\x1b[24;5~", "8A00"},
      {"\x1b[1;3P", "6800"},  {"\x1b\x1bOP", "6800"}, {"\x1b[21;3~", "7100"},
      {"\x1b[23;3~", "8B00"}, {"\x1b[24;3~", "8C00"}, {"\x1b[25~", "5600"},
      {"\x1b[23$", "8700"},
  });
}

TEST(KeyDecoder, GreyCursorBlockWithItsModifiers) {
  ExpectKeys({
      {"\x1b[A", "48E0"},
      {"\x1bOA", "48E0"},
      {"\x1b[B", "50E0"},
      {"\x1b[D", "4BE0"},
      {"\x1b[C", "4DE0"},
      {"\x1b[H", "47E0"},
      {"\x1bOH", "47E0"},
      {"\x1b[1~", "47E0"},
      {"\x1b[7~", "47E0"},
      {"\x1b[F", "4FE0"},
      {"\x1b[4~", "4FE0"},
      {"\x1b[8~", "4FE0"},
      {"\x1b[5~", "49E0"},
      {"\x1b[6~", "51E0"},
      {"\x1b[2~", "52E0"},
      {"\x1b[3~", "53E0"},
      {"\x1b[1;2A", "48E0"},
      {"\x1b[a", "48E0"},
      {"\x1b[Z", "0F00"},
      // Ctrl
      {"\x1b[1;5D", "73E0"},
      {"\x1b[5D", "73E0"},
      {"\x1bOd", "73E0"},
      {"\x1b[1;5C", "74E0"},
      {"\x1b[1;5F", "75E0"},
      {"\x1b[6;5~", "76E0"},
      {"\x1b[1;5H", "77E0"},
      {"\x1b[5;5~", "84E0"},
      {"\x1b[1;6D", "73E0"},
      // Alt
      {"\x1b[1;3H", "9700"},
      {"\x1b[5;3~", "9900"},
      {"\x1b[1;3D", "9B00"},
      {"\x1b\x1b[D", "9B00"},
      {"\x1b[1;3C", "9D00"},
      {"\x1b[1;3F", "9F00"},
      {"\x1b[6;3~", "A100"},
      {"\x1b[2;3~", "A200"},
      {"\x1b[3;3~", "A300"},
      {"\x1b[1;9D", "9B00"},  // Meta counts as Alt
  });
}

TEST(KeyDecoder, KeysATerminalCannotSendHaveTheirStandIns) {
  ExpectKeys({
      {"\x1b[1;5A", "9000"},  // Ctrl-Up: Ctrl + grey plus
      {"\x1bOa", "9000"},
      {"\x1b[1;5B", "8E00"},  // Ctrl-Down: Ctrl + grey minus
      {"\x1b[1;3A", "4E00"},  // Alt-Up: Alt + grey plus
      {"\x1b\x1bOA", "4E00"},
      {"\x1b[1;3B", "4A00"},  // Alt-Down: Alt + grey minus
  });
}

TEST(KeyDecoder, NumberBlockInApplicationMode) {
  ExpectKeys({
      {"\x1bOk", "4E2B"},
      {"\x1bOm", "4A2D"},
      {"\x1bOj", "372A"},
      {"\x1bOo", "E02F"},
      {"\x1bOM", "E00D"},
      {"\x1bOp", "5230"},
      {"\x1bOq", "4F31"},
      {"\x1bOu", "4C35"},
      {"\x1bOw", "4737"},
      {"\x1bOy", "4939"},
      {"\x1bOn", "532E"},
      {"\x1bOE", "4C00"},
      {"\x1b\x1bOk", "4E00"},
      {"\x1b\x1bOm", "4A00"},
      {"\x1bO5k", "9000"},
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  ExpectKeys({
      {"\x1b[200~x", "2D78"},   // bracketed paste mark
      {"\x1b[?1;2cq", "1071"},  // a device report
      {"\x1b[1;5Xy", "1579"},
      {"\x1bO5Zz", "2C7A"},
      {"\x1b[[Zq", "1071"},
      {"\x1b[1 qa", "1E61"},       // intermediate byte
      {"\x1b[1;5", ""},            // cut off by the pause
      {"\x1b[1;5\x03", "2E03"},    // broken off by a control: that one counts
      {"\x1b[1;5\x1bOP", "3B00"},  // broken off by the next sequence
      {"\x1b[1111111111111111111111111111111111111111~a", "1E61"},
  });
}

TEST(KeyDecoder, SequencesSplitAcrossReadsAreJoined) {
  struct Split {
    std::vector<const char*> parts;
    const char* keys;
  };
  const Split cases[] = {
      {{"\x1b", "[1;5D"}, "73E0"},      {{"\x1b[1", ";5", "D"}, "73E0"},
      {{"\x1b", "\x1b", "OP"}, "6800"}, {{"\xC3", "\xA4"}, "0084"},
      {{"\x1b", "x"}, "2D00"},
  };
  for (const Split& c : cases) {
    KeyDecoder decoder;
    std::deque<KeyWord> keys;
    std::string all;
    for (const char* part : c.parts) {
      decoder.FeedBytes(part, keys);
      EXPECT_TRUE(decoder.Pending() || part == c.parts.back()) << Visible(part);
      all += part;
    }
    EXPECT_FALSE(decoder.Pending()) << Visible(all);
    EXPECT_EQ(Hex(keys), c.keys) << Visible(all);
  }
}

// A terminal description that knows one capability, bound to code 600.
TerminfoLookup OneCapability(std::string name, std::string sequence) {
  return [name, sequence](const std::string& asked) -> TerminfoKey {
    if (asked != name) return {};
    return {600, sequence};
  };
}

TEST(KeyDecoder, CursesCodesMeanWhatTheirCapabilityNames) {
  struct Named {
    const char* name;
    const char* sequence;
    const char* keys;
  };
  const Named cases[] = {
      {"kf1", "\x1bOP", "3B00"},
      {"kf11", "\x1b[23~", "8500"},
      {"kf13", "\x1b[1;2P", "5400"},  // F13 to F24: Shift
      {"kf24", "\x1b[24;2~", "8800"},
      {"kf25", "\x1b[1;5P", "5E00"},  // F25 to F36: Ctrl
      {"kf49", "\x1b[1;3P", "6800"},  // F49 to F60: Alt
      {"kf60", "\x1b[24;3~", "8C00"},
      {"kf13", "\x1b[25~", "5600"},  // rxvt and Linux send Shift-F3 so: the bytes decide
      {"kf5", "\x1bOt", "3F00"},     // an SS3 form keeps the capability's meaning
      {"kcuu1", "\x1bOA", "48E0"},
      {"khome", "\x1b[1~", "47E0"},
      {"kich1", "\x1b[2~", "52E0"},
      {"kLFT5", "\x1b[1;5D", "73E0"},
      {"kRIT5", "\x1bOc", "74E0"},
      {"kHOM5", "\x1b[7^", "77E0"},
      {"kUP5", "\x1b[1;5A", "9000"},
      {"kUP3", "\x1b[1;3A", "4E00"},
      {"kDN3", "\x1b[1;3B", "4A00"},
      {"kDC3", "\x1b[3;3~", "A300"},
      {"kLFT", "\x1b[1;2D", "4BE0"},
      {"kri", "\x1b[1;2A", "48E0"},
      {"kcbt", "\x1b\t", "0F00"},
      {"kbs", "\x7f", "0E08"},
      {"kspd", "\x1a", "2C1A"},
      {"kent", "\x1bOM", "E00D"},
      {"ka1", "\x1bOw", "4737"},
      {"kpADD", "\x1bOk", "4E2B"},
      {"kpSUB", "\x1bOm", "4A2D"},
  };
  for (const Named& c : cases) {
    KeyDecoder decoder(BindTerminfoKeys(OneCapability(c.name, c.sequence)));
    std::deque<KeyWord> keys;
    decoder.FeedCode(600, keys);
    EXPECT_EQ(Hex(keys), c.keys) << c.name;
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
  decoder.FeedByte(0x1B, keys);
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(602, keys);
  EXPECT_EQ(Hex(keys), "6800 9B00 4E00 011B 9B00");

  // A code without a binding (a resize) neither gives a key nor breaks a pending ESC.
  keys.clear();
  decoder.FeedByte(0x1B, keys);
  decoder.FeedCode(999, keys);
  EXPECT_TRUE(decoder.Pending());
  decoder.Flush(keys);
  EXPECT_EQ(Hex(keys), "011B");
}

}  // namespace
}  // namespace nimbo::platform
