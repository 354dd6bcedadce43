// The encodings of a text file: code page 437, the program's own, and UTF-8 as a modern editor
// saves a file, with or without a byte order mark in front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimbo::platform {

enum class TextEncoding : std::uint8_t { kCp437, kUtf8, kUtf8WithMark };

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The most bytes that a line of max characters takes in UTF-8, a byte order mark included.
constexpr std::size_t Utf8LineBytes(std::size_t max) { return 4 * max + kByteOrderMark.size(); }

// Tells a file's encoding from its lines, given one after the other without their line ends and
// cut at limit bytes: UTF-8 when every line is valid UTF-8 and one byte from 80h on is among them,
// else code page 437. A line cut at the limit may end inside a character.
class EncodingProbe {
 public:
  explicit EncodingProbe(std::size_t limit) : limit_(limit) {}
  void Line(std::string_view bytes);
  TextEncoding Result() const;

 private:
  std::size_t limit_;
  bool first_ = true;
  bool valid_ = true;
  bool beyond_ascii_ = false;
  bool mark_ = false;
};

// A line of a UTF-8 file as code page 437, at most max characters.
struct Cp437Line {
  std::string text;
  bool whole = true;  // false when a character has no byte in code page 437; it reads as "?"
};
Cp437Line LineFromUtf8(std::string_view utf8, std::size_t max);

// A line of code page 437 in UTF-8, which LineFromUtf8 gives back byte for byte: ASCII, controls
// included, stands for itself, every byte from 80h on for its character.
std::string LineToUtf8(std::string_view cp437);

}  // namespace nimbo::platform
