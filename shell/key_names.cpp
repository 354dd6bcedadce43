/*
 * Describes a key word in one line: its hexadecimal value, whether the key is extended or normal,
 * and its German name. KeyLine has the word split into that mark and a code, and the mark decides
 * whether the code is looked up as a scan code or as a character. The names are text in codepage
 * 437, so letters beyond ASCII are written as bytes.
 */
#include "shell/key_names.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "tui/keyboard.h"

namespace nimbo::shell {
namespace {

struct Named {
  int scan;
  std::string_view name;
};

// The extended keys by scan code (130 is the key of "ß" on a German keyboard); the Alt letters
// and the function keys come from their rows.
constexpr Named kExtended[] = {
    {15, "Shift-Tab"},
    {71, "Pos1"},
    {72, "Hoch"},
    {73, "Bild hoch"},
    {74, "Alt-Grau -"},
    {75, "Links"},
    {77, "Rechts"},
    {78, "Alt-Grau +"},
    {79, "Ende"},
    {80, "Runter"},
    {81, "Bild runter"},
    {82, "Einfg"},
    {83, "Entf"},
    {115, "Strg-Links"},
    {116, "Strg-Rechts"},
    {117, "Strg-Ende"},
    {118, "Strg-Bild runter"},
    {119, "Strg-Pos1"},
    {130, "Alt-\xE1"},
    {131, "Alt-="},
    {132, "Strg-Bild hoch"},
    {141, "Strg-Hoch"},
    {142, "Strg-Grau -"},
    {144, "Strg-Grau +"},
    {145, "Strg-Runter"},
    {146, "Strg-Einfg"},
    {147, "Strg-Entf"},
    {151, "Alt-Pos1"},
    {152, "Alt-Hoch"},
    {153, "Alt-Bild hoch"},
    {155, "Alt-Links"},
    {157, "Alt-Rechts"},
    {159, "Alt-Ende"},
    {160, "Alt-Runter"},
    {161, "Alt-Bild runter"},
    {162, "Alt-Einfg"},
    {163, "Alt-Entf"},
};

constexpr std::string_view kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// The scan code of the first letter in each row; the others follow one by one. Scan code 18 is 18
// - 16 = 2 places into the first row and gives "Alt-E".
constexpr int kLetterRowStart[] = {16, 30, 44};

// F1–F10 of each shift state start at these scan codes; F11 and F12 lie apart.
struct FunctionRow {
  std::string_view prefix;
  int f1;
  int f11;
};
constexpr FunctionRow kFunctionRows[] = {
    {"", 59, 133}, {"Shift-", 84, 135}, {"Strg-", 94, 137}, {"Alt-", 104, 139}};

// The table and the ranges below share no scan code, so each code has one name; an entry added to
// the table would win over a range.
std::string ExtendedName(int scan) {
  for (const Named& n : kExtended) {
    if (n.scan == scan) return std::string(n.name);
  }
  for (int row = 0; row < 3; ++row) {
    const int index = scan - kLetterRowStart[row];
    if (index >= 0 && index < static_cast<int>(kLetterRows[row].size())) {
      return "Alt-" + std::string(1, kLetterRows[row][index]);
    }
  }
  // The digit keys run 1 to 9 and then 0: 120 gives 1, and 129 gives 10 % 10 = 0, "Alt-0".
  if (scan >= 120 && scan <= 129) return "Alt-" + std::to_string((scan - 119) % 10);
  for (const FunctionRow& f : kFunctionRows) {
    if (scan >= f.f1 && scan < f.f1 + 10)
      return std::string(f.prefix) + "F" + std::to_string(scan - f.f1 + 1);
    // F11 and F12 are neighbours: 138 lies in the "Strg-" row and gives 138 - 137 + 11 = 12,
    // "Strg-F12".
    if (scan == f.f11 || scan == f.f11 + 1)
      return std::string(f.prefix) + "F" + std::to_string(scan - f.f11 + 11);
  }
  return "Taste " + std::to_string(scan);
}

// The keys with a name of their own come first, because 8, 9 and 13 also lie in the range of the
// Strg letters, where 8 would become "Strg-H".
std::string NormalName(int code) {
  switch (code) {
    case 8:
      // The literal is split because the "c" after \x81 would otherwise be read as a further hex
      // digit.
      return "R\x81"
             "ckschritt";
    case 9:
      return "Tab";
    case 13:
      return "Return";
    case 27:
      return "Esc";
    case 32:
      return "Leertaste";
    default:
      break;
  }
  // 1 to 26 stand for A to Z: 3 gives 'A' + 2, "Strg-C".
  if (code >= 1 && code <= 26) return "Strg-" + std::string(1, static_cast<char>('A' + code - 1));
  // Control characters left over, such as 0 or 28, are given by number, as they have no visible
  // form.
  if (code < 32 || code == 127) return "Zeichen " + std::to_string(code);
  return std::string(1, static_cast<char>(code));
}

}  // namespace

std::string KeyLine(platform::KeyWord word) {
  tui::TKeyRec rec;
  tui::SetKeyWord(rec, word);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%04X", word);
  if (rec.extended) return std::string(hex) + " erweitert " + ExtendedName(rec.code);
  return std::string(hex) + " normal " + NormalName(rec.code);
}

}  // namespace nimbo::shell
