/*
 * Starts a child process, collects what it writes through pipes and reports how it ended. Both
 * public run functions go through Run, which builds the argument and environment arrays, spawns
 * the child, closes its own write ends, drains the pipes and only then reaps the child. The
 * remaining functions split output into lines and read files, either at once or by trying again
 * until there are bytes.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

namespace nimbo::testing {
namespace {

// Reads both pipes to their ends; an output without a pipe (-1) is not waited for.
void Drain(int out_fd, int err_fd, ProcessResult& result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* targets[2] = {&result.out, &result.err};
  int open_count = out_fd < 0 ? 1 : 2;
  while (open_count > 0) {
    // Waiting on both pipes together keeps the child from getting stuck on one full pipe while the
    // test reads the other. A negative descriptor is skipped by poll, which is how a missing or
    // finished pipe drops out.
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      } else {
        targets[i]->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
}

// The '=' stays in the name so that names compare whole: "PATH=/bin" gives "PATH=", which differs
// from "PATHS=".
std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=') + 1); }

}  // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  for (const std::string& e : extra) {
    // The old entry goes before the new one is added, so "A=1" followed by "A=2" in extra leaves
    // just "A=2".
    std::erase_if(entries, [&](const std::string& old) { return NameOf(old) == NameOf(e); });
    entries.push_back(e);
  }
  return entries;
}

// The pointers lead into the strings' own buffers, so texts must outlive the result and must not
// be changed while it is in use.
std::vector<char*> ExecPointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

namespace {

// Standard output on out_fd, or kept in the result when it is -1.
ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, const std::string& dir, int out_fd) {
  ProcessResult result;
  std::vector<std::string> arg_texts{program};
  arg_texts.insert(arg_texts.end(), args.begin(), args.end());
  std::vector<std::string> env_texts = EnvironmentWith(env);
  const std::vector<char*> argv = ExecPointers(arg_texts);
  const std::vector<char*> envp = ExecPointers(env_texts);
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  // Close-on-exec keeps the pipe ends out of programs that other threads start meanwhile; the
  // copies that dup2 makes at 1 and 2 stay open in the child. A failed pipe or spawn returns the
  // defaults, exit code -1 and signal 0.
  if (out_fd < 0 && pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    if (out_fd < 0) {
      close(out_pipe[0]);
      close(out_pipe[1]);
    }
    return result;
  }
  // posix_spawn rather than fork: the child shares nothing with the test's other threads.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd < 0 ? out_pipe[1] : out_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = -1;
  const bool started =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write ends before draining, or the pipes would never report
  // their end.
  if (out_fd < 0) close(out_pipe[1]);
  close(err_pipe[1]);
  if (!started) {
    if (out_fd < 0) close(out_pipe[0]);
    close(err_pipe[0]);
    return result;
  }
  Drain(out_pipe[0], err_pipe[0], result);
  int status = 0;
  // Reaping comes after draining, because a child with more output than a pipe holds cannot end
  // until someone reads it. An exit with 3 gives exit_code 3 and signal 0; death by signal 9 gives
  // signal 9 and leaves exit_code at -1.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env, const std::string& dir) {
  return Run(program, args, env, dir, -1);
}

ProcessResult RunProcessWithOutput(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, int out_fd) {
  return Run(program, args, env, {}, out_fd);
}

std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line, but empty lines between others are kept: "a\n\nb\n" gives
  // "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    const std::string text = ReadFile(path);
    // The first bytes seen are returned, so a file still being written may come back in part.
    if (!text.empty()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

}  // namespace nimbo::testing
