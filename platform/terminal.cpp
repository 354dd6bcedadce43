#include "platform/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/keys.h"
#include "platform/program_exit.h"
#include "platform/signals.h"
#include "platform/terminal_look.h"
#include "platform/terminal_type.h"
#include "platform/terminfo_keys.h"
#include "platform/waits.h"

namespace nimbo::platform {
namespace {

constexpr int kDefaultEscDelayMs = 25;
// How long a terminal may take to follow the request to grow before the notice shows.
constexpr int kGrowWaitMs = 150;

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The time after a lone ESC in which more bytes still make it an escape sequence: about 25 ms,
// or what $ESCDELAY says, as for other curses programs.
int EscDelayMs() {
  const char* value = std::getenv("ESCDELAY");
  if (value == nullptr || *value == '\0') return kDefaultEscDelayMs;
  int ms = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || ms > 10000) return kDefaultEscDelayMs;
    ms = ms * 10 + (*p - '0');
  }
  return std::min(ms, 10000);
}

std::string TerminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// Padding ("$<5>") is for the curses library's output routine; a raw write must leave it out.
std::string WithoutPadding(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// xterm sends Alt with a key as its eighth bit, or not at all, unless asked for an Esc before
// it. The terminal's own setting of the two Alt modes is saved first and put back at every end
// and stop, so that a user's choice is never switched off; terminals without the modes ignore
// both.
constexpr std::string_view kAltSendsEsc = "\x1b[?1036;1039s\x1b[?1036h";
constexpr std::string_view kAltModesBack = "\x1b[?1036;1039r";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// What a dying process writes to leave the screen mode.
std::string RestoreSequence() {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) bytes += TerminfoString(name);
  return WithoutPadding(bytes) + std::string(kAltModesBack);
}

struct ColourSetting {
  bool terminal_colours = false;
  std::optional<std::string> bad;
};

// NIMBO_FARBEN=terminal keeps the terminal's own 16 colours for those who want its theme.
const ColourSetting& EnvironmentColours() {
  static const ColourSetting setting = [] {
    ColourSetting s;
    const char* value = std::getenv("NIMBO_FARBEN");
    if (value == nullptr || *value == '\0') return s;
    s.terminal_colours = std::string_view(value) == "terminal";
    if (!s.terminal_colours) s.bad = value;
    return s;
  }();
  return setting;
}

TerminfoKey LookUpKey(const std::string& name) {
  std::string sequence = TerminfoString(name.c_str());
  if (sequence.empty()) return {};
  const int code = key_defined(sequence.c_str());
  return {code > 0 ? code : 0, std::move(sequence)};
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The glyphs need a UTF-8 character type; a user's plain "C" locale gets the C.UTF-8 one.
// Only the character type changes, so that numbers are still written the program's way.
void UseUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && LocaleIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && LocaleIsUtf8()) return;
  }
  std::setlocale(LC_CTYPE, "");
}

std::wstring Wide(std::string_view utf8) {
  std::wstring out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (const auto c = DecodeUtf8(utf8, pos)) {
      out += static_cast<wchar_t>(*c);
    } else {
      ++pos;
    }
  }
  return out;
}

std::wstring TooSmallNotice(int columns, int rows) {
  return Wide("Das Fenster ist zu klein: nötig " + std::to_string(kColumns) + " × " +
              std::to_string(kRows) + ", jetzt " + std::to_string(columns) + " × " +
              std::to_string(rows) + ". Bitte vergrößern.");
}

// The words of text in lines of at most width characters; a longer word is cut.
std::vector<std::wstring> WrapWords(const std::wstring& text, int width) {
  std::vector<std::wstring> lines;
  if (width <= 0) return lines;
  const auto limit = static_cast<std::size_t>(width);
  std::wstring line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(L' ', pos), text.size());
    std::wstring word = text.substr(pos, end - pos);
    pos = end + 1;
    if (word.size() > limit) word.resize(limit);
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += L' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct Shown {
  Cells cells{};
  bool blink = false;
  bool cursor_visible = false;
  int cursor_x = 1;
  int cursor_y = 1;
};

class TerminalBackend;
TerminalBackend* open_terminal = nullptr;

class TerminalBackend final : public Backend {
 public:
  TerminalBackend() = default;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;
  ~TerminalBackend() override { Restore(); }

  static std::unique_ptr<TerminalBackend> Open(int in_fd, int out_fd, std::string_view term,
                                               std::string* problem);

  void Present(const Frame& frame) override;
  void Wait(WaitKind kind, int timeout_ms, std::deque<KeyWord>& keys) override;
  std::int64_t Milliseconds() const override { return MonotonicMs() - start_ms_; }

  void Restore();

 private:
  bool Start(int in_fd, int out_fd, const std::string& term);
  void SetUpColours();
  void UpdateSize();
  void AskToGrow();
  void ShowNotice();
  void Repaint();
  void Draw(bool everything);
  void HandleSignals();
  void Suspend();
  // Decodes the input that is there; true when more is left than one round takes.
  bool ReadInput(std::deque<KeyWord>& keys);
  void Deliver(const std::deque<KeyWord>& fresh, std::deque<KeyWord>& keys);
  void PollInput(int timeout_ms);
  cchar_t CellChar(const Cell& cell, bool blink) const;

  SCREEN* screen_ = nullptr;
  std::FILE* out_file_ = nullptr;
  std::FILE* in_file_ = nullptr;
  int in_fd_ = -1;
  int out_fd_ = -1;
  termios in_modes_{};
  termios out_modes_{};
  bool in_modes_saved_ = false;
  bool out_modes_saved_ = false;
  std::string previous_locale_;
  bool open_ = false;

  std::int64_t start_ms_ = MonotonicMs();
  ColourPlan plan_;
  std::array<wchar_t, 256> glyphs_{};
  KeyDecoder decoder_;
  int esc_delay_ms_ = kDefaultEscDelayMs;
  std::int64_t pending_since_ = 0;

  int rows_ = 0;
  int columns_ = 0;
  bool too_small_ = false;

  Shown wanted_;  // the last frame presented
  bool has_frame_ = false;
  Shown shown_;  // what the terminal shows of it
  bool shown_valid_ = false;
};

std::unique_ptr<TerminalBackend> TerminalBackend::Open(int in_fd, int out_fd, std::string_view term,
                                                       std::string* problem) {
  const char* from_environment = std::getenv("TERM");
  const std::string name = term.empty()
                               ? std::string(from_environment != nullptr ? from_environment : "")
                               : std::string(term);
  const auto say = [&](const std::string& why) {
    if (problem != nullptr) *problem = why;
    return nullptr;
  };
  const std::string term_text =
      name.empty() ? std::string("TERM ist nicht gesetzt") : "TERM=" + Utf8ToCp437Lossy(name);
  if (open_terminal != nullptr) return say("nimbo: Das Terminal ist schon geöffnet."_cp);
  if (isatty(in_fd) == 0 || isatty(out_fd) == 0) {
    return say("nimbo braucht ein Terminal (" + term_text + "), Ein- oder Ausgabe ist umgeleitet.");
  }
  const std::string no_terminal = "nimbo braucht ein Terminal (" + term_text + ").";
  if (name.empty()) return say(no_terminal);
  std::string type = name;
  std::string notice;
  switch (CheckTerminalType(name, out_fd)) {
    case TerminalType::kUsable:
      break;
    case TerminalType::kUnusable:
      return say(no_terminal);
    case TerminalType::kUnknown:
      // Over ssh the machine often lacks the description of the user's own terminal.
      if (!SpeaksXterm(name) ||
          CheckTerminalType(kXtermFallback, out_fd) != TerminalType::kUsable) {
        return say("nimbo kennt das Terminal nicht (" + term_text + "). TERM=" + kXtermFallback +
                   " setzen oder die Beschreibung des Terminals installieren (Debian: "
                   "ncurses-term).");
      }
      type = kXtermFallback;
      notice = term_text + " unbekannt, " + kXtermFallback + " benutzt.\n";
      break;
  }
  auto terminal = std::make_unique<TerminalBackend>();
  if (!terminal->Start(in_fd, out_fd, type)) return say(no_terminal);
  // Held with the other console texts until the terminal is given back.
  if (!notice.empty()) WriteErr(notice);
  return terminal;
}

bool TerminalBackend::Start(int in_fd, int out_fd, const std::string& term) {
  in_fd_ = in_fd;
  out_fd_ = out_fd;
  in_modes_saved_ = tcgetattr(in_fd, &in_modes_) == 0;
  out_modes_saved_ = tcgetattr(out_fd, &out_modes_) == 0;
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  previous_locale_ = locale != nullptr ? locale : "C";
  UseUtf8Locale();

  InstallSignalHandlers();
  ArmTerminalRestore(in_fd, out_fd);
  const int out_copy = fcntl(out_fd, F_DUPFD_CLOEXEC, 0);
  const int in_copy = fcntl(in_fd, F_DUPFD_CLOEXEC, 0);
  out_file_ = out_copy >= 0 ? fdopen(out_copy, "w") : nullptr;
  in_file_ = in_copy >= 0 ? fdopen(in_copy, "r") : nullptr;
  if (out_file_ != nullptr && in_file_ != nullptr) {
    screen_ = newterm(term.c_str(), out_file_, in_file_);
  }
  if (screen_ == nullptr) {
    if (out_file_ != nullptr) std::fclose(out_file_);
    if (in_file_ != nullptr) std::fclose(in_file_);
    if (out_file_ == nullptr && out_copy >= 0) close(out_copy);
    if (in_file_ == nullptr && in_copy >= 0) close(in_copy);
    out_file_ = in_file_ = nullptr;
    DisarmTerminalRestore();
    RemoveSignalHandlers();
    std::setlocale(LC_CTYPE, previous_locale_.c_str());
    return false;
  }

  set_term(screen_);
  WriteAll(out_fd, kAltSendsEsc);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  // The decoder times a lone ESC itself; curses only takes sequences that are there whole.
  set_escdelay(0);
  // Output is never cut short because a key is waiting.
  typeahead(-1);
  SetUpColours();
  glyphs_ = ScreenGlyphs([](wchar_t c) { return wcwidth(c); });
  decoder_ = KeyDecoder(BindTerminfoKeys(LookUpKey));
  esc_delay_ms_ = EscDelayMs();
  SetTerminalRestoreSequence(RestoreSequence());

  open_ = true;
  open_terminal = this;
  HoldConsoleOutput();
  HookExitStep([] { RestoreTerminal(); });

  UpdateSize();
  Repaint();
  if (too_small_) AskToGrow();
  if (too_small_) ShowNotice();
  return true;
}

void TerminalBackend::SetUpColours() {
  plan_ = {};
  if (!has_colors() || start_color() == ERR) return;
  plan_ = PlanColours(COLORS, COLOR_PAIRS, EnvironmentColours().terminal_colours);
  if (plan_.depth == ColourDepth::kNone) return;
  const auto ink = [&](int bios) { return plan_.ink[bios]; };
  // Pair 0 is what curses returns to after every update. Where it is not needed for grey on
  // black, the terminal's own colours make that return the shortest.
  if (plan_.grey_on_black_is_pair0) {
    assume_default_colors(ink(7), ink(0));
  } else {
    use_default_colors();
  }
  const int colours = ColoursOf(plan_);
  for (int bg = 0; bg < colours; ++bg) {
    for (int fg = 0; fg < colours; ++fg) {
      const int pair = PairOf(fg, bg, plan_);
      // Direct colours are 24-bit numbers, more than init_pair's shorts hold.
      if (pair > 0) init_extended_pair(pair, ink(fg), ink(bg));
    }
  }
}

void TerminalBackend::UpdateSize() {
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
  rows_ = LINES;
  columns_ = COLS;
  too_small_ = rows_ < kRows || columns_ < kColumns;
}

// xterm and its kin grow their window on request; others ignore it.
void TerminalBackend::AskToGrow() {
  const std::string request = "\x1b[8;" + std::to_string(std::max(rows_, kRows)) + ";" +
                              std::to_string(std::max(columns_, kColumns)) + "t";
  if (write(out_fd_, request.data(), request.size()) < 0) return;
  pollfd wake{SignalWakeFd(), POLLIN, 0};
  if (wake.fd >= 0 && poll(&wake, 1, kGrowWaitMs) > 0 && TakeWindowChange()) {
    DrainSignalWake();
    UpdateSize();
    Repaint();
  }
}

void TerminalBackend::ShowNotice() {
  werase(stdscr);
  const std::vector<std::wstring> lines = WrapWords(TooSmallNotice(columns_, rows_), columns_);
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    const int length = static_cast<int>(lines[i].size());
    mvwaddnwstr(stdscr, top + static_cast<int>(i), std::max(0, (columns_ - length) / 2),
                lines[i].c_str(), length);
  }
  curs_set(0);
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  shown_valid_ = false;
}

// The terminal's content is unknown after a resize or a stop: everything is written anew.
void TerminalBackend::Repaint() {
  werase(stdscr);
  clearok(curscr, TRUE);
  shown_valid_ = false;
  if (has_frame_) {
    Draw(true);
  } else {
    curs_set(0);
    leaveok(stdscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
  }
}

cchar_t TerminalBackend::CellChar(const Cell& cell, bool blink) const {
  const CellLook look = LookOf(cell.attr, blink, plan_);
  attr_t attrs = A_NORMAL;
  if (look.bold) attrs |= A_BOLD;
  if (look.blink) attrs |= A_BLINK;
  if (look.reverse) attrs |= A_REVERSE;
  const wchar_t text[2] = {glyphs_[static_cast<unsigned char>(cell.ch)], L'\0'};
  cchar_t c{};
  setcchar(&c, text, attrs, static_cast<short>(look.pair), nullptr);
  return c;
}

void TerminalBackend::Draw(bool everything) {
  const bool all = everything || !shown_valid_ || wanted_.blink != shown_.blink;
  bool changed = false;
  std::array<cchar_t, kColumns> run{};
  for (int y = 0; y < kRows; ++y) {
    int x = 0;
    while (x < kColumns) {
      const auto at = [&](int col) { return static_cast<std::size_t>(y * kColumns + col); };
      if (!all && wanted_.cells[at(x)] == shown_.cells[at(x)]) {
        ++x;
        continue;
      }
      int length = 0;
      while (x + length < kColumns &&
             (all || !(wanted_.cells[at(x + length)] == shown_.cells[at(x + length)]))) {
        run[static_cast<std::size_t>(length)] =
            CellChar(wanted_.cells[at(x + length)], wanted_.blink);
        ++length;
      }
      mvwadd_wchnstr(stdscr, y, x, run.data(), length);
      x += length;
      changed = true;
    }
  }
  const bool visible = wanted_.cursor_visible;
  const int cx = std::clamp(wanted_.cursor_x, 1, kColumns);
  const int cy = std::clamp(wanted_.cursor_y, 1, kRows);
  const bool was_visible = shown_valid_ && shown_.cursor_visible;
  const bool cursor_changed = all || visible != was_visible ||
                              (visible && (cx != shown_.cursor_x || cy != shown_.cursor_y));
  shown_ = wanted_;
  shown_.cursor_x = cx;
  shown_.cursor_y = cy;
  shown_valid_ = true;
  if (!changed && !cursor_changed) return;
  if (!visible && (all || was_visible)) curs_set(0);
  // A hidden cursor is left where the writing ends, which saves moving it.
  leaveok(stdscr, visible ? FALSE : TRUE);
  if (visible) wmove(stdscr, cy - 1, cx - 1);
  wnoutrefresh(stdscr);
  doupdate();
  if (visible && (all || !was_visible)) curs_set(1);
}

void TerminalBackend::Present(const Frame& frame) {
  wanted_.cells = frame.cells;
  wanted_.blink = frame.blink;
  wanted_.cursor_visible = frame.cursor_visible;
  wanted_.cursor_x = frame.cursor_x;
  wanted_.cursor_y = frame.cursor_y;
  has_frame_ = true;
  if (!open_ || too_small_) return;
  Draw(false);
}

void TerminalBackend::Suspend() {
  endwin();
  WriteAll(out_fd_, kAltModesBack);
  StopProcess();
  // Back from the stop: the next update puts the program's modes and screen back.
  WriteAll(out_fd_, kAltSendsEsc);
  UpdateSize();
  if (too_small_) {
    ShowNotice();
  } else {
    Repaint();
  }
}

void TerminalBackend::HandleSignals() {
  DrainSignalWake();
  if (const int sig = PendingEndSignal(); sig != 0) EndBySignal(sig);
  if (TakeStopRequest()) Suspend();
  if (TakeWindowChange()) {
    UpdateSize();
    if (too_small_) {
      ShowNotice();
    } else {
      Repaint();
    }
  }
}

// While the window is too small no key reaches the program, but Ctrl-C still ends it: the way
// out of a window that cannot be used, where nothing can be asked.
void TerminalBackend::Deliver(const std::deque<KeyWord>& fresh, std::deque<KeyWord>& keys) {
  for (const KeyWord key : fresh) {
    if (key == kCtrlZ) {
      // Stops the job as the suspend character does outside raw mode, at the next turn of the
      // wait; the keys typed around it wait for the program.
      kill(0, SIGTSTP);
      continue;
    }
    if (!too_small_) {
      keys.push_back(key);
    } else if (key == kCtrlC) {
      Quit();
    }
  }
}

bool TerminalBackend::ReadInput(std::deque<KeyWord>& keys) {
  std::deque<KeyWord> fresh;
  bool got = false;
  bool more = false;
  // Bounded, so that a flood of input cannot keep the screen from being shown.
  for (int i = 0;; ++i) {
    if (i == 4096) {
      more = true;
      break;
    }
    const int c = wgetch(stdscr);
    if (c == ERR) break;
    got = true;
    if (c >= KEY_MIN) {
      decoder_.FeedCode(c, fresh);
    } else {
      decoder_.FeedByte(static_cast<unsigned char>(c), fresh);
    }
  }
  if (got && decoder_.Pending()) pending_since_ = Milliseconds();
  if (decoder_.Pending() && Milliseconds() >= pending_since_ + esc_delay_ms_) {
    decoder_.Flush(fresh);
  }
  Deliver(fresh, keys);
  return more;
}

void TerminalBackend::PollInput(int timeout_ms) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
  const int count = fds[1].fd >= 0 ? 2 : 1;
  if (poll(fds, static_cast<nfds_t>(count), timeout_ms) <= 0) return;
  const short in = fds[0].revents;
  bool ended = (in & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  if (!ended && (in & POLLIN) != 0) {
    // Readable with nothing to read is the end of the input.
    int waiting = 0;
    ended = ioctl(in_fd_, FIONREAD, &waiting) == 0 && waiting == 0;
  }
  if (ended) EndBySignal(SIGHUP);
}

void TerminalBackend::Wait(WaitKind kind, int timeout_ms, std::deque<KeyWord>& keys) {
  if (!open_) {
    // The terminal is given back: as without a screen, nobody is there to press a key.
    if (kind == WaitKind::kKeyWait) keys.push_back(kEsc);
    if (kind == WaitKind::kDelay && timeout_ms > 0) poll(nullptr, 0, timeout_ms);
    return;
  }
  const std::int64_t deadline = Milliseconds() + std::max(timeout_ms, 0);
  const std::size_t before = keys.size();
  for (;;) {
    HandleSignals();
    const bool more = ReadInput(keys);
    if (kind == WaitKind::kKeyWait && keys.size() > before) return;
    if (more) continue;
    const std::int64_t now = Milliseconds();
    const std::int64_t escape_end = pending_since_ + esc_delay_ms_;
    // A key check waits for nothing but the rest of an escape sequence that has begun.
    std::int64_t until = kind == WaitKind::kKeyCheck ? now : deadline;
    if (kind == WaitKind::kKeyCheck && decoder_.Pending()) until = escape_end;
    if (now >= until) return;
    std::int64_t timeout = until - now;
    if (decoder_.Pending()) timeout = std::clamp<std::int64_t>(escape_end - now, 0, timeout);
    PollInput(static_cast<int>(timeout));
  }
}

void TerminalBackend::Restore() {
  if (!open_) return;
  open_ = false;
  if (open_terminal == this) open_terminal = nullptr;
  set_term(screen_);
  endwin();
  WriteAll(out_fd_, kAltModesBack);
  delscreen(screen_);
  screen_ = nullptr;
  std::fclose(out_file_);
  std::fclose(in_file_);
  out_file_ = in_file_ = nullptr;
  if (in_modes_saved_) tcsetattr(in_fd_, TCSANOW, &in_modes_);
  if (out_modes_saved_) tcsetattr(out_fd_, TCSANOW, &out_modes_);
  DisarmTerminalRestore();
  RemoveSignalHandlers();
  std::setlocale(LC_CTYPE, previous_locale_.c_str());
  ReleaseConsoleOutput();
}

}  // namespace

std::unique_ptr<Backend> OpenTerminal(std::string* problem) {
  return TerminalBackend::Open(STDIN_FILENO, STDOUT_FILENO, {}, problem);
}

std::unique_ptr<Backend> OpenTerminalOn(int in_fd, int out_fd, std::string_view term,
                                        std::string* problem) {
  return TerminalBackend::Open(in_fd, out_fd, term, problem);
}

void UseTerminal() {
  std::string problem;
  std::unique_ptr<Backend> terminal = OpenTerminal(&problem);
  if (!terminal) {
    WriteErr(problem + "\n");
    Halt(1);
  }
  SetBackend(std::move(terminal));
}

void RestoreTerminal() {
  if (open_terminal != nullptr) open_terminal->Restore();
}

std::optional<std::string_view> BadColourSetting() {
  const ColourSetting& s = EnvironmentColours();
  if (!s.bad) return std::nullopt;
  return std::string_view(*s.bad);
}

}  // namespace nimbo::platform
