/*
 * Builds texts of a given width, counting one byte as one character. Count brings widths into
 * 0..255, and a text that does not fit gives up one more character for the cut marker. Centring
 * and PadRight leave the cutting to CutStr, while PadLeft and ViewStr set their own markers. Trim
 * and TrimUnderscore copy what TrimmedView finds.
 */
#include "base/strings.h"

#include <algorithm>

#include "platform/cp437.h"

namespace nimbo::base {
namespace {

std::size_t Count(int n) { return static_cast<std::size_t>(std::clamp(n, 0, 255)); }

std::string_view First(std::string_view s, std::size_t n) { return s.substr(0, n); }

std::string CentreIn(std::string_view text, int width, char fill) {
  const std::string shown = CutStr(text, width);
  std::string out(Count(width), fill);
  // CutStr keeps shown no longer than out, so the difference cannot wrap below zero. An odd fill
  // character goes to the right: "abc" in 6 gets one before it and two after.
  out.replace((out.size() - shown.size()) / 2, shown.size(), shown);
  return out;
}

}  // namespace

std::string IfStr(bool cond, std::string_view a, std::string_view b) {
  return std::string(First(cond ? a : b, 80));
}

std::string CutStr(std::string_view s, int n) {
  const std::size_t length = Count(n);
  if (length >= s.size()) return std::string(s);
  std::string out(s.substr(0, length));
  // The marker replaces the last character kept: "Nimbo" cut to 3 is "Ni→". A cut to 0 stays
  // empty.
  if (!out.empty()) out.back() = kCutRight;
  return out;
}

std::string PadRight(std::string_view s, int width, char fill) {
  s = First(s, 100);
  const std::size_t length = Count(width);
  if (s.size() > length) return CutStr(s, width);
  return std::string(s) + std::string(length - s.size(), fill);
}

std::string PadLeft(std::string_view s, int width, char fill) {
  s = First(s, 100);
  const std::size_t length = Count(width);
  if (s.size() <= length) {
    std::string out(length - s.size(), fill);
    out += s;
    return out;
  }
  // For 0, length - 1 below would wrap round to a huge number.
  if (length == 0) return {};
  return kCutLeft + std::string(s.substr(s.size() - (length - 1)));
}

std::string ViewStr(std::string_view s, int start, int count, char fill) {
  const std::size_t from = static_cast<std::size_t>(std::max(start, 1));
  const std::size_t length = std::min<std::size_t>(Count(count), 80);
  // start counts from 1. Past the end substr would throw, so an empty view is taken and filled
  // below. "ABCDEFGH" from 3 for 4 gives "←DE→", from 5 "←FGH".
  std::string out(from <= s.size() ? s.substr(from - 1, length) : std::string_view());
  if (from > 1 && !out.empty()) out.front() = kCutLeft;
  if (from + length <= s.size()) {
    // Set after the left marker, so in a view one character wide → replaces ←.
    if (!out.empty()) out.back() = kCutRight;
  } else {
    out.resize(length, fill);
  }
  return out;
}

std::string CentreTrim(std::string_view s, int width, char fill) {
  return CentreIn(Trim(s), width, fill);
}

std::string Centre(std::string_view s, int width, char fill) {
  return CentreIn(First(s, 100), width, fill);
}

std::string_view TrimmedView(std::string_view s, char c) {
  const std::size_t first = s.find_first_not_of(c);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(c) - first + 1);
}

std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

std::string TrimRight(std::string_view s) {
  if (s.empty()) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(0, last == std::string_view::npos ? 1 : last + 1));
}

std::string TrimUnderscore(std::string_view s) { return std::string(TrimmedView(s, '_')); }

std::string ReplaceChar(std::string_view s, char from, char to) {
  std::string out(s);
  std::replace(out.begin(), out.end(), from, to);
  return out;
}

// Trim and OverlayStr look for ' ' alone, so these blanks survive trimming and cover the text
// beneath them.
std::string HardSpaces(std::string_view s) { return ReplaceChar(s, ' ', '\xFF'); }

std::string OverlayStr(std::string_view base, std::string_view over) {
  std::string out(base);
  if (out.size() < over.size()) out.resize(over.size(), ' ');
  for (std::size_t i = 0; i < over.size(); ++i) {
    // "A C" over "xyzw" gives "AyCw".
    if (over[i] != ' ') out[i] = over[i];
  }
  return out;
}

std::string CharStr(int n, char c) { return std::string(Count(n), c); }

char UpChar(char c) { return platform::UpperCp437(c); }

std::string UpStr(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), UpChar);
  return out;
}

}  // namespace nimbo::base
