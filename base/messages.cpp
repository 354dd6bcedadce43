/*
 * Passes reports to one replaceable procedure, keeps the closing line for the program's end, and
 * stops the program when an abstract method is called.
 */
#include "base/messages.h"

#include "base/command_line.h"
#include "base/numbers.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/program_exit.h"

namespace nimbo::base {
namespace {

std::string closing_line;

}  // namespace

std::function<void(const std::string&)> MessageProc = ConsoleMessage;

void Report(const std::string& developer, const std::string& user) {
  const std::string& text = Verbose() ? developer : user;
  if (!text.empty()) MessageProc(text);
}

void ConsoleMessage(const std::string& message) { platform::WriteMessage(message + "\n"); }

const std::string& ClosingLine() { return closing_line; }

void SetClosingLine(std::string_view text) { closing_line = std::string(text.substr(0, 80)); }

void Abstract(std::string_view method) {
  // Set first, because Halt does not return. The fixed words take 46 of the 80 characters, so a
  // method name of up to 34 leaves the sentence whole; a longer one pushes its end out.
  SetClosingLine(" Call to abstract method " + std::string(method.substr(0, 80)) +
                 "().  Program aborted.");
  platform::Halt(1);
}

void Assert(bool cond, std::uint16_t number) {
  if (!cond) MessageProc("Warning: Assert-Fail at No " + IntStr(number) + ".");
}

void NoAction() {}

void StartUtilities() {
  MessageProc = ConsoleMessage;
  // A remote drive without a network gets neither a message nor exclusive access; the local hint
  // also needs Verbose().
  const bool remote = platform::IsRemoteDrive();
  if (platform::NetworkPresent() && remote) {
    MessageProc("Ein Netzwerk läuft! Exklusiver Zugriff gesetzt."_cp);
    platform::SetExclusiveAccess(true);
  } else if (Verbose() && !remote) {
    MessageProc("Lokales Laufwerk.");
  }
}

}  // namespace nimbo::base
