/*
 * Turns key words from a replaceable source into key records and answers to questions. ReadKey
 * polls KeyProc, and SetKeyWord stores the result as a code with its extended flag. Callers then
 * test it with IsEndKey against the set for that kind of key. The hooks are global and shared by
 * all screens.
 */
#include "tui/keyboard.h"

#include "base/messages.h"
#include "platform/waits.h"

namespace nimbo::tui {
namespace {

// Fills the row and column hooks so that they can be called without a null check.
void NoRow(int) {}

}  // namespace

bool (*KeyProc)(platform::KeyWord&) = platform::PollKey;
void (*HelpHook)() = base::NoAction;
void (*KeyHelpHook)(int) = NoRow;
void (*AsciiHook)(int) = NoRow;

KeySet Keys(std::initializer_list<std::uint8_t> codes) {
  KeySet set;
  for (const std::uint8_t code : codes) set.set(code);
  return set;
}

// Empties both end sets as well, so call it before setting them.
void ClearKeys(TKeyRec& rec) { rec = TKeyRec{}; }
void SetNormalEnds(TKeyRec& rec, const KeySet& set) { rec.normal_ends = set; }
void SetExtendedEnds(TKeyRec& rec, const KeySet& set) { rec.extended_ends = set; }
void AddNormalEnds(TKeyRec& rec, const KeySet& set) { rec.normal_ends |= set; }
void AddExtendedEnds(TKeyRec& rec, const KeySet& set) { rec.extended_ends |= set; }
void RemoveNormalEnds(TKeyRec& rec, const KeySet& set) { rec.normal_ends &= ~set; }
void RemoveExtendedEnds(TKeyRec& rec, const KeySet& set) { rec.extended_ends &= ~set; }

// Leaves the end sets alone, so one record serves many reads.
void SetKey(TKeyRec& rec, std::uint8_t code, bool extended) {
  rec.code = code;
  rec.extended = extended;
}

bool IsEndKey(const TKeyRec& rec) {
  return (rec.extended ? rec.extended_ends : rec.normal_ends).test(rec.code);
}

bool IsExtKey(const TKeyRec& rec, std::uint8_t code) { return rec.extended && rec.code == code; }

bool IsNormalKey(const TKeyRec& rec, std::uint8_t code) {
  return !rec.extended && rec.code == code;
}

void SetKeyWord(TKeyRec& rec, platform::KeyWord word) {
  if (platform::IsExtendedKey(word)) {
    SetKey(rec, platform::ScanOf(word), true);
  } else {
    SetKey(rec, platform::CharOf(word), false);
  }
}

void ReadKey(TKeyRec& rec) {
  platform::KeyWord word = 0;
  // KeyProc returns false when no key came in time, so polling goes on until one does.
  while (!KeyProc(word)) {
  }
  SetKeyWord(rec, word);
}

Answer WaitAnswer(const std::function<void()>& after_help) {
  TKeyRec rec;
  for (;;) {
    ReadKey(rec);
    if (IsExtKey(rec, scan::kF1)) {
      HelpHook();
      if (after_help) after_help();
      continue;
    }
    // Scan codes and characters share the same byte range; without this an extended key could pass
    // for a letter.
    if (rec.extended) continue;
    switch (rec.code) {
      case ascii::kReturn:
      case 'J':
      case 'j':
        return Answer::kYes;
      case 'N':
      case 'n':
        return Answer::kNo;
      case ascii::kEsc:
        return Answer::kEsc;
      default:
        break;
    }
  }
}

bool WaitYesNo(const std::function<void()>& after_help) {
  return WaitAnswer(after_help) == Answer::kYes;
}

void StartKeyboard() {
  KeyProc = platform::PollKey;
  KeyHelpHook = NoRow;
  AsciiHook = NoRow;
  HelpHook = base::NoAction;
}

}  // namespace nimbo::tui
