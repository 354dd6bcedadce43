/*
 * Sorts a key word into extended key or character and builds its German name from one half of it:
 * the scan code for an extended key, the character byte for the rest. IsExtendedKey makes that
 * choice and KeyName follows it. The names are code-page-437 bytes, so \x81 is "ü" and \xE1 is
 * "ß".
 */
#include "platform/keys.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace nimbo::platform {
namespace {

// The keys that come with E0h; Ctrl-Up belongs to them, or it would type "α".
constexpr KeyWord kGreyBlock[] = {kHome,     kUp,        kPgUp,     kLeft,     kRight,
                                  kEnd,      kDown,      kPgDn,     kIns,      kDel,
                                  kCtrlLeft, kCtrlRight, kCtrlEnd,  kCtrlPgDn, kCtrlHome,
                                  kCtrlPgUp, kCtrlUp,    kCtrlDown, kCtrlIns,  kCtrlDel};

struct Named {
  KeyWord key;
  std::string_view name;
};

// The extended keys by name; the Alt letters, the Alt digits and the function keys come from
// their rows.
constexpr Named kExtendedNames[] = {
    {kShiftTab, "Shift-Tab"},
    {kHome, "Pos1"},
    {kUp, "Hoch"},
    {kPgUp, "Bild hoch"},
    {kAltGreyMinus, "Alt-Grau -"},
    {kLeft, "Links"},
    {kRight, "Rechts"},
    {kAltGreyPlus, "Alt-Grau +"},
    {kEnd, "Ende"},
    {kDown, "Runter"},
    {kPgDn, "Bild runter"},
    {kIns, "Einfg"},
    {kDel, "Entf"},
    {kCtrlLeft, "Strg-Links"},
    {kCtrlRight, "Strg-Rechts"},
    {kCtrlEnd, "Strg-Ende"},
    {kCtrlPgDn, "Strg-Bild runter"},
    {kCtrlHome, "Strg-Pos1"},
    {kAltSz, "Alt-\xE1"},
    {kAltEquals, "Alt-="},
    {kCtrlPgUp, "Strg-Bild hoch"},
    {kCtrlUp, "Strg-Hoch"},
    {kCtrlGreyMinus, "Strg-Grau -"},
    {kCtrlGreyPlus, "Strg-Grau +"},
    {kCtrlDown, "Strg-Runter"},
    {kCtrlIns, "Strg-Einfg"},
    {kCtrlDel, "Strg-Entf"},
    {kAltHome, "Alt-Pos1"},
    {kAltUp, "Alt-Hoch"},
    {kAltPgUp, "Alt-Bild hoch"},
    {kAltLeft, "Alt-Links"},
    {kAltRight, "Alt-Rechts"},
    {kAltEnd, "Alt-Ende"},
    {kAltDown, "Alt-Runter"},
    {kAltPgDn, "Alt-Bild runter"},
    {kAltIns, "Alt-Einfg"},
    {kAltDel, "Alt-Entf"},
};

// Indexed by the value of Shift, so the order must follow that enum.
constexpr std::string_view kShiftPrefixes[] = {"", "Shift-", "Strg-", "Alt-"};

// Compares scan codes alone, so the low byte (0 or E0h) plays no part. The first match wins. Scan
// 84 is in neither the table nor the letter and digit rows and matches F1 in the Shift row:
// "Shift-F1"; scan 14 matches nothing and gives "Taste 14".
std::string ExtendedName(std::uint8_t scan) {
  for (const Named& n : kExtendedNames) {
    if (ScanOf(n.key) == scan) return std::string(n.name);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (ScanOf(AltLetter(letter)) == scan) return "Alt-" + std::string(1, letter);
  }
  for (int digit = 0; digit <= 9; ++digit) {
    if (ScanOf(AltDigit(digit)) == scan) return "Alt-" + std::to_string(digit);
  }
  for (std::size_t shift = 0; shift < std::size(kShiftPrefixes); ++shift) {
    for (int n = 1; n <= 12; ++n) {
      if (ScanOf(FunctionKey(static_cast<Shift>(shift), n)) == scan)
        return std::string(kShiftPrefixes[shift]) + "F" + std::to_string(n);
    }
  }
  return "Taste " + std::to_string(scan);
}

std::string CharacterName(std::uint8_t code) {
  switch (code) {
    case CharOf(kBackspace):
      // Split because "c" is a hex digit: unbroken, the escape would run on into it.
      return "R\x81"
             "ckschritt";
    case CharOf(kTab):
      return "Tab";
    case CharOf(kReturn):
      return "Return";
    case CharOf(kEsc):
      return "Esc";
    case CharOf(kSpace):
      return "Leertaste";
    default:
      break;
  }
  // Backspace (8), Tab (9) and Return (13) lie in this range too, so the switch must come first.
  // Code 3 gives 'A' + 2: "Strg-C".
  if (code >= 1 && code <= 26) return "Strg-" + std::string(1, static_cast<char>('A' + code - 1));
  if (code < 32 || code == 127) return "Zeichen " + std::to_string(code);
  return std::string(1, static_cast<char>(code));
}

}  // namespace

bool IsExtendedKey(KeyWord word) {
  if (CharOf(word) == 0) return true;
  if (CharOf(word) != 0xE0) return false;
  // E0h is also the character "α", so the whole word must match: 48E0h is the up key, 00E0h a
  // plain "α".
  return std::any_of(std::begin(kGreyBlock), std::end(kGreyBlock),
                     [word](KeyWord grey) { return grey == word; });
}

std::string KeyName(KeyWord word) {
  return IsExtendedKey(word) ? ExtendedName(ScanOf(word)) : CharacterName(CharOf(word));
}

}  // namespace nimbo::platform
