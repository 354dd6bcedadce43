// Code page 437: the byte set of every program text, and its way to and from Unicode.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nimbo::platform {

// The Unicode character of every code-page-437 byte; 1–31 and 127 as their screen glyphs,
// 0 and 255 as blanks of their own (NUL and the non-breaking blank).
inline constexpr std::array<char32_t, 256> kCp437Unicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The byte for a Unicode character, or nothing when code page 437 has none. ASCII (controls
// included) is itself; the glyphs of 1–31 and 127 also give their bytes, so that "→" is the
// cut marker 26. A few look-alikes that keyboards send (β, μ) give the letter of the table.
constexpr std::optional<unsigned char> Cp437FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c == 0x03B2) return 0xE1;  // β is drawn as ß
  if (c == 0x03BC) return 0xE6;  // μ is drawn as µ
  for (int b = 1; b < 256; ++b) {
    if (kCp437Unicode[b] == c) return static_cast<unsigned char>(b);
  }
  return std::nullopt;
}

// Decodes one UTF-8 sequence at text[pos]; gives the character and advances pos, or nothing
// (pos unchanged) for a sequence that is cut, overlong, a surrogate or beyond U+10FFFF.
constexpr std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = lead < 0x80                   ? 1
               : lead >= 0xC2 && lead < 0xE0 ? 2
               : lead >= 0xE0 && lead < 0xF0 ? 3
               : lead >= 0xF0 && lead < 0xF5 ? 4
                                             : 0;
  if (length == 0 || pos + length > text.size()) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  pos += length;
  return c;
}

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

// Code page 437 to UTF-8 for standard output: bell, tab, line end, form feed and carriage
// return stay controls; every other byte becomes its character, so that the cut markers show
// as arrows and no byte of a text can start an escape sequence of the terminal.
std::string Cp437ToUtf8(std::string_view cp437);
// The same, appended to out.
void AppendCp437AsUtf8(std::string& out, std::string_view cp437);
// True for a text of printable ASCII and line ends, which is its own UTF-8.
bool IsPlainText(std::string_view cp437);

// Code page 437 to UTF-8 as the screen shows it: every byte as its glyph, 0 and 255 as blanks.
std::string Cp437GlyphsToUtf8(std::string_view cp437);

// UTF-8 to code page 437; nothing when the text is no valid UTF-8 or holds a character that
// code page 437 lacks.
[[nodiscard]] std::optional<std::string> Utf8ToCp437(std::string_view utf8);

// UTF-8 to code page 437 for outside texts that must not be refused (command-line words,
// environment values): what cannot be taken becomes "?".
std::string Utf8ToCp437Lossy(std::string_view utf8);

namespace literal {

template <std::size_t N>
struct Utf8Source {
  char bytes[N]{};
  constexpr Utf8Source(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

template <std::size_t N>
struct Converted {
  std::array<char, N> bytes{};
  std::size_t size = 0;
};

// Not constexpr on purpose: reaching it in a literal stops the compiler there.
void CharacterOutsideCodePage437();

template <std::size_t N>
consteval Converted<N> Convert(const Utf8Source<N>& source) {
  const std::string_view text(source.bytes, N - 1);
  Converted<N> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto c = DecodeUtf8(text, pos);
    if (!c) CharacterOutsideCodePage437();
    const auto b = Cp437FromUnicode(*c);
    if (!b) CharacterOutsideCodePage437();
    out.bytes[out.size++] = static_cast<char>(*b);
  }
  return out;
}

template <Utf8Source S>
struct Storage {
  static constexpr Converted<sizeof(S.bytes)> kText = Convert(S);
};

}  // namespace literal

}  // namespace nimbo::platform

namespace nimbo {

// "Wüste"_cp: a UTF-8 source literal as code-page-437 text, converted by the compiler.
template <platform::literal::Utf8Source S>
const std::string& operator""_cp() {
  static const std::string text(platform::literal::Storage<S>::kText.bytes.data(),
                                platform::literal::Storage<S>::kText.size);
  return text;
}

// The same as a constant view, for tables.
template <platform::literal::Utf8Source S>
constexpr std::string_view operator""_cpv() {
  return {platform::literal::Storage<S>::kText.bytes.data(),
          platform::literal::Storage<S>::kText.size};
}

}  // namespace nimbo

namespace nimbo::platform {

// Upper case as DOS folds file names and the program its texts: a–z and ä, ö, ü; ß and every
// other byte stay as they are.
constexpr char UpperCp437(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 0x84:
      return static_cast<char>(0x8E);  // ä
    case 0x94:
      return static_cast<char>(0x99);  // ö
    case 0x81:
      return static_cast<char>(0x9A);  // ü
    default:
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
}

}  // namespace nimbo::platform
