// Filling, centring, cutting and trimming of code-page-437 texts, with visible cut markers.
#pragma once

#include <string>
#include <string_view>

namespace nimbo::base {

// The cut markers: a text cut at its right end ends in →, one cut at its left starts with ←.
inline constexpr char kCutRight = 26;
inline constexpr char kCutLeft = 27;

// Widths and counts are 0..255; values outside are taken as the nearer end.

// a when cond, else b; both cut to 80 characters first.
std::string IfStr(bool cond, std::string_view a, std::string_view b);

// The first n characters, the last of them →, when s is longer than n.
std::string CutStr(std::string_view s, int n);

// s (first 100 characters) filled to width on the right; a longer text cut with →.
std::string PadRight(std::string_view s, int width, char fill);
// s (first 100 characters) filled to width on the left; a longer text keeps its end after ←.
std::string PadLeft(std::string_view s, int width, char fill);

// count (at most 80) characters of s from position start: ← first when text lies before them,
// → last when text follows them, else filled to count. All of s counts, so that a long line
// scrolled sideways is shown to its end.
std::string ViewStr(std::string_view s, int start, int count, char fill);

// s without surrounding blanks, centred in width characters of fill; a longer text is cut
// with → in the last column.
std::string CentreTrim(std::string_view s, int width, char fill);
// The same for s (first 100 characters) as it is, blanks included.
std::string Centre(std::string_view s, int width, char fill);

std::string Trim(std::string_view s);
// The part of s without the characters c around it, in s's own place.
std::string_view TrimmedView(std::string_view s, char c = ' ');
// Trailing blanks removed; a text of blanks keeps one.
std::string TrimRight(std::string_view s);
std::string TrimUnderscore(std::string_view s);

std::string ReplaceChar(std::string_view s, char from, char to);
// Every blank as the non-breaking blank 255.
std::string HardSpaces(std::string_view s);
// base, filled with blanks to the length of over, with every non-blank character of over on top.
std::string OverlayStr(std::string_view base, std::string_view over);
std::string CharStr(int n, char c);

// Upper case: a–z and ä, ö, ü; ß and every other character unchanged.
char UpChar(char c);
std::string UpStr(std::string_view s);

}  // namespace nimbo::base
