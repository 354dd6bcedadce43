// Limits, wrap-around and number texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nimbo::base {

constexpr std::int32_t MaxL(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
constexpr std::int32_t MinL(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
constexpr std::int16_t MaxI(std::int16_t a, std::int16_t b) { return a > b ? a : b; }
constexpr std::int16_t MinI(std::int16_t a, std::int16_t b) { return a < b ? a : b; }

// v limited to lo..hi; lo when lo > hi.
constexpr std::int32_t LimitL(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return MaxL(lo, MinL(v, hi));
}
constexpr std::int16_t LimitI(std::int16_t v, std::int16_t lo, std::int16_t hi) {
  return MaxI(lo, MinI(v, hi));
}

// v raised to lo, then lowered to hi; hi when lo > hi.
constexpr std::int16_t Clamp(std::int16_t v, std::int16_t lo, std::int16_t hi) {
  if (v < lo) v = lo;
  return v > hi ? hi : v;
}

// A range that may run over its end: lo > hi allows the values up to hi and from lo on, and a
// value in the gap goes to the nearer end (to lo when both are as near).
std::int32_t LimitCyclic(std::int32_t v, std::int32_t lo, std::int32_t hi);

// v moved into lo..hi by whole spans of hi − lo + 1; unchanged when the span is empty.
std::int32_t WrapL(std::int32_t v, std::int32_t lo, std::int32_t hi);
std::int16_t WrapI(std::int16_t v, std::int16_t lo, std::int16_t hi);

std::string IntStr(std::int32_t n);
// IntStr appended to a text: for lines built in bulk.
void AppendInt(std::string& out, std::int32_t n);
// IntStr padded on the left to width with fill; a longer number is cut with "←" at the left.
std::string IntStrW(std::int32_t n, int width, char fill);

// The value of a number text: blanks, an optional sign, decimal digits or "$" and hexadecimal
// digits, nothing after them; a value beyond 31 bits makes the text invalid.
[[nodiscard]] std::optional<std::int32_t> NumberValue(std::string_view s);

// The number of a text (cut to 80) in its low 16 or 8 bits; 0 for an invalid text.
std::int16_t StrInt(std::string_view s);
std::uint8_t StrByte(std::string_view s);

// True for "TRUE", "WAHR", "EIN", "JA", "J" and "1" in any letter case.
bool StrBool(std::string_view s);

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace nimbo::base
