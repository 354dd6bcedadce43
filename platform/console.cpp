#include "platform/console.h"

#include <cstdio>

#include "platform/cp437.h"

namespace nimbo::platform {
namespace {

bool messages_to_stderr = false;

void Put(std::FILE* stream, std::string_view bytes) {
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

}  // namespace

void WriteOut(std::string_view cp437) { Put(stdout, Cp437ToUtf8(cp437)); }

void WriteErr(std::string_view cp437) {
  Put(stderr, Cp437ToUtf8(cp437));
  std::fflush(stderr);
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

}  // namespace nimbo::platform
