/*
 * Limits and wraps integers and converts them to and from text. Both wrap functions share one
 * 64-bit calculation, so 32-bit bounds cannot overflow it. NumberValue does the parsing for StrInt
 * and StrByte, which turn an invalid text into 0 and keep the low bits of the rest.
 */
#include "base/numbers.h"

#include <charconv>

#include "base/strings.h"

namespace nimbo::base {
namespace {

std::int64_t Wrap(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  const std::int64_t span = hi - lo + 1;
  if (span <= 0) return v;
  // The distance is rounded up to whole spans: in 1..12, 14 is (2 + 11) / 12 = 1 span too high and
  // becomes 2, and 0 becomes 12.
  if (v > hi) v -= (v - hi + span - 1) / span * span;
  if (v < lo) v += (lo - v + span - 1) / span * span;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::int32_t LimitCyclic(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  if (lo <= hi) return LimitL(v, lo, hi);
  if (v <= hi || v >= lo) return v;
  const std::int64_t to_hi = static_cast<std::int64_t>(v) - hi;
  const std::int64_t to_lo = static_cast<std::int64_t>(lo) - v;
  // With lo 350 and hi 10, 100 lies 90 above hi and 250 below lo and becomes 10; 180 is 170 from
  // both and becomes 350.
  return to_hi < to_lo ? hi : lo;
}

std::int32_t WrapL(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>(Wrap(v, lo, hi));
}

std::int16_t WrapI(std::int16_t v, std::int16_t lo, std::int16_t hi) {
  return static_cast<std::int16_t>(Wrap(v, lo, hi));
}

std::string IntStr(std::int32_t n) {
  std::string text;
  AppendInt(text, n);
  return text;
}

void AppendInt(std::string& out, std::int32_t n) {
  // The longest text, -2147483648, has eleven characters.
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

std::string IntStrW(std::int32_t n, int width, char fill) {
  // PadLeft would return an empty text for width 0, so 0 means unpadded here.
  return width == 0 ? IntStr(n) : PadLeft(IntStr(n), width, fill);
}

std::optional<std::int32_t> NumberValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  if (i == s.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    const int digit = hex ? HexDigit(s[i]) : IsDigit(s[i]) ? s[i] - '0' : -1;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    // Tested after each digit, so value cannot overflow however long the text is. The limit is on
    // the magnitude: -2147483648 is invalid too.
    if (value > 0x7FFFFFFF) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int16_t StrInt(std::string_view s) {
  const auto value = NumberValue(s.substr(0, 80));
  // 40000 becomes -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value.value_or(0)));
}

std::uint8_t StrByte(std::string_view s) {
  const auto value = NumberValue(s.substr(0, 80));
  // 300 becomes 44, and -1 becomes 255.
  return static_cast<std::uint8_t>(value.value_or(0));
}

bool StrBool(std::string_view s) {
  const std::string up = UpStr(s.substr(0, 80));
  for (const char* yes : {"TRUE", "WAHR", "EIN", "JA", "J", "1"}) {
    if (up == yes) return true;
  }
  return false;
}

}  // namespace nimbo::base
