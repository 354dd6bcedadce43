#include "platform/console.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/signals.h"

namespace nimbo::platform {
namespace {

struct HeldText {
  std::FILE* stream;
  std::string bytes;
};

bool messages_to_stderr = false;
bool holding = false;
std::vector<HeldText> held;
bool results = false;
int results_error = 0;

// Standard output is written without a buffer of the C library, so that the error of every
// write is the one it had, and nothing is left behind to be written at the end.
int WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // An output that another program made non-blocking takes the bytes when it has room.
      pollfd out{.fd = STDOUT_FILENO, .events = POLLOUT, .revents = 0};
      poll(&out, 1, -1);
    } else {
      return written < 0 ? errno : EIO;
    }
  }
  return 0;
}

void PutOut(std::string_view bytes) {
  if (results && results_error != 0) return;
  const int error = WriteAll(bytes);
  if (error == 0 || !results) return;
  if (error == EPIPE) DieBy(SIGPIPE);
  results_error = error;
}

void Emit(std::FILE* stream, std::string_view bytes) {
  if (stream == stdout) {
    PutOut(bytes);
    return;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

void Put(std::FILE* stream, std::string_view bytes) {
  if (bytes.empty()) return;
  if (holding) {
    if (held.empty() || held.back().stream != stream) held.push_back({stream, {}});
    held.back().bytes.append(bytes);
    return;
  }
  Emit(stream, bytes);
}

}  // namespace

void WriteOut(std::string_view cp437) { Put(stdout, Cp437ToUtf8(cp437)); }

void WriteErr(std::string_view cp437) { Put(stderr, Cp437ToUtf8(cp437)); }

void WriteOutRaw(std::string_view bytes) { Put(stdout, bytes); }

void TreatOutputAsResults(bool on) {
  results = on;
  results_error = 0;
}

int ResultsError() { return results_error; }

void WriteMessage(std::string_view cp437) {
  if (messages_to_stderr) {
    WriteErr(cp437);
  } else {
    WriteOut(cp437);
  }
}

void SendMessagesToStderr(bool on) { messages_to_stderr = on; }

void HoldConsoleOutput() {
  std::fflush(stdout);
  std::fflush(stderr);
  holding = true;
}

// Each piece goes out whole before the next, which keeps the order between the two streams.
void ReleaseConsoleOutput() {
  holding = false;
  for (const HeldText& text : held) Emit(text.stream, text.bytes);
  held.clear();
}

}  // namespace nimbo::platform
