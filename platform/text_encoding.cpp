#include "platform/text_encoding.h"

#include <optional>

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

// The byte of a character in the one-to-one mapping of LineToUtf8: the glyphs that the screen
// shows for the controls would come back as controls, so they count as characters without one.
std::optional<char> ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  for (int b = 0x80; b < 0x100; ++b) {
    if (kCp437Unicode[b] == c) return static_cast<char>(b);
  }
  return std::nullopt;
}

}  // namespace

void EncodingProbe::Line(std::string_view bytes) {
  if (first_ && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) mark_ = true;
  first_ = false;
  std::size_t pos = 0;
  while (valid_ && pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) >= 0x80) beyond_ascii_ = true;
    if (DecodeUtf8(bytes, pos)) continue;
    // A line cut at the limit may have lost the end of its last character.
    valid_ = bytes.size() == limit_ && bytes.size() - pos < 4;
    return;
  }
}

TextEncoding EncodingProbe::Result() const {
  if (!valid_ || !beyond_ascii_) return TextEncoding::kCp437;
  return mark_ ? TextEncoding::kUtf8WithMark : TextEncoding::kUtf8;
}

Cp437Line LineFromUtf8(std::string_view utf8, std::size_t max) {
  Cp437Line line;
  std::size_t pos = 0;
  while (pos < utf8.size() && line.text.size() < max) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, pos);
    const std::optional<char> byte = c ? ByteOf(*c) : std::nullopt;
    if (!c) ++pos;
    if (!byte) line.whole = false;
    line.text += byte.value_or('?');
  }
  return line;
}

std::string LineToUtf8(std::string_view cp437) {
  std::string out;
  for (const char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t(b) : kCp437Unicode[b]);
  }
  return out;
}

}  // namespace nimbo::platform
