/*
 * Drives the terminal backend through a pseudo-terminal: the backend works on the slave side while
 * the test types keys and reads the output on the master side. A test usually opens the backend,
 * puts text into the cell buffer, presents it as a frame and searches the escape sequences that
 * come out. Much of the checking concerns giving back the screen, line modes and Alt modes,
 * whether the program exits, is signalled, aborts or is stopped. Whatever ends or stops a process
 * happens in a child; if the child uses the fixture's pty, the parent reads its output from there.
 */
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "platform/signals.h"
#include "platform/terminal_type.h"
#include "platform/video.h"
#include "tests/support/key_words.h"
#include "tests/support/pseudo_terminal.h"

namespace nimbo::platform {
namespace {

using testing::PseudoTerminal;

constexpr const char* kTerm = "xterm-256color";
// The Alt key as an Esc prefix, after the terminal's own setting of the Alt modes was saved; and
// that setting given back.
constexpr const char* kAltSendsEsc = "\x1b[?1036;1039s\x1b[?1036h";
constexpr const char* kAltModesBack = "\x1b[?1036;1039r";

// Compared field by field, since a memcmp would also take in padding and the line speeds, which
// are not meant here.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// Line modes belong to the terminal and not to the descriptor or process, so the parent can see
// here what a child has set or put back.
termios ModesOf(int fd) {
  termios modes{};
  tcgetattr(fd, &modes);
  return modes;
}

// True when the output sets the Alt modes and gives them back after the last setting.
bool AltModesGivenBack(const std::string& output) {
  // Both searches run from the end, so a sequence of set, back, set yields false: the last setting
  // is still in force.
  const std::size_t set = output.rfind(kAltSendsEsc);
  const std::size_t back = output.rfind(kAltModesBack);
  return set != std::string::npos && back != std::string::npos && back > set;
}

// Columns and rows count from 1, and the cells lie row after row: with 80 columns, (40, 12) is
// index 11 * 80 + 39 = 919. Each byte fills one cell, so the text must be in code page 437, not
// UTF-8. Nothing is clipped; text past the end of a row runs on into the next, and the caller must
// stay inside the buffer.
void Put(Cells& cells, int x, int y, std::string_view text, std::uint8_t attr) {
  for (const char c : text) {
    cells[static_cast<std::size_t>((y - 1) * kColumns + x - 1)] = {c, attr};
    ++x;
  }
}

class TerminalOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    // How many milliseconds curses waits after an Esc for the rest of a key sequence. It must be
    // set before the terminal is opened, and a short time keeps the lone Esc test quick.
    setenv("ESCDELAY", "25", 1);
    ASSERT_TRUE(pty_.ok());
    for (Cell& cell : cells_) cell = {' ', 0x1E};
  }
  // Runs after every test of the fixture, also when the terminal was already given back or never
  // opened, so RestoreTerminal has to bear a repeated call. The backend object, a local of the
  // test, is gone by then.
  void TearDown() override { RestoreTerminal(); }

  // An ASSERT cannot be used in a function that returns a value, so a failure is only recorded
  // here and the tests check the pointer before they use it.
  std::unique_ptr<Backend> Open() {
    std::string problem;
    auto terminal = OpenTerminalOn(pty_.slave(), pty_.slave(), kTerm, &problem);
    EXPECT_TRUE(terminal) << problem;
    return terminal;
  }

  // The cursor is at column 5, row 3; the escape sequence names the row first, hence 3;5 in its
  // check.
  Frame FrameOf(bool cursor = false) const { return {cells_, false, cursor, 5, 3}; }

  // Waits until count keys came, at most a few seconds.
  std::deque<KeyWord> KeysFrom(Backend& terminal, std::size_t count) {
    std::deque<KeyWord> keys;
    // A wait may end without a key, so it is repeated: 100 rounds of 50 ms make about five
    // seconds. If too few keys come, the shorter list is returned and the caller's comparison
    // fails instead of hanging.
    for (int i = 0; i < 100 && keys.size() < count; ++i) {
      terminal.Wait(WaitKind::kKeyWait, 50, keys);
    }
    return keys;
  }

  PseudoTerminal pty_{80, 25};
  Cells cells_{};
};

TEST_F(TerminalOnPty, WritesOnlyWhatChanged) {
  auto terminal = Open();
  ASSERT_TRUE(terminal);
  Put(cells_, 1, 1, "Hallo \xC9\xCD\xBB \x84", 0x1E);
  terminal->Present(FrameOf());
  // Reading also uses up the output, so each later read shows only what was written since.
  const std::string first = pty_.ReadOutput();
  EXPECT_EQ(first.find(kAltSendsEsc), 0u) << "Alt as Esc before anything else";
  EXPECT_NE(first.find("\x1b[?1049h"), std::string::npos) << "alternate screen";
  EXPECT_NE(first.find("Hallo ╔═╗ ä"), std::string::npos);
  // The text-mode colours from the terminal's fixed palette: #ffff5f and #0000af.
  EXPECT_NE(first.find("\x1b[38;5;227m"), std::string::npos) << "yellow foreground";
  EXPECT_NE(first.find("\x1b[48;5;19m"), std::string::npos) << "blue background";

  terminal->Present(FrameOf());
  EXPECT_EQ(pty_.ReadOutput(), "") << "an unchanged frame";

  Put(cells_, 40, 12, "x", 0x1E);
  terminal->Present(FrameOf());
  // The move to 12;40 takes 8 bytes, the foreground 11, the background 10 and the cell 1, together
  // 30; the limit of 44 leaves 14 for the return to normal attributes. Repainting even one row
  // would exceed it.
  const std::string one = pty_.ReadOutput();
  EXPECT_NE(one.find('x'), std::string::npos);
  // The move there, the colours, the cell, and curses' return to normal attributes.
  EXPECT_LE(one.size(), 44u) << "one changed cell: " << ::testing::PrintToString(one);

  // The cursor shows where the frame puts it.
  terminal->Present(FrameOf(true));
  const std::string cursor = pty_.ReadOutput();
  EXPECT_NE(cursor.find("\x1b[3;5H"), std::string::npos);
  EXPECT_NE(cursor.find("\x1b[?25h"), std::string::npos);
}

TEST_F(TerminalOnPty, DecodesTypedKeys) {
  auto terminal = Open();
  ASSERT_TRUE(terminal);
  // Ctrl-C, Ctrl-S and Ctrl-Q are keys in raw mode, never signals or flow control. (Ctrl-Z
  // stops the process group: only a test of its own group types it.)
  pty_.Type("a\x1b[1;5D\x03\x13\x11\x1bOP\xC3\xA4");
  const std::deque<KeyWord> keys = KeysFrom(*terminal, 7);
  // A key word has the scan code in its high byte and the character in its low byte: a is 0x1E61.
  // The two UTF-8 bytes of ä arrive as a single key, 0x84 in code page 437 with scan code 0.
  EXPECT_EQ(testing::Named(keys),
            testing::Named({0x1E61, kCtrlLeft, kCtrlC, 0x1F13, 0x1011, kF1, 0x0084}));

  // Typed by itself, because an Esc with another byte right behind it reads as an Alt key or the
  // start of a sequence.
  pty_.Type("\x1b");
  EXPECT_EQ(testing::Named(KeysFrom(*terminal, 1)), testing::Named({kEsc})) << "a lone Esc";

  // A key check gives what is there without waiting for more.
  std::deque<KeyWord> none;
  terminal->Wait(WaitKind::kKeyCheck, 0, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(TerminalOnPty, GivesTheTerminalBackAsAnExitStepAndThenTheHeldConsoleText) {
  // Must be read before Open, which switches to raw mode; these are the modes the exit steps have
  // to put back.
  const termios before = ModesOf(pty_.slave());
  ::testing::internal::CaptureStdout();
  auto terminal = Open();
  ASSERT_TRUE(terminal);
  EXPECT_FALSE(SameModes(ModesOf(pty_.slave()), before)) << "raw mode";
  WriteOut("Bis bald.");
  // Without the flush, text merely sitting in stdio's buffer would look as if it had been held
  // back.
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "held while the screen is shown";
  // Discards the opening output, so that the checks below find only what the exit steps write.
  pty_.ReadOutput();

  ::testing::internal::CaptureStdout();
  RunExitSteps();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Bis bald.");
  const std::string restore = pty_.ReadOutput();
  EXPECT_NE(restore.find("\x1b[?1049l"), std::string::npos) << "normal screen";
  EXPECT_NE(restore.find("\x1b[?25h"), std::string::npos) << "cursor shown";
  EXPECT_NE(restore.find(kAltModesBack), std::string::npos) << "the user's Alt modes";
  EXPECT_TRUE(SameModes(ModesOf(pty_.slave()), before));

  // The backend outlives its terminal harmlessly.
  std::deque<KeyWord> keys;
  terminal->Present(FrameOf());
  terminal->Wait(WaitKind::kKeyCheck, 0, keys);
  EXPECT_EQ(pty_.ReadOutput(), "");
}

TEST_F(TerminalOnPty, ATooSmallWindowShowsANoticeUntilItFits) {
  PseudoTerminal small(80, 24);
  std::string problem;
  auto terminal = OpenTerminalOn(small.slave(), small.slave(), kTerm, &problem);
  ASSERT_TRUE(terminal) << problem;
  const std::string opening = small.ReadOutput();
  // This asks the terminal emulator for 25 rows and 80 columns. A bare pty does not act on it, so
  // the window stays too small until Resize.
  EXPECT_NE(opening.find("\x1b[8;25;80t"), std::string::npos) << "asked to grow";
  EXPECT_NE(opening.find("zu klein"), std::string::npos);
  EXPECT_NE(opening.find("nötig 80 × 25, jetzt 80 × 24"), std::string::npos);

  // Byte 0x81 is ü in code page 437, which is why the repainted text is searched for as UTF-8
  // further down.
  Put(cells_, 1, 1, "Hauptmen\x81", 0x1E);
  terminal->Present(FrameOf());
  small.Type("a");
  // Makes sure the key is there before the wait; otherwise an empty list could just mean that it
  // came too late.
  ASSERT_TRUE(small.TypedArrived());
  std::deque<KeyWord> keys;
  terminal->Wait(WaitKind::kDelay, 30, keys);
  EXPECT_TRUE(keys.empty()) << "keys are dropped";
  EXPECT_EQ(small.ReadOutput().find("Hauptmen"), std::string::npos);

  small.Resize(80, 25);
  raise(SIGWINCH);  // the test is not the terminal's foreground process
  // Nothing is presented again: the backend has kept the frame it was given under the notice, and
  // a key check of zero length is enough to notice the new size and paint it.
  terminal->Wait(WaitKind::kKeyCheck, 0, keys);
  EXPECT_NE(small.ReadOutput().find("Hauptmenü"), std::string::npos) << "repainted";
  small.Type("b");
  // Only b comes out; the a typed under the notice does not turn up later.
  EXPECT_EQ(testing::Named(KeysFrom(*terminal, 1)), testing::Named({0x3062}));
}

// With a full-size window Ctrl-C is an ordinary key, but here it ends the program with code 0
// through the exit steps. The loop allows it about five seconds; a statement that runs to its end
// fails the death test.
TEST_F(TerminalOnPty, CtrlCEndsTheProgramWhileTheWindowIsTooSmall) {
  EXPECT_EXIT(
      {
        PseudoTerminal small(70, 25);
        auto terminal = OpenTerminalOn(small.slave(), small.slave(), kTerm);
        HookExitStep([] { std::fputs("exit steps ran", stderr); });
        small.Type("\x03");
        std::deque<KeyWord> keys;
        for (int i = 0; i < 50; ++i) terminal->Wait(WaitKind::kKeyWait, 100, keys);
        std::fputs("not ended", stderr);
      },
      ::testing::ExitedWithCode(0), "exit steps ran");
}

TEST_F(TerminalOnPty, RefusesWhatIsNoTerminal) {
  std::string problem;
  EXPECT_FALSE(OpenTerminalOn(pty_.slave(), pty_.slave(), "no-such-terminal", &problem));
  EXPECT_EQ(problem,
            "nimbo kennt das Terminal nicht (TERM=no-such-terminal). TERM=xterm-256color setzen "
            "oder die Beschreibung des Terminals installieren (Debian: ncurses-term).");
  EXPECT_FALSE(OpenTerminalOn(pty_.slave(), pty_.slave(), "dumb", &problem));
  EXPECT_EQ(problem, "nimbo braucht ein Terminal (TERM=dumb).");
  // The terminal name is a good one this time, so the refusal can only come from the descriptors,
  // which are the two ends of a pipe.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(OpenTerminalOn(fds[0], fds[1], kTerm, &problem));
  EXPECT_NE(problem.find("umgeleitet"), std::string::npos) << problem;
  close(fds[0]);
  close(fds[1]);
  // The keyword struct is needed because a function has the same name. With a null new action the
  // call only reads the current one.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL) << "no handlers stay behind";

  // UseTerminal works on the process's own standard input, so that is replaced inside the child
  // and the test program keeps its own.
  EXPECT_EXIT(
      {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        UseTerminal();
      },
      ::testing::ExitedWithCode(1), "nimbo braucht ein Terminal");
}

TEST(TerminalType, TheTerminalsThatSpeakXterm) {
  for (const char* name : {"xterm-kitty", "alacritty", "foot", "foot-extra", "wezterm", "st",
                           "st-256color", "xterm-ghostty", "xterm", "my-xterm-clone"}) {
    EXPECT_TRUE(SpeaksXterm(name)) << name;
  }
  // Near misses: footer merely begins like foot, st-mono has a suffix that st does not get
  // accepted with, and Xterm shows that case counts.
  for (const char* name :
       {"", "kitty", "footer", "st-mono", "screen-256color", "linux", "vt100", "Xterm"}) {
    EXPECT_FALSE(SpeaksXterm(name)) << name;
  }
}

// No machine describes the name: it speaks xterm, and xterm's description serves.
TEST_F(TerminalOnPty, AnUnknownTerminalThatSpeaksXtermIsDrivenAsXterm) {
  ::testing::internal::CaptureStderr();
  std::string problem;
  auto terminal = OpenTerminalOn(pty_.slave(), pty_.slave(), "xterm-nimbo-probe", &problem);
  ASSERT_TRUE(terminal) << problem;
  Put(cells_, 1, 1, "Wetter", 0x1E);
  terminal->Present(FrameOf());
  const std::string shown = pty_.ReadOutput();
  EXPECT_NE(shown.find("\x1b[?1049h"), std::string::npos) << "xterm's alternate screen";
  EXPECT_NE(shown.find("\x1b[38;5;227m"), std::string::npos) << "and its 256 colours";
  std::fflush(stderr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing while the screen is up";

  ::testing::internal::CaptureStderr();
  // Fetching the first capture ended it, so a second one is started for the note about the
  // replaced TERM, which is held until the screen is given back.
  RestoreTerminal();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "TERM=xterm-nimbo-probe unbekannt, xterm-256color benutzt.\n");
}

// The signal is only noted when it arrives, so the line after raise still runs; the next wait then
// runs the exit steps and lets the process die of that same signal. The $ in the pattern rules out
// any text after the step's own.
TEST_F(TerminalOnPty, AnEndingSignalEndsThroughTheExitStepsAtTheNextWait) {
  EXPECT_EXIT(
      {
        auto terminal = Open();
        HookExitStep(
            [] { std::fputs(EndingBySignal() ? "ending by signal" : "normal end", stderr); });
        raise(SIGTERM);
        std::fputs("still running, ", stderr);
        std::deque<KeyWord> keys;
        terminal->Wait(WaitKind::kKeyCheck, 0, keys);
        std::fputs("not ended", stderr);
      },
      ::testing::KilledBySignal(SIGTERM), "still running, ending by signal$");
  // The child wrote to the fixture's pty, so its output can be read here after its death.
  EXPECT_TRUE(AltModesGivenBack(pty_.ReadOutput()));
}

// The first signal waits for a Wait that never comes; the second does not wait. The empty pattern
// shows that no exit step ran, and the status names the second signal, SIGINT, not the first.
TEST_F(TerminalOnPty, ASecondEndingSignalEndsAtOnceWithTheTerminalGivenBack) {
  const termios before = ModesOf(pty_.slave());
  EXPECT_EXIT(
      {
        auto terminal = Open();
        HookExitStep([] { std::fputs("exit steps ran", stderr); });
        raise(SIGHUP);
        raise(SIGINT);
        std::fputs("not ended", stderr);
      },
      ::testing::KilledBySignal(SIGINT), "^$");
  const std::string output = pty_.ReadOutput();
  EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos);
  EXPECT_TRUE(AltModesGivenBack(output));
  EXPECT_TRUE(SameModes(ModesOf(pty_.slave()), before));
}

// After abort there is no further wait and no exit step, so the terminal must be given back while
// SIGABRT is being handled, and the process must still die of that signal.
TEST_F(TerminalOnPty, ACrashGivesTheTerminalBackBeforeTheProcessDies) {
  const termios before = ModesOf(pty_.slave());
  EXPECT_EXIT(
      {
        auto terminal = Open();
        std::abort();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  const std::string output = pty_.ReadOutput();
  EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos) << "normal screen";
  EXPECT_NE(output.find("\x1b[?25h"), std::string::npos) << "cursor shown";
  EXPECT_TRUE(AltModesGivenBack(output));
  EXPECT_TRUE(SameModes(ModesOf(pty_.slave()), before));
}

// The pty is made inside the child and not taken from the fixture: a hang-up comes only when the
// last descriptor of the master is closed, and after a fork the parent would still hold one.
TEST(TerminalHangUp, EndsTheProgramLikeSIGHUP) {
  EXPECT_EXIT(
      {
        PseudoTerminal pty(80, 25);
        auto terminal = OpenTerminalOn(pty.slave(), pty.slave(), kTerm);
        HookExitStep([] { std::fputs("exit steps ran", stderr); });
        pty.CloseMaster();
        std::deque<KeyWord> keys;
        for (int i = 0; i < 50; ++i) terminal->Wait(WaitKind::kKeyWait, 100, keys);
        std::fputs("not ended", stderr);
      },
      ::testing::KilledBySignal(SIGHUP), "exit steps ran$");
}

// A stop, asked for from outside or by Ctrl-Z, gives the terminal back; on continuing the screen
// comes back and the keys typed around Ctrl-Z are there.
TEST_F(TerminalOnPty, StopsAndContinuesWithTheScreen) {
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "Ctrl-Z" : "SIGTSTP");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A group of its own under a parent of another group is never orphaned, so the stop is
      // not discarded however the tests were started; and Ctrl-Z stops only this group.
      setpgid(0, 0);
      auto terminal = OpenTerminalOn(pty_.slave(), pty_.slave(), kTerm);
      Put(cells_, 1, 1, "Wetter", 0x1E);
      terminal->Present(FrameOf());
      if (!by_key) raise(SIGTSTP);
      std::deque<KeyWord> keys;
      // For SIGTSTP no keys are wanted and the loop is skipped; for Ctrl-Z it goes on until x and
      // y are both in.
      for (int i = 0; i < 100 && keys.size() < (by_key ? 2u : 0u); ++i) {
        terminal->Wait(WaitKind::kKeyWait, 50, keys);
      }
      // One more check, so that a surplus key would show up and spoil the comparison below.
      terminal->Wait(WaitKind::kKeyCheck, 0, keys);
      RestoreTerminal();
      const bool keys_kept =
          keys == (by_key ? std::deque<KeyWord>{0x2D78, 0x1579} : std::deque<KeyWord>{});
      // _exit leaves out the exit handlers and stream flushing the child inherited from the test
      // program, so the terminal is given back explicitly beforehand.
      _exit(!terminal ? 3 : keys_kept ? 0 : 4);
    }
    // Typed once the terminal is in raw mode: before, the line discipline would take Ctrl-Z.
    std::string stopped = pty_.ReadOutput();
    // The output may come in pieces, so it is collected and searched as a whole. The poll has no
    // descriptors and just sleeps 20 ms, for about five seconds at most.
    for (int i = 0; i < 250 && stopped.find("Wetter") == std::string::npos; ++i) {
      poll(nullptr, 0, 20);
      stopped += pty_.ReadOutput();
    }
    // Both letters are typed before the stop: y is already waiting behind Ctrl-Z and has to
    // survive it.
    if (by_key) pty_.Type("x\x1ay");
    int status = 0;
    // WUNTRACED reports a stopped child too. Without it this call would wait for an exit that
    // cannot come before the SIGCONT below.
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    // Read before the child goes on, so that the later read holds only what is written after
    // continuing.
    stopped += pty_.ReadOutput();
    const std::size_t shown = stopped.find("Wetter");
    EXPECT_NE(shown, std::string::npos);
    EXPECT_NE(stopped.find("\x1b[?1049l", shown), std::string::npos)
        << "the normal screen while stopped";
    EXPECT_TRUE(AltModesGivenBack(stopped));
    kill(child, SIGCONT);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: no terminal, 4: keys lost";
    const std::string continued = pty_.ReadOutput();
    EXPECT_EQ(continued.find(kAltSendsEsc), 0u) << "the Alt modes first";
    EXPECT_NE(continued.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(continued.find("Wetter"), std::string::npos) << "repainted";
    EXPECT_TRUE(AltModesGivenBack(continued)) << "and given back at the end";
  }
}

}  // namespace
}  // namespace nimbo::platform
