#include "tests/monkey/monkey_keys.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "shell/key_tester.h"
#include "tests/support/screen.h"

namespace nimbo::testing {
namespace {

using namespace platform;

struct Weighted {
  KeyWord key;
  int weight;
};

// Every key of the key table, with weights that keep the monkey mostly in menus, dialogs and
// input lines: Esc and Alt-X leave them, so they come seldom.
std::vector<Weighted> KeyTable() {
  std::vector<Weighted> table;
  const auto add = [&](KeyWord key, int weight) { table.push_back({key, weight}); };
  for (char c = 'a'; c <= 'z'; ++c) add(Char(static_cast<unsigned char>(c)), 6);
  for (char c = 'A'; c <= 'Z'; ++c) add(Char(static_cast<unsigned char>(c)), 2);
  for (char c = '0'; c <= '9'; ++c) add(Char(static_cast<unsigned char>(c)), 10);
  for (const char c : {'+', '-', '*', '/', '.', ':', ' '})
    add(Char(static_cast<unsigned char>(c)), 8);
  // ä, ö, ü and ß in code page 437.
  for (const unsigned char c : {0x84, 0x94, 0x81, 0xE1}) add(Char(c), 1);
  add(kReturn, 40);
  add(kTab, 14);
  add(kBackspace, 8);
  for (const KeyWord key : {kCtrlC, kCtrlR, kCtrlV}) add(key, 3);
  add(kEsc, 6);
  add(kAltX, 2);
  // Shift-Tab, the cursor block, F1 with its shifts, F8, the Ctrl and Alt keys of the date
  // fields and the input line.
  for (const KeyWord key : {kShiftTab, kUp, kDown, kLeft, kRight}) add(key, 12);
  for (const KeyWord key : {kPgUp, kPgDn, kHome, kEnd, kIns, kDel, kF8}) add(key, 5);
  for (const KeyWord key : {kF1, kShiftF1, kCtrlF1}) add(key, 2);
  for (const KeyWord key : {kCtrlLeft, kCtrlRight, kCtrlUp, kCtrlDown, kAltUp, kAltDown,
                            kAltGreyMinus, kAltGreyPlus, kCtrlGreyMinus, kCtrlGreyPlus}) {
    add(key, 2);
  }
  // Alt-D, Alt-E, Alt-S, Alt-V, Alt-K and the other Alt letters in the keyboard's order (Alt-X
  // above).
  for (const KeyWord key : {kAltD, kAltE, kAltS, kAltV, kAltK}) add(key, 8);
  for (const char letter : std::string_view("QWERTYUIOPASDFGHJKLZXCVBNM")) {
    if (letter != 'X') add(AltLetter(letter), 1);
  }
  return table;
}

const std::vector<Weighted>& Table() {
  static const std::vector<Weighted> table = KeyTable();
  return table;
}

int TotalWeight() {
  static const int total = [] {
    int sum = 0;
    for (const Weighted& w : Table()) sum += w.weight;
    return sum;
  }();
  return total;
}

}  // namespace

MonkeyKeys::MonkeyKeys(std::uint64_t seed) : seed_(seed), random_(seed) {}

KeyWord MonkeyKeys::Keep(KeyWord key) {
  const std::lock_guard lock(mutex_);
  ++count_;
  last_.push_back(key);
  if (last_.size() > kKeptKeys) last_.pop_front();
  return key;
}

// The draw takes the generator's words as they are, so that a seed gives the same keys with
// every standard library.
KeyWord MonkeyKeys::Next() {
  int pick = static_cast<int>(random_() % static_cast<std::uint64_t>(TotalWeight()));
  for (const Weighted& w : Table()) {
    if (pick < w.weight) return Keep(w.key);
    pick -= w.weight;
  }
  return Keep(kEsc);
}

// Mostly Esc, at times Alt-X, and now and then yes to a question such as whether a changed
// calendar is to be left unsaved.
KeyWord MonkeyKeys::NextHome() {
  static constexpr KeyWord kWayOut[] = {kEsc, kEsc, kEsc, kEsc, kAltX, kAltX, kReturn, Char('j')};
  return Keep(kWayOut[random_() % std::size(kWayOut)]);
}

KeyWord MonkeyKeys::TypedAhead() { return random_() % 24 == 0 ? Next() : 0; }

std::uint64_t MonkeyKeys::Count() const {
  const std::lock_guard lock(mutex_);
  return count_;
}

std::string MonkeyKeys::Report() const {
  const std::lock_guard lock(mutex_);
  std::string text = "monkey seed " + std::to_string(seed_) + " (NIMBO_MONKEY_SEED), after " +
                     std::to_string(count_) + " keys; the last " + std::to_string(last_.size()) +
                     ", oldest first:\n";
  for (const KeyWord key : last_) text += "  " + platform::Cp437ToUtf8(shell::KeyLine(key)) + "\n";
  return text;
}

}  // namespace nimbo::testing
