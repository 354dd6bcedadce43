#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace nimbo::testing {
namespace {

// Reads what the program writes to the descriptors that are open (not -1) until it closes them.
void Drain(int out_fd, int err_fd, ProcessResult& result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* targets[2] = {&result.out, &result.err};
  int open_count = (out_fd >= 0) + (err_fd >= 0);
  while (open_count > 0) {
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

// Standard output on out_fd, or kept in the result when it is -1.
ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& env, int out_fd) {
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  ProcessResult result;
  if ((out_fd < 0 && pipe(out_pipe) != 0) || pipe(err_pipe) != 0) return result;
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    dup2(out_fd < 0 ? out_pipe[1] : out_fd, 1);
    dup2(err_pipe[1], 2);
    if (out_fd < 0) close(out_pipe[0]);
    close(err_pipe[0]);
    for (const std::string& entry : env) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (out_fd < 0) close(out_pipe[1]);
  close(err_pipe[1]);
  Drain(out_pipe[0], err_pipe[0], result);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
  return Run(program, args, env, -1);
}

ProcessResult RunProcessWithOutput(const std::string& program, const std::vector<std::string>& args,
                                   const std::vector<std::string>& env, int out_fd) {
  return Run(program, args, env, out_fd);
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
    if (!text.empty()) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

}  // namespace nimbo::testing
