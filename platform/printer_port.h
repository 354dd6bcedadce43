// The printer port LPT1: a file, a device or a command that NIMBO_LPT1 names, else LPT1.PRN in the
// working directory. Each printout is a job of its own that opens its destination when it starts
// and closes it at its end, and that never blocks the program.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimbo::platform {

// The status bytes of the BIOS printer service that the port gives.
inline constexpr std::uint8_t kPrinterReady = 0x90;
inline constexpr std::uint8_t kPrinterNoPaper = 0x28;
inline constexpr std::uint8_t kPrinterNotConnected = 0x30;
// No BIOS status has bit 1 set: the port's own for a file that it may not write.
inline constexpr std::uint8_t kPrinterAccessDenied = 0x02;

// The start: reads NIMBO_LPT1 once (unset or empty: LPT1.PRN), opens nothing, and ignores
// SIGPIPE and SIGXFSZ, so that a destination that fails is an error, never the program's death.
void OpenPrinterPort();

// Whether what a printing command writes reaches the program's own output (batch) or is thrown
// away (the interactive program, whose screen it would garble). Thrown away at start.
void ShowPrinterCommandOutput(bool shown);

// One printout. Bytes queued before Start wait in the job; after it they go out as far as the
// destination takes them at once, the rest whenever Pump is called again.
class PrinterJob {
 public:
  PrinterJob() = default;
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;
  // Abort, if the job was not finished.
  ~PrinterJob();

  void Queue(std::string_view bytes);
  // Opens the destination: a file or device for appending without blocking (a FIFO without a
  // reader is not connected; a file that is not the user's to replace is kPrinterAccessDenied),
  // or "|command" run by /bin/sh -c with the stream on its standard input. kPrinterReady, or the
  // status of why not; nothing has been sent then.
  [[nodiscard]] std::uint8_t Start();
  // Sends what it can of the queue now; the status: kPrinterReady while all is well, else that
  // of the first failure (no space: kPrinterNoPaper; anything else: kPrinterNotConnected), after
  // which nothing more is sent.
  [[nodiscard]] std::uint8_t Pump();
  // Nothing queued is left to send.
  bool Drained() const { return pending_.empty(); }
  // How many bytes the destination has taken: written to a file or device, or read by the
  // command (or FIFO reader) out of its pipe. Bytes that only wait in the pipe are not taken.
  std::uint64_t Taken() const;
  // Ends the stream: a file or device is closed at once, a pipe once its reader has taken all
  // (so that Taken still sees how far it got) or has gone. Call Pump until Drained first.
  void Finish();
  // After Finish: whether the destination is done (the pipe closed and its command ended; a file
  // at once), and the status it left: a command that ended other than with 0, or a reader that
  // went before it had read everything, is kPrinterNotConnected.
  [[nodiscard]] bool Finished();
  std::uint8_t Status() const { return status_; }
  // Stops at once: queued bytes dropped, the destination closed, a command still running ended.
  void Abort();

 private:
  // What was written and still lies in the pipe; 0 for other destinations.
  std::uint64_t Unread() const;
  void Close();

  std::string pending_;
  std::uint8_t status_ = kPrinterReady;
  int fd_ = -1;
  pid_t child_ = -1;
  bool started_ = false;
  bool pipe_ = false;
  bool ending_ = false;
  std::uint64_t written_ = 0;
};

}  // namespace nimbo::platform
