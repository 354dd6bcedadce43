// A program run as a child for the benchmarks that watch a whole run: on a pseudo-terminal of
// 80 x 25 (as its input and output) or with its output thrown away, and traced only so far as
// to stop it at its exit, where its peak memory is read. getrusage of a child would count the
// benchmark's own memory, which the child shares until it starts the program.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/pseudo_terminal.h"

namespace nimbo::bench {

struct ChildSetup {
  std::vector<std::string> args;  // the program first
  std::vector<std::string> env;   // "NAME=value" on top of the benchmark's environment
  std::string dir;                // the working directory
  bool on_terminal = true;        // else standard input, output and error are /dev/null
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildSetup& setup);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is killed and reaped.
  ~ChildProcess();

  bool Started() const { return pid_ > 0; }

  // Milliseconds from the start to the last byte of output before it rests for quiet_ms, once
  // the output (all since the start) holds the UTF-8 text; −1 when that did not come within
  // timeout_ms. A frame is written in one go before the program waits, so that with text from
  // it this is the time when the frame was complete.
  double OutputRestsAfter(std::string_view text, int quiet_ms, int timeout_ms);
  // Reads the terminal until its output (all since the start) holds the UTF-8 text.
  bool WaitForOutput(std::string_view text, int timeout_ms);
  void Type(std::string_view bytes);

  // Waits for the end: the exit status, or −1 when the child did not end within timeout_ms.
  int Wait(int timeout_ms);
  // The peak resident memory in KiB, as the child had it at its exit; 0 before.
  long PeakKib() const { return peak_kib_; }

 private:
  double MsSinceStart() const;
  // Reads what the terminal has, and handles a stop of the child; false once it has ended.
  bool Pump(int wait_ms);
  void HandleStop(int status);

  testing::PseudoTerminal pty_;
  pid_t pid_ = -1;
  bool ended_ = false;
  int exit_status_ = -1;
  long peak_kib_ = 0;
  std::string output_;
  double last_output_ms_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace nimbo::bench
