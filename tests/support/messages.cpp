/*
 * Swaps the global message handler for a collecting one while a capture lives, and ties the
 * register's creation and destruction to a scope.
 */
#include "tests/support/messages.h"

#include "base/lists.h"
#include "base/memory_register.h"
#include "platform/cp437.h"
#include "platform/params.h"

namespace nimbo::testing {

MessageCapture::MessageCapture() : previous_(base::MessageProc) {
  base::MessageProc = [this](const std::string& message) { messages_.push_back(message); };
}

// Captures that overlap must end in reverse order, since each puts back the handler it found at
// its start.
MessageCapture::~MessageCapture() { base::MessageProc = previous_; }

std::vector<std::string> MessageCapture::Utf8() const {
  std::vector<std::string> out;
  for (const std::string& m : messages_) out.push_back(platform::Cp437ToUtf8(m));
  return out;
}

void StartServicesWith(std::vector<std::string> params) {
  platform::SetParams(std::move(params));
  base::StartLists();
}

RegisterScope::RegisterScope() { base::CreateSpeicherRegister(); }

RegisterScope::~RegisterScope() { base::DestroySpeicherRegister(); }

}  // namespace nimbo::testing
