// Terminal input of any bytes gives only key words of the key table, leaves nothing pending once
// the escape delay has passed, and gives the same keys however its bytes are split between two
// reads that come within the delay.
#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_set>

#include "platform/key_decoder.h"

namespace {

using namespace nimbo::platform;

// Every key word a key of the PC keyboard has: the keys that come as sequences with each
// combination of modifiers, each ASCII byte alone and with Alt, and the characters of code
// page 437 beyond ASCII, which have no scan code.
const std::unordered_set<KeyWord>& KeyTable() {
  static const std::unordered_set<KeyWord> table = [] {
    std::unordered_set<KeyWord> words;
    for (std::size_t key = 0; key < kTermKeyCount; ++key) {
      for (std::uint8_t mods = 0; mods <= (kShiftMod | kAltMod | kCtrlMod); ++mods) {
        words.insert(KeyWordOf({static_cast<TermKey>(key), mods}));
      }
    }
    for (unsigned char byte = 0; byte < 0x80; ++byte) {
      words.insert(KeyWordOfByte(byte));
      words.insert(AltKeyWordOfByte(byte));
    }
    for (KeyWord character = 0x7F; character <= 0xFF; ++character) words.insert(character);
    words.erase(0);
    return words;
  }();
  return table;
}

// The keys of two reads and the pause after them.
std::deque<KeyWord> Keys(std::string_view first, std::string_view second) {
  KeyDecoder decoder;
  std::deque<KeyWord> keys;
  decoder.FeedBytes(first, keys);
  decoder.FeedBytes(second, keys);
  decoder.Flush(keys);
  if (decoder.Pending()) __builtin_trap();
  // Nothing of the input is left behind: a key typed next is that key alone.
  std::deque<KeyWord> next;
  decoder.FeedByte('a', next);
  if (next != std::deque<KeyWord>{KeyWordOfByte('a')} || decoder.Pending()) __builtin_trap();
  return keys;
}

}  // namespace

// The first two bytes choose where the rest is split.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t split = (data[0] | data[1] << 8) % (input.size() + 1);
  const std::deque<KeyWord> whole = Keys(input, {});
  // No byte gives more than one key.
  if (whole.size() > input.size()) __builtin_trap();
  for (const KeyWord key : whole) {
    if (KeyTable().count(key) == 0) __builtin_trap();
  }
  if (Keys(input.substr(0, split), input.substr(split)) != whole) __builtin_trap();
  return 0;
}
