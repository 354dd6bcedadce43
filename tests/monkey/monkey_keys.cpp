#include "tests/monkey/monkey_keys.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "shell/key_tester.h"
#include "tests/support/screen.h"

namespace nimbo::testing {
namespace {

using platform::KeyWord;

constexpr KeyWord kEsc = Char(27), kAltX = Ext(45);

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
  add(Char(13), 40);                                          // Return
  add(Char(9), 14);                                           // Tab
  add(Char(8), 8);                                            // Backspace
  for (const unsigned char c : {3, 18, 22}) add(Char(c), 3);  // Ctrl-C, Ctrl-R, Ctrl-V
  add(kEsc, 6);
  add(kAltX, 2);
  // Shift-Tab, the cursor block, F1 with its shifts, F8, the Ctrl and Alt keys of the date
  // fields and the input line.
  for (const std::uint8_t scan : {15, 72, 80, 75, 77}) add(Ext(scan), 12);
  for (const std::uint8_t scan : {73, 81, 71, 79, 82, 83, 66}) add(Ext(scan), 5);
  for (const std::uint8_t scan : {59, 84, 94}) add(Ext(scan), 2);
  for (const std::uint8_t scan : {115, 116, 141, 145, 152, 160, 74, 78, 142, 144}) {
    add(Ext(scan), 2);
  }
  // Alt-D, Alt-E, Alt-S, Alt-V, Alt-K and the other Alt letters (Alt-X above).
  for (const std::uint8_t scan : {32, 18, 31, 47, 37}) add(Ext(scan), 8);
  for (std::uint8_t scan = 16; scan <= 50; ++scan) {
    const bool letter = scan <= 25 || (scan >= 30 && scan <= 38) || scan >= 44;
    if (letter && scan != 45) add(Ext(scan), 1);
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
  static constexpr KeyWord kHome[] = {kEsc, kEsc, kEsc, kEsc, kAltX, kAltX, Char(13), Char('j')};
  return Keep(kHome[random_() % std::size(kHome)]);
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
