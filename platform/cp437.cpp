#include "platform/cp437.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace nimbo::platform {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// The UTF-8 bytes of every byte as standard output shows it, made once: a batch command writes
// megabytes through it.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<unsigned char, 256> length{};
  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      const bool control = b == '\a' || b == '\t' || b == '\n' || b == '\f' || b == '\r';
      std::string utf8;
      AppendUtf8(utf8, control ? char32_t(b) : b == 0 ? U' ' : kCp437Unicode[b]);
      std::copy(utf8.begin(), utf8.end(), bytes[b].begin());
      length[b] = static_cast<unsigned char>(utf8.size());
    }
  }
};

}  // namespace

namespace {

// True when all eight bytes are printable ASCII (20h..7Eh) and so stand for themselves.
bool PlainAscii(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  const std::uint64_t below_blank = (w - kOnes * 0x20) & ~w & kHigh;
  const std::uint64_t is_delete = ((w ^ (kOnes * 0x7F)) - kOnes) & ~(w ^ (kOnes * 0x7F)) & kHigh;
  return ((w & kHigh) | below_blank | is_delete) == 0;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) {
  static const Utf8Table table;
  std::string out(cp437.size() * 3, '\0');
  char* next = out.data();
  std::size_t i = 0;
  while (i < cp437.size()) {
    std::uint64_t w = 0;
    if (i + 8 <= cp437.size()) std::memcpy(&w, cp437.data() + i, 8);
    if (i + 8 <= cp437.size() && PlainAscii(w)) {
      std::memcpy(next, &w, 8);
      next += 8;
      i += 8;
      continue;
    }
    const auto b = static_cast<unsigned char>(cp437[i++]);
    for (int k = 0; k < table.length[b]; ++k) *next++ = table.bytes[b][k];
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
  return out;
}

std::string Cp437GlyphsToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b == 0 || b == 0xFF ? U' ' : kCp437Unicode[b]);
  }
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = DecodeUtf8(utf8, pos);
    if (!c) return std::nullopt;
    const auto b = Cp437FromUnicode(*c);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

std::string Utf8ToCp437Lossy(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto c = DecodeUtf8(utf8, pos);
    if (!c) {
      ++pos;
      out += '?';
      continue;
    }
    const auto b = Cp437FromUnicode(*c);
    out += b ? static_cast<char>(*b) : '?';
  }
  return out;
}

}  // namespace nimbo::platform
