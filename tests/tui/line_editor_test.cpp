/*
 * Drives the line editor and the keyboard routines through a headless screen: keys are queued, the
 * call under test consumes them, and the returned text, the key record and the screen cells are
 * compared with what is expected. The scripted cases share one loop that queues a whole script
 * before the edit starts. The scrolling test feeds its keys in portions instead, from callbacks
 * that look at the field between them. Insert mode and the hooks are set through the namespace,
 * not through the screen object, so a test has to set what it relies on.
 */
#include "tui/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/waits.h"
#include "tests/support/screen.h"
#include "tui/echo_line.h"
#include "tui/footer_line.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

using platform::KeyWord;
using testing::Char;
using testing::HeadlessScreen;

using platform::kReturn, platform::kEsc, platform::kTab, platform::kBackspace, platform::kCtrlC,
    platform::kCtrlR, platform::kCtrlV, platform::kLeft, platform::kRight, platform::kHome,
    platform::kEnd, platform::kDel, platform::kUp, platform::kCtrlGreyPlus,
    platform::kCtrlGreyMinus, platform::kAltGreyPlus, platform::kAltGreyMinus;

// One edit, from its opening to the key that ends it. That key has to be the last of the script,
// because the loop below demands an empty queue afterwards.
struct Case {
  const char* what;
  // 0 is text, 1 a date, 2 a number with sign, 3 a number without one; 9 stands for a kind the
  // editor does not know, which takes no character but still ends on Return.
  int kind;
  // Columns of the field on the screen. A date field is held to 10 whatever is asked: with 40, the
  // eleven characters 1.1.2000007 fill ten places with 1.1.200000, and the 7 then overwrites the
  // last 0.
  int width;
  const char* initial;
  // True inserts, false overwrites. The difference shows in a full field: insert refuses the
  // character, overwrite replaces the one on the last position and stays there.
  bool insert;
  std::vector<KeyWord> keys;
  const char* result;
  KeyWord end;       // the key that ended the edit
  // Left at 0, an initial text longer than the width is itself the limit: eight letters in a field
  // of 5 count as full, so insert takes nothing.
  int capacity = 0;  // the longest text the field takes, when more than its width
};

TEST(LineEditor, KeyScripts) {
  // Some results need tracing. With "ab" the cursor opens on position 3; three steps right lead to
  // 6, so typing x there fills 3 to 5 with _. Raising the month of 31.1.1996 gives 31.2.1996,
  // which Return cannot leave; three minus keys lower the day to 28, and Return works again. An
  // unfinished number such as 5- holds back even Esc, while a wrong date lets Esc through.
  const Case cases[] = {
      {"Esc gives the empty text", 0, 10, "abc", false, {Char('x'), kEsc}, "", kEsc},
      {"Ctrl-V brings the initial text back",
       0,
       10,
       "abc",
       false,
       {Char('x'), kCtrlV, kReturn},
       "abc",
       kReturn},
      {"overwrite on the last position stays there",
       0,
       3,
       "abc",
       false,
       {Char('x'), Char('y'), kReturn},
       "aby",
       kReturn},
      {"Left steps back onto the text",
       0,
       10,
       "abc",
       false,
       {kLeft, Char('x'), kReturn},
       "abx",
       kReturn},
      {"insert into a full field takes nothing",
       0,
       3,
       "abc",
       true,
       {kHome, Char('x'), kReturn},
       "abc",
       kReturn},
      {"insert moves the rest right",
       0,
       5,
       "abc",
       true,
       {kHome, Char('x'), kReturn},
       "xabc",
       kReturn},
      {"beyond the end the gap fills with _ (overwrite)",
       0,
       10,
       "ab",
       false,
       {kRight, kRight, kRight, Char('x'), kReturn},
       "ab___x",
       kReturn},
      {"beyond the end the gap fills with _ (insert)",
       0,
       10,
       "ab",
       true,
       {kRight, kRight, kRight, Char('x'), kReturn},
       "ab___x",
       kReturn},
      {"_ is refused first and kept later",
       0,
       10,
       "",
       false,
       {Char('_'), Char('a'), Char('_'), Char('b'), kReturn},
       "a_b",
       kReturn},
      {"Backspace, Del, Home, End",
       0,
       10,
       "abcd",
       false,
       {kBackspace, kHome, kDel, kEnd, Char('!'), kReturn},
       "bc!",
       kReturn},
      {"Ctrl-R cuts from the cursor",
       0,
       10,
       "abcdef",
       false,
       {kHome, kRight, kRight, kCtrlR, kReturn},
       "ab",
       kReturn},
      {"Ctrl-C empties, puts the cursor first and never ends",
       0,
       10,
       "abc",
       false,
       {kCtrlC, Char('z'), Char('y'), kReturn},
       "zy",
       kReturn},
      {"Up ends without being asked for", 0, 10, "abc", false, {kUp}, "abc", kUp},
      {"Tab ends", 0, 10, "abc", false, {kTab}, "abc", kTab},
      {"a long text comes back whole", 0, 5, "abcdefgh", false, {kReturn}, "abcdefgh", kReturn},
      {"Tab leaves a long text whole", 0, 5, "abcdefgh", true, {kTab}, "abcdefgh", kTab},
      {"a long text is edited where the cursor goes",
       0,
       5,
       "abcdefgh",
       false,
       {kHome, kDel, kEnd, kBackspace, Char('x'), kReturn},
       "bcdefgx",
       kReturn},
      {"Ctrl-V brings a long text back whole",
       0,
       5,
       "abcdefgh",
       false,
       {kCtrlC, Char('z'), kCtrlV, kReturn},
       "abcdefgh",
       kReturn},
      {"a long text fills the field: insert takes nothing",
       0,
       5,
       "abcdefgh",
       true,
       {kEnd, Char('x'), kReturn},
       "abcdefgh",
       kReturn},
      {"with room, a long text takes more",
       0,
       5,
       "abcdefgh",
       true,
       {kEnd, Char('x'), Char('y'), kReturn},
       "abcdefghxy",
       kReturn,
       20},
      {"with room, typing goes on beyond the width",
       0,
       3,
       "",
       true,
       {Char('a'), Char('b'), Char('c'), Char('d'), Char('e'), kHome, Char('x'), kReturn},
       "xabcde",
       kReturn,
       6},
      {"the room ends at the capacity",
       0,
       3,
       "",
       false,
       {Char('a'), Char('b'), Char('c'), Char('d'), Char('e'), Char('f'), kReturn},
       "abcdf",
       kReturn,
       5},
      {"text fields take umlauts", 0, 10, "", false, {Char(0x84), kReturn}, "\x84", kReturn},
      {"+ raises the day", 1, 10, "1.1.1996", false, {Char('+'), kReturn}, "2.1.1996", kReturn},
      {"+ stops at the month's end",
       1,
       10,
       "31.1.1996",
       false,
       {Char('+'), kReturn},
       "31.1.1996",
       kReturn},
      {"+ knows leap years", 1, 10, "28.2.1996", false, {Char('+'), kReturn}, "29.2.1996", kReturn},
      {"- stops at the first", 1, 10, "1.1.1996", false, {Char('-'), kReturn}, "1.1.1996", kReturn},
      {"a short year is rebuilt in full",
       1,
       10,
       "1.1.96",
       false,
       {Char('+'), kReturn},
       "2.1.1996",
       kReturn},
      {"Ctrl + grey plus leaves the day: no Return until mended",
       1,
       10,
       "31.1.1996",
       false,
       {kCtrlGreyPlus, kReturn, Char('-'), Char('-'), Char('-'), kReturn},
       "28.2.1996",
       kReturn},
      {"a wrong date still leaves by Esc",
       1,
       10,
       "31.1.1996",
       false,
       {kCtrlGreyPlus, kReturn, kEsc},
       "",
       kEsc},
      {"Ctrl + grey minus lowers the month",
       1,
       10,
       "5.3.1996",
       false,
       {kCtrlGreyMinus, kReturn},
       "5.2.1996",
       kReturn},
      {"Alt + grey keys change the year",
       1,
       10,
       "5.3.1996",
       false,
       {kAltGreyPlus, kAltGreyPlus, kAltGreyMinus, kReturn},
       "5.3.1997",
       kReturn},
      {"the year stops at 9999",
       1,
       10,
       "5.3.9999",
       false,
       {kAltGreyPlus, kReturn},
       "5.3.9999",
       kReturn},
      {"+ does nothing without a month", 1, 10, "1.0.1996", false, {Char('+'), kEsc}, "", kEsc},
      {"dates take digits and dots only",
       1,
       10,
       "",
       false,
       {Char('3'), Char('a'), Char('.'), Char('4'), Char('.'), Char('9'), Char('6'), kReturn},
       "3.4.96",
       kReturn},
      {"date fields are at most 10 wide",
       1,
       40,
       "",
       false,
       {Char('1'), Char('.'), Char('1'), Char('.'), Char('2'), Char('0'), Char('0'), Char('0'),
        Char('0'), Char('0'), Char('7'), kReturn},
       "1.1.200007",
       kReturn},
      {"5- cannot leave, Esc included",
       2,
       10,
       "",
       false,
       {Char('5'), Char('-'), kEsc, kReturn, kBackspace, kReturn},
       "5",
       kReturn},
      {".5 cannot leave",
       2,
       10,
       "",
       false,
       {Char('.'), Char('5'), kReturn, kHome, kDel, kReturn},
       "5",
       kReturn},
      {"5, cannot leave",
       2,
       10,
       "",
       false,
       {Char('5'), Char(','), kTab, kBackspace, kTab},
       "5",
       kTab},
      {"-5 and 5.5 can",
       2,
       10,
       "",
       false,
       {Char('-'), Char('5'), Char('.'), Char('5'), kReturn},
       "-5.5",
       kReturn},
      {"unsigned fields take no minus",
       3,
       10,
       "",
       false,
       {Char('-'), Char('7'), Char(','), kReturn},
       "7,",
       kReturn},
      {"unknown kinds take no character", 9, 10, "ab", false, {Char('c'), kReturn}, "ab", kReturn},
  };
  for (const Case& c : cases) {
    HeadlessScreen screen;
    // Set anew for each case, since the mode would otherwise carry over from the case before.
    platform::SetInsertMode(c.insert);
    for (const KeyWord key : c.keys) screen.Keys({key});
    TKeyRec rec;
    // Ctrl-C, Ctrl-R and Ctrl-V are asked for as ending keys on purpose: the cases that use them
    // show that the field keeps them for editing all the same. Esc, Tab and Up are not asked for
    // and end the edit nevertheless.
    SetNormalEnds(rec, Keys({ascii::kReturn, ascii::kCtrlC, ascii::kCtrlR, ascii::kCtrlV}));
    // Copied before the edit, because the record is passed in and could come back with a changed
    // set.
    const KeySet normal = rec.normal_ends;
    const std::string result = EditLine(3, 4, "Feld:", c.initial, c.width, c.kind, rec, c.capacity);
    EXPECT_EQ(result, c.result) << c.what;
    // The key that ended the line as the record holds it, by name.
    const KeyWord end = rec.extended ? platform::ExtendedKey(rec.code) : KeyWord{rec.code};
    // Compared by name so that a failure prints readable keys instead of numbers.
    EXPECT_EQ(platform::KeyName(end), platform::KeyName(c.end)) << c.what;
    // Catches an edit that ended too early. Had Ctrl-C ended its case, three keys would still be
    // queued.
    EXPECT_EQ(screen.backend().KeysLeft(), 0u) << c.what;
    EXPECT_EQ(rec.normal_ends, normal) << c.what;
    // Holds for the Up case too: the key that ended the edit is reported, but not added to the
    // set.
    EXPECT_TRUE(rec.extended_ends.none()) << c.what;
  }
  // Leaves overwrite mode for the tests that follow, whichever case stands last in the table.
  platform::SetInsertMode(false);
}

TEST(LineEditor, ShowsLabelFieldCursorAndHands) {
  HeadlessScreen screen;
  SetTextAttr(0x1E);
  TZeile* footer = TZeile::Init(25, "", kFooterColours);
  SetFooterLine(footer);
  footer->Restore();
  int help = 0, key_help_row = 0, ascii_column = 0;
  static int* help_calls = &help;
  static int* row = &key_help_row;
  static int* column = &ascii_column;
  HelpHook = [] { ++*help_calls; };
  KeyHelpHook = [](int r) { *row = r; };
  AsciiHook = [](int c) { *column = c; };
  // The three help keys come first, while the text is still "ab", so the hooks see the cursor on
  // its opening position. None of them may change the text or end the edit.
  screen.Keys({platform::kF1, platform::kShiftF1, platform::kCtrlF1, Char('c'), kReturn});
  const std::string result = ReadLine(3, 4, "Name:", "ab", 6, kTextField);
  EXPECT_EQ(result, "abc");
  EXPECT_EQ(help, 1);
  EXPECT_EQ(key_help_row, 4);
  // Counted within the field, not on the screen: the cursor stands on the third place, after "ab".
  EXPECT_EQ(ascii_column, 3);
  EXPECT_EQ(HeadlessScreen::Row(4, 3, 14), "Name: abc___");
  EXPECT_EQ(HeadlessScreen::AttrAt(9, 4), 0x1E);  // the cursor's mark is gone
  // While waiting, the cursor was the inverted cell after "ab", and the footer showed OVR.
  const platform::Cells& waiting = screen.backend().Frames().front();
  // Cells count from 0, row by row, so this is row 4, column 11. The label fills columns 3 to 7
  // and a blank follows, which puts the field at column 9 and the place after "ab" at 11.
  // Inverting swaps the two halves of 0x1E.
  EXPECT_EQ(waiting[3 * 80 + 10].attr, 0xE1);
  // Row 25, column 77, where the first letter of OVR stands.
  EXPECT_EQ(waiting[24 * 80 + 76].ch, 'O');
  StartKeyboard();
}

// A text longer than its field shows the part around the cursor, with ← and → where more of it
// lies beyond either end; the cursor never stands on one of them, so the character under it is
// always the one that is edited.
TEST(LineEditor, ALongTextScrollsInItsField) {
  struct Step {
    std::vector<KeyWord> keys;  // pressed before the field is looked at
    const char* shown;
    int cursor;  // the field's inverted column
  };
  // The window moves only when the cursor would land on an arrow. After End it covers positions 7
  // to 11, with ← hiding g; three steps left reach h in column 2, and one more needs g, so the
  // window slides to 6 to 10. Going right, e lies under →, so the window becomes 2 to 6. The keys
  // of the first step are never sent and must stay empty.
  const Step steps[] = {
      {{}, "abcd→", 4},  // opened at the start, as a cut text is shown
      {{kLeft, kLeft}, "abcd→", 2},
      {{kEnd}, "←hij_", 5},
      {{kLeft, kLeft, kLeft}, "←hij_", 2},
      {{kLeft}, "←ghij", 2},
      {{kRight, kRight, kRight}, "←ghij", 5},
      {{kHome, kRight, kRight, kRight}, "abcd→", 4},
      {{kRight}, "←cde→", 4},
      {{kHome, kCtrlR}, "_____", 1},
      {{kCtrlV}, "abcd→", 1},
  };
  HeadlessScreen screen;
  SetTextAttr(0x1E);
  std::vector<std::function<void()>> looks;
  for (const Step& step : steps) {
    // Runs later, inside EditLine. The references stay valid because step names an element of the
    // array, which lives until the end of the test like the screen.
    looks.push_back([&screen, &step, &steps] {
      // For the last step this points just past the array; it is compared with the end before it
      // is used.
      const Step* next = &step + 1;
      EXPECT_EQ(HeadlessScreen::Row(4, 9, 13), step.shown) << &step - steps;
      for (int column = 1; column <= 5; ++column) {
        // Checking all five columns also proves that no second cell stayed inverted after a move.
        EXPECT_EQ(HeadlessScreen::AttrAt(8 + column, 4), column == step.cursor ? 0xE1 : 0x1E)
            << &step - steps << " column " << column;
      }
      if (next == std::end(steps)) {
        // Without a final Return the edit would have no key to end on.
        screen.Keys({kReturn});
      } else {
        for (const KeyWord key : next->keys) screen.Keys({key});
      }
    });
  }
  screen.Script(std::move(looks));
  TKeyRec rec;
  SetNormalEnds(rec, Keys({ascii::kReturn}));
  // The capacity of 20 leaves room after j, so End can rest on an empty place, shown as _.
  EXPECT_EQ(EditLine(3, 4, "Feld:", "abcdefghij", 5, kTextField, rec, 20), "abcdefghij");
  // The expectations sit in callbacks, so a look that never ran would otherwise go unnoticed.
  EXPECT_EQ(screen.StepsTaken(), std::size(steps));
}

TEST(Keyboard, ReadKeyTurnsTheGreyBlockIntoExtendedKeys) {
  struct Case {
    KeyWord word;
    bool extended;
    int code;
  };
  // A low byte of 0 or 0xE0 normally makes the high byte the extended code: 0x48E0 gives 0x48,
  // which is 72. With a high byte of 0, or in the word 0x35E0, the 0xE0 counts as a plain
  // character.
  const Case cases[] = {
      {0x48E0, true, 72},    {0x4BE0, true, 75},  {0x73E0, true, 115}, {0x8DE0, true, 141},
      {0x91E0, true, 145},   {0x3B00, true, 59},  {0x2D00, true, 45},  {0x1E61, false, 'a'},
      {0x00E0, false, 0xE0}, {0x1C0D, false, 13}, {0x2E03, false, 3},  {0x3500 | 0xE0, false, 0xE0},
  };
  for (const Case& c : cases) {
    HeadlessScreen screen;
    screen.Keys({c.word});
    TKeyRec rec;
    ReadKey(rec);
    EXPECT_EQ(rec.extended, c.extended) << std::hex << c.word;
    EXPECT_EQ(rec.code, c.code) << std::hex << c.word;
  }
}

TEST(Keyboard, WaitYesNoIgnoresOtherKeysAndCallsHelp) {
  HeadlessScreen screen;
  static int help;
  // The static keeps its value between runs of the test in one process, so it is cleared here.
  help = 0;
  HelpHook = [] { ++help; };
  // J is the yes key. The help count of 1 proves that both forms of y were passed over, as F1
  // comes after them.
  screen.Keys({Char('y'), Char('Y'), platform::kF1, Char('J')});
  EXPECT_TRUE(WaitYesNo());
  EXPECT_EQ(help, 1);
  screen.Keys({kReturn});
  EXPECT_TRUE(WaitYesNo());
  screen.Keys({Char('x'), kEsc});
  EXPECT_FALSE(WaitYesNo());
  StartKeyboard();
}

}  // namespace
}  // namespace nimbo::tui
