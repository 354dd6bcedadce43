// Catches what goes through MessageProc while it lives, and gives the program's state back.
#pragma once

#include <string>
#include <vector>

#include "base/messages.h"

namespace nimbo::testing {

class MessageCapture {
 public:
  MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;
  ~MessageCapture();

  // The messages so far, in UTF-8.
  std::vector<std::string> Utf8() const;
  const std::vector<std::string>& Raw() const { return messages_; }
  void Clear() { messages_.clear(); }
  void Push(const std::string& message) { messages_.push_back(message); }

 private:
  std::vector<std::string> messages_;
  std::function<void(const std::string&)> previous_;
};

// Runs the start steps of the foundation services as if the program had these parameters.
void StartServicesWith(std::vector<std::string> params);

// A program register for one test; destroyed (releasing what is left) at its end.
class RegisterScope {
 public:
  RegisterScope();
  RegisterScope(const RegisterScope&) = delete;
  RegisterScope& operator=(const RegisterScope&) = delete;
  ~RegisterScope();
};

}  // namespace nimbo::testing
