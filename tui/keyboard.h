// Keys as the program sees them: a code with a flag for extended keys, the key record with its
// two sets of end keys, the key source and the hooks of help.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>

#include "platform/backend.h"
#include "platform/keys.h"

namespace nimbo::tui {

// Scan codes of the extended keys the program reads.
namespace scan {
using platform::ScanOf;
inline constexpr std::uint8_t kF1 = ScanOf(platform::kF1), kF8 = ScanOf(platform::kF8),
                              kShiftF1 = ScanOf(platform::kShiftF1),
                              kCtrlF1 = ScanOf(platform::kCtrlF1), kHome = ScanOf(platform::kHome),
                              kUp = ScanOf(platform::kUp), kPgUp = ScanOf(platform::kPgUp),
                              kLeft = ScanOf(platform::kLeft), kRight = ScanOf(platform::kRight),
                              kEnd = ScanOf(platform::kEnd), kDown = ScanOf(platform::kDown),
                              kPgDn = ScanOf(platform::kPgDn), kIns = ScanOf(platform::kIns),
                              kDel = ScanOf(platform::kDel),
                              kCtrlLeft = ScanOf(platform::kCtrlLeft),
                              kCtrlRight = ScanOf(platform::kCtrlRight),
                              kAltGreyMinus = ScanOf(platform::kAltGreyMinus),
                              kAltGreyPlus = ScanOf(platform::kAltGreyPlus),
                              kCtrlGreyMinus = ScanOf(platform::kCtrlGreyMinus),
                              kCtrlGreyPlus = ScanOf(platform::kCtrlGreyPlus),
                              kShiftTab = ScanOf(platform::kShiftTab),
                              kAltD = ScanOf(platform::kAltD), kAltE = ScanOf(platform::kAltE),
                              kAltS = ScanOf(platform::kAltS), kAltV = ScanOf(platform::kAltV),
                              kAltX = ScanOf(platform::kAltX);
}  // namespace scan

// Codes of the normal keys with a meaning of their own.
namespace ascii {
using platform::CharOf;
inline constexpr std::uint8_t kCtrlC = CharOf(platform::kCtrlC),
                              kBackspace = CharOf(platform::kBackspace),
                              kTab = CharOf(platform::kTab), kReturn = CharOf(platform::kReturn),
                              kCtrlR = CharOf(platform::kCtrlR), kCtrlV = CharOf(platform::kCtrlV),
                              kEsc = CharOf(platform::kEsc);
}  // namespace ascii

using KeySet = std::bitset<256>;

KeySet Keys(std::initializer_list<std::uint8_t> codes);

struct TKeyRec {
  std::uint8_t code = 0;
  bool extended = false;
  KeySet normal_ends;
  KeySet extended_ends;
};

void ClearKeys(TKeyRec& rec);
void SetNormalEnds(TKeyRec& rec, const KeySet& set);
void SetExtendedEnds(TKeyRec& rec, const KeySet& set);
void AddNormalEnds(TKeyRec& rec, const KeySet& set);
void AddExtendedEnds(TKeyRec& rec, const KeySet& set);
void RemoveNormalEnds(TKeyRec& rec, const KeySet& set);
void RemoveExtendedEnds(TKeyRec& rec, const KeySet& set);
void SetKey(TKeyRec& rec, std::uint8_t code, bool extended);
bool IsEndKey(const TKeyRec& rec);
bool IsExtKey(const TKeyRec& rec, std::uint8_t code);
bool IsNormalKey(const TKeyRec& rec, std::uint8_t code);

// The key source: true and a key word when a key came, false when none came for a while.
extern bool (*KeyProc)(platform::KeyWord& key);

// F1, Shift-F1 (with the editor's row) and Ctrl-F1 (with its column).
extern void (*HelpHook)();
extern void (*KeyHelpHook)(int row);
extern void (*AsciiHook)(int column);

// Stores a key word as the record's last key: character 0 makes an extended key of the scan
// code, and so does the grey cursor block (character E0h); else the character is the key.
void SetKeyWord(TKeyRec& rec, platform::KeyWord word);

// Waits for a key and stores it as the record's last key.
void ReadKey(TKeyRec& rec);

// The answers to a question of "[J/N]" where Esc is an answer of its own.
enum class Answer { kYes, kNo, kEsc };

// Return, "J" and "j" give yes; "N" and "n" no; Esc Esc; F1 calls the help and waiting goes on,
// after after_help has put back what the help window may have covered.
Answer WaitAnswer(const std::function<void()>& after_help = {});
// The same with Esc as no.
bool WaitYesNo(const std::function<void()>& after_help = {});

// The keyboard's start: the standard key source and hooks that do nothing.
void StartKeyboard();

}  // namespace nimbo::tui
