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

// Not 0 when one of the eight bytes is no printable ASCII (20h..7Eh), which stands for itself.
std::uint64_t NotPlain(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  const std::uint64_t below_blank = (w - kOnes * 0x20) & ~w & kHigh;
  const std::uint64_t is_delete = ((w ^ (kOnes * 0x7F)) - kOnes) & ~(w ^ (kOnes * 0x7F)) & kHigh;
  return (w & kHigh) | below_blank | is_delete;
}

bool PlainAscii(std::uint64_t w) { return NotPlain(w) == 0; }

// The whole text in one pass without stopping early: most texts are plain. Per word the high
// bits mark bytes from 80h, and below them bytes under 20h (b + 60h stays under 80h) and 7Fh
// (b + 1 reaches 80h); with no high byte no sum carries into the next byte.
bool AllPlainAscii(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  std::uint64_t not_plain = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    not_plain |= w | ~(w + kOnes * 0x60) | (w + kOnes);
  }
  not_plain &= kHigh;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    not_plain |= c < 0x20 || c > 0x7E ? 1 : 0;
  }
  return not_plain == 0;
}

// Not 0 for a byte that is neither printable ASCII nor a line feed.
unsigned char NotPlainText(unsigned char c) {
  return static_cast<unsigned char>(((c < 0x20) & (c != '\n')) | (c > 0x7E));
}

}  // namespace

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  AppendCp437AsUtf8(out, cp437);
  return out;
}

// In runs of a fixed length, which the compiler checks many bytes at a time.
bool IsPlainText(std::string_view cp437) {
  constexpr std::size_t kRun = 512;
  unsigned char not_plain = 0;
  std::size_t i = 0;
  for (; i + kRun <= cp437.size(); i += kRun) {
    const char* run = cp437.data() + i;
    for (std::size_t k = 0; k < kRun; ++k) {
      not_plain |= NotPlainText(static_cast<unsigned char>(run[k]));
    }
  }
  for (; i < cp437.size(); ++i) not_plain |= NotPlainText(static_cast<unsigned char>(cp437[i]));
  return not_plain == 0;
}

void AppendCp437AsUtf8(std::string& out, std::string_view cp437) {
  if (AllPlainAscii(cp437)) {
    out += cp437;
    return;
  }
  static const Utf8Table table;
  std::size_t i = 0;
  while (i < cp437.size()) {
    // A run of printable ASCII goes over as it is, in one piece.
    std::size_t end = i;
    for (std::uint64_t w = 0; end + 8 <= cp437.size(); end += 8) {
      std::memcpy(&w, cp437.data() + end, 8);
      if (!PlainAscii(w)) break;
    }
    while (end < cp437.size() && table.length[static_cast<unsigned char>(cp437[end])] == 1 &&
           table.bytes[static_cast<unsigned char>(cp437[end])][0] == cp437[end]) {
      ++end;
    }
    out.append(cp437.data() + i, end - i);
    if (end == cp437.size()) return;
    const auto b = static_cast<unsigned char>(cp437[end]);
    out.append(table.bytes[b].data(), table.length[b]);
    i = end + 1;
  }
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
