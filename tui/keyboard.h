// Keys as the program sees them: a code with a flag for extended keys, the key record with its
// two sets of end keys, the key source and the hooks of help.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>

#include "platform/backend.h"

namespace nimbo::tui {

// Scan codes of the extended keys the toolkit reads.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kHome = 71, kUp = 72, kPgUp = 73, kAltGreyMinus = 74,
                              kLeft = 75, kRight = 77, kAltGreyPlus = 78, kEnd = 79, kDown = 80,
                              kPgDn = 81, kIns = 82, kDel = 83, kShiftF1 = 84, kCtrlF1 = 94,
                              kCtrlLeft = 115, kCtrlRight = 116, kCtrlGreyMinus = 142,
                              kCtrlGreyPlus = 144;
}  // namespace scan

// Codes of the normal keys with a meaning of their own.
namespace ascii {
inline constexpr std::uint8_t kCtrlC = 3, kBackspace = 8, kTab = 9, kReturn = 13, kCtrlR = 18,
                              kCtrlV = 22, kEsc = 27;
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
