#include "platform/console.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

struct HeldText {
  std::FILE* stream;
  std::string bytes;
};

bool messages_to_stderr = false;
bool holding = false;
std::vector<HeldText> held;

void Put(std::FILE* stream, std::string_view bytes) {
  if (bytes.empty()) return;
  if (holding) {
    if (held.empty() || held.back().stream != stream) held.push_back({stream, {}});
    held.back().bytes.append(bytes);
    return;
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

}  // namespace

void WriteOut(std::string_view cp437) { Put(stdout, Cp437ToUtf8(cp437)); }

void WriteErr(std::string_view cp437) {
  Put(stderr, Cp437ToUtf8(cp437));
  if (!holding) std::fflush(stderr);
}

void WriteOutRaw(std::string_view bytes) { Put(stdout, bytes); }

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

void ReleaseConsoleOutput() {
  holding = false;
  // Flushing after every piece keeps the order between the two streams.
  for (const HeldText& text : held) {
    std::fwrite(text.bytes.data(), 1, text.bytes.size(), text.stream);
    std::fflush(text.stream);
  }
  held.clear();
}

}  // namespace nimbo::platform
