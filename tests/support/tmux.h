// A program run in a real terminal for tests: a detached tmux session of its own size on a tmux
// server of its own (its own socket file, no user configuration), fed with keys and read from the
// screen; the server is ended and its files removed when the session object goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbo::testing {

class TmuxSession {
 public:
  // Runs command (through sh -c) in dir (empty: the current directory) with TERM=tmux-256color.
  explicit TmuxSession(const std::string& command, int columns = 80, int rows = 25,
                       const std::string& dir = "");
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();

  bool ok() const { return ok_; }

  // Keys by tmux's names ("a", "Enter", "F1", "C-Left", "M-x"), one after the other.
  void SendKeys(const std::vector<std::string>& keys);
  // Text typed as it is.
  void Type(const std::string& text);
  void Resize(int columns, int rows);

  // The screen as text, one line per row; the transcript has the lines scrolled off above it.
  std::string Screen();
  std::string Transcript();
  // The screen with its colours and attributes as escape sequences (capture-pane -e).
  std::string ScreenWithEscapes();
  // A tmux format of the pane, "#{alternate_on}" or "#{cursor_flag}".
  std::string Display(const std::string& format);
  // Waits until the screen shows text; false when it did not within timeout_ms.
  bool WaitFor(const std::string& text, int timeout_ms = 10000);
  // The program's exit status once it has ended, waiting at most timeout_ms.
  std::optional<int> WaitForExit(int timeout_ms = 10000);

 private:
  std::string Tmux(const std::vector<std::string>& args, bool* succeeded = nullptr);

  std::string socket_;
  std::string config_;
  bool ok_ = false;
};

}  // namespace nimbo::testing
