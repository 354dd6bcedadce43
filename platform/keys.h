// The keys of an enhanced PC keyboard by name: their key words, which of them are extended keys,
// and the German name of every key word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend.h"

namespace nimbo::platform {

constexpr std::uint8_t ScanOf(KeyWord word) { return static_cast<std::uint8_t>(word >> 8); }
constexpr std::uint8_t CharOf(KeyWord word) { return static_cast<std::uint8_t>(word & 0xFF); }

// An extended key has the character 0; the keys of the grey cursor block have E0h instead.
constexpr KeyWord ExtendedKey(int scan) { return static_cast<KeyWord>(scan << 8); }
constexpr KeyWord GreyKey(int scan) { return static_cast<KeyWord>(scan << 8 | 0xE0); }

// The shift states of the function keys.
enum class Shift { kNone, kShift, kCtrl, kAlt };

// F1 to F12 in a shift state: F1 to F10 lie together, F11 and F12 apart.
constexpr KeyWord FunctionKey(Shift shift, int n) {
  constexpr int kF1[] = {59, 84, 94, 104};
  constexpr int kF11[] = {133, 135, 137, 139};
  const auto row = static_cast<std::size_t>(shift);
  return ExtendedKey(n <= 10 ? kF1[row] + n - 1 : kF11[row] + n - 11);
}

// Alt with a letter of the three letter rows (upper or lower case), 0 for any other character.
constexpr KeyWord AltLetter(char letter) {
  constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int kFirstScan[] = {16, 30, 44};
  const char up = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  for (std::size_t row = 0; row < 3; ++row) {
    for (int at = 0; up != 0 && kRows[row][at] != 0; ++at) {
      if (kRows[row][at] == up) return ExtendedKey(kFirstScan[row] + at);
    }
  }
  return 0;
}

// Alt with a key of the digit row: Alt-1 to Alt-9, then Alt-0.
constexpr KeyWord AltDigit(int digit) { return ExtendedKey(digit == 0 ? 129 : 119 + digit); }

// Keys with a character, by the US keyboard's scan codes.
inline constexpr KeyWord kEsc = 0x011B, kBackspace = 0x0E08, kTab = 0x0F09, kReturn = 0x1C0D,
                         kSpace = 0x3920, kCtrlC = 0x2E03, kCtrlR = 0x1312, kCtrlV = 0x2F16,
                         kCtrlZ = 0x2C1A, kCtrlBackspace = 0x0E7F;

// Extended keys beside the letters.
inline constexpr KeyWord kShiftTab = ExtendedKey(15), kAltBackspace = ExtendedKey(14),
                         kAltReturn = ExtendedKey(28), kAltTab = ExtendedKey(165),
                         kAltEquals = ExtendedKey(131);
// The key right of the digit row: "ß" on a German keyboard, "-" on a US one.
inline constexpr KeyWord kAltSz = ExtendedKey(130);

// clang-format off
inline constexpr KeyWord
    kAltA = AltLetter('A'), kAltB = AltLetter('B'), kAltC = AltLetter('C'), kAltD = AltLetter('D'),
    kAltE = AltLetter('E'), kAltF = AltLetter('F'), kAltG = AltLetter('G'), kAltH = AltLetter('H'),
    kAltI = AltLetter('I'), kAltJ = AltLetter('J'), kAltK = AltLetter('K'), kAltL = AltLetter('L'),
    kAltM = AltLetter('M'), kAltN = AltLetter('N'), kAltO = AltLetter('O'), kAltP = AltLetter('P'),
    kAltQ = AltLetter('Q'), kAltR = AltLetter('R'), kAltS = AltLetter('S'), kAltT = AltLetter('T'),
    kAltU = AltLetter('U'), kAltV = AltLetter('V'), kAltW = AltLetter('W'), kAltX = AltLetter('X'),
    kAltY = AltLetter('Y'), kAltZ = AltLetter('Z');

inline constexpr KeyWord
    kF1 = FunctionKey(Shift::kNone, 1),   kF2 = FunctionKey(Shift::kNone, 2),
    kF3 = FunctionKey(Shift::kNone, 3),   kF4 = FunctionKey(Shift::kNone, 4),
    kF5 = FunctionKey(Shift::kNone, 5),   kF6 = FunctionKey(Shift::kNone, 6),
    kF7 = FunctionKey(Shift::kNone, 7),   kF8 = FunctionKey(Shift::kNone, 8),
    kF9 = FunctionKey(Shift::kNone, 9),   kF10 = FunctionKey(Shift::kNone, 10),
    kF11 = FunctionKey(Shift::kNone, 11), kF12 = FunctionKey(Shift::kNone, 12),
    kShiftF1 = FunctionKey(Shift::kShift, 1),   kShiftF2 = FunctionKey(Shift::kShift, 2),
    kShiftF3 = FunctionKey(Shift::kShift, 3),   kShiftF4 = FunctionKey(Shift::kShift, 4),
    kShiftF5 = FunctionKey(Shift::kShift, 5),   kShiftF6 = FunctionKey(Shift::kShift, 6),
    kShiftF7 = FunctionKey(Shift::kShift, 7),   kShiftF8 = FunctionKey(Shift::kShift, 8),
    kShiftF9 = FunctionKey(Shift::kShift, 9),   kShiftF10 = FunctionKey(Shift::kShift, 10),
    kShiftF11 = FunctionKey(Shift::kShift, 11), kShiftF12 = FunctionKey(Shift::kShift, 12),
    kCtrlF1 = FunctionKey(Shift::kCtrl, 1),   kCtrlF2 = FunctionKey(Shift::kCtrl, 2),
    kCtrlF3 = FunctionKey(Shift::kCtrl, 3),   kCtrlF4 = FunctionKey(Shift::kCtrl, 4),
    kCtrlF5 = FunctionKey(Shift::kCtrl, 5),   kCtrlF6 = FunctionKey(Shift::kCtrl, 6),
    kCtrlF7 = FunctionKey(Shift::kCtrl, 7),   kCtrlF8 = FunctionKey(Shift::kCtrl, 8),
    kCtrlF9 = FunctionKey(Shift::kCtrl, 9),   kCtrlF10 = FunctionKey(Shift::kCtrl, 10),
    kCtrlF11 = FunctionKey(Shift::kCtrl, 11), kCtrlF12 = FunctionKey(Shift::kCtrl, 12),
    kAltF1 = FunctionKey(Shift::kAlt, 1),   kAltF2 = FunctionKey(Shift::kAlt, 2),
    kAltF3 = FunctionKey(Shift::kAlt, 3),   kAltF4 = FunctionKey(Shift::kAlt, 4),
    kAltF5 = FunctionKey(Shift::kAlt, 5),   kAltF6 = FunctionKey(Shift::kAlt, 6),
    kAltF7 = FunctionKey(Shift::kAlt, 7),   kAltF8 = FunctionKey(Shift::kAlt, 8),
    kAltF9 = FunctionKey(Shift::kAlt, 9),   kAltF10 = FunctionKey(Shift::kAlt, 10),
    kAltF11 = FunctionKey(Shift::kAlt, 11), kAltF12 = FunctionKey(Shift::kAlt, 12);

// The grey cursor block: alone and with Ctrl it carries E0h, with Alt it is an extended key.
inline constexpr KeyWord
    kHome = GreyKey(71),     kUp = GreyKey(72),     kPgUp = GreyKey(73),     kLeft = GreyKey(75),
    kRight = GreyKey(77),    kEnd = GreyKey(79),    kDown = GreyKey(80),     kPgDn = GreyKey(81),
    kIns = GreyKey(82),      kDel = GreyKey(83),
    kCtrlLeft = GreyKey(115), kCtrlRight = GreyKey(116), kCtrlEnd = GreyKey(117),
    kCtrlPgDn = GreyKey(118), kCtrlHome = GreyKey(119),  kCtrlPgUp = GreyKey(132),
    kCtrlUp = GreyKey(141),   kCtrlDown = GreyKey(145),  kCtrlIns = GreyKey(146),
    kCtrlDel = GreyKey(147),
    kAltHome = ExtendedKey(151),  kAltUp = ExtendedKey(152),   kAltPgUp = ExtendedKey(153),
    kAltLeft = ExtendedKey(155),  kAltRight = ExtendedKey(157), kAltEnd = ExtendedKey(159),
    kAltDown = ExtendedKey(160),  kAltPgDn = ExtendedKey(161), kAltIns = ExtendedKey(162),
    kAltDel = ExtendedKey(163);

// The grey plus and minus with Alt and Ctrl.
inline constexpr KeyWord
    kAltGreyMinus = ExtendedKey(74), kAltGreyPlus = ExtendedKey(78),
    kCtrlGreyMinus = ExtendedKey(142), kCtrlGreyPlus = ExtendedKey(144);
// clang-format on

// Whether the program reads the word as an extended key (by its scan code) rather than as a
// character: the character 0, or E0h with a key of the grey cursor block.
bool IsExtendedKey(KeyWord word);

// The German name of the key: "Alt-X", "Strg-Hoch", "F1", "Esc", "a"; an extended key without a
// name is "Taste" and its scan code, a control character without one "Zeichen" and its code.
std::string KeyName(KeyWord word);

}  // namespace nimbo::platform
