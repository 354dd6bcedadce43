// The signals of the program while it runs on a terminal. An ending signal (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT) ends the program at its next wait through the exit steps and then kills it by
// that signal; a second one ends it at once. A window change or a stop wakes the waits. A crash
// (SIGSEGV, SIGBUS, SIGFPE, SIGABRT) puts the terminal back before the process dies. The
// handlers only set flags and write to a pipe, except where the process is about to die: then
// they remove the temporary file of a save first.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

namespace nimbo::platform {

// Installs the handlers, before the curses library starts so that it installs none of its own;
// SIGPIPE is ignored from then on. Installing twice changes nothing.
void InstallSignalHandlers();

// Gives every handler but the one of SIGPIPE back as it was before.
void RemoveSignalHandlers();

// Becomes readable when a signal wants the attention of a wait.
int SignalWakeFd();
void DrainSignalWake();

// The ending signal that came and is not handled yet, or 0.
int PendingEndSignal();

// True once the program ends, or is about to end, by a signal: it must write no files then.
bool EndingBySignal();

// Ends the program because of sig: runs the exit steps, flushes the output and dies by the
// signal's default action (exit status 128 + sig in a shell).
[[noreturn]] void EndBySignal(int sig);

// Dies at once by the signal's default action, whatever the program had set for it, without the
// exit steps.
[[noreturn]] void DieBy(int sig);

// True once after the window size changed, or a stop was asked for.
bool TakeWindowChange();
bool TakeStopRequest();

// Stops the process as SIGTSTP would and returns when it continues.
void StopProcess();

// Holds the ending signals back while it lives; one that came meanwhile arrives at its end.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;
  ~EndSignalsHeld();

 private:
  sigset_t before_;
};

// The hidden temporary file of the save in progress (saves run one after another), removed by
// any signal that ends the process before the file is renamed. Where the ending signals have
// no handler of the terminal (a batch command), they get one that removes the file and dies by
// the signal, until the file is forgotten. Both only while EndSignalsHeld, so that a handler
// finds neither a name without its file nor a file without its name.
void SetPendingFile(const std::string& path);
void ForgetPendingFile();

// What a crash or a second ending signal needs to give the terminal back: the terminal modes of
// both descriptors as they are now (before the curses library changes them), and the bytes
// that leave the screen mode (attributes off, cursor shown, keypad and alternate screen left).
void ArmTerminalRestore(int in_fd, int out_fd);
void SetTerminalRestoreSequence(std::string_view bytes);
void DisarmTerminalRestore();

}  // namespace nimbo::platform
