/*
 * Drives a program inside a private tmux server by running the tmux client once for each action.
 * Every session has its own socket and configuration file, named after the process and a counter,
 * which keeps sessions running side by side apart. Keys and sizes go in as tmux commands and
 * screens come back as the client's output. The waiting functions ask again after pauses of 20 ms
 * until they see what they look for or the time is up.
 */
#include "tests/support/tmux.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace nimbo::testing {
namespace {

std::atomic<int> sessions{0};

// Without descriptors poll simply sleeps, though a signal can end it early.
void Pause(int ms) { poll(nullptr, 0, ms); }

// Runs a program found on the path with its output captured; the exit code through ok.
std::string Run(const std::vector<std::string>& argv, bool* ok) {
  int out[2];
  if (pipe(out) != 0) {
    if (ok != nullptr) *ok = false;
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    // Errors share the pipe with normal output, so a failing command's message comes back as its
    // text.
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output inherited
    // from the parent, and 127 follows the shell's code for a command not found.
    _exit(127);
  }
  // While the parent held this write end, the read loop would never see the end of the output.
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (ok != nullptr) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return text;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& command, int columns, int rows,
                         const std::string& dir) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                           "/nimbo-test-" + std::to_string(getpid()) + "-" +
                           std::to_string(sessions++);
  socket_ = base + ".socket";
  config_ = base + ".conf";
  {
    // remain-on-exit keeps the pane, so that its exit status can be read.
    std::ofstream config(config_);
    // The enclosing block closes the file, and so flushes it, before tmux reads it. With the
    // status line off the program gets every row asked for, and an escape-time of 0 passes Esc on
    // without waiting for a longer sequence.
    config << "set -g default-terminal tmux-256color\n"
           << "set -g remain-on-exit on\n"
           << "set -g escape-time 0\n"
           << "set -g status off\n";
  }
  std::vector<std::string> args = {
      "new-session", "-d", "-s", "test", "-x", std::to_string(columns), "-y", std::to_string(rows)};
  if (!dir.empty()) {
    args.push_back("-c");
    args.push_back(dir);
  }
  args.push_back(command);
  // This tells whether tmux made the session, not how the command fares in it.
  Tmux(args, &ok_);
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  std::remove(socket_.c_str());
  std::remove(config_.c_str());
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args, bool* succeeded) {
  // tmux reads the file given with -f when its server starts, so it matters for the first call.
  std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", config_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, succeeded);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) Tmux({"send-keys", "-t", "test", key});
}

// With -l the text is taken literally: "Enter" arrives as five letters here, while SendKeys
// presses the key.
void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-t", "test", "-l", text}); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "test", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::Screen() { return Tmux({"capture-pane", "-p", "-t", "test"}); }

std::string TmuxSession::ScreenWithEscapes() {
  return Tmux({"capture-pane", "-p", "-e", "-t", "test"});
}

std::string TmuxSession::Display(const std::string& format) {
  std::string text = Tmux({"display-message", "-p", "-t", "test", format});
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string TmuxSession::Transcript() {
  // A start of "-" means the beginning of the history, so lines that have scrolled off are
  // included.
  return Tmux({"capture-pane", "-p", "-S", "-", "-t", "test"});
}

bool TmuxSession::WaitFor(const std::string& text, int timeout_ms) {
  // Only the pauses are counted, not the time the tmux calls take, so the real wait can be longer
  // than timeout_ms. The look comes before the time check, so even a timeout of 0 looks once.
  for (int waited = 0;; waited += 20) {
    if (Screen().find(text) != std::string::npos) return true;
    if (waited >= timeout_ms) return false;
    Pause(20);
  }
}

std::optional<int> TmuxSession::WaitForExit(int timeout_ms) {
  for (int waited = 0;; waited += 20) {
    const std::string state =
        Tmux({"display-message", "-p", "-t", "test", "#{pane_dead} #{pane_dead_status}"});
    // A pane whose program exited with 3 answers "1 3", and the number is read from after the two
    // leading characters; a pane still running starts with "0".
    if (state.rfind("1 ", 0) == 0) return std::atoi(state.c_str() + 2);
    if (waited >= timeout_ms) return std::nullopt;
    Pause(20);
  }
}

}  // namespace nimbo::testing
