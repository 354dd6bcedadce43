// A printout on the printer port: the set-up of the chosen character set, page header lines,
// list lines with a left indent, separators after every few lines (underlined where the printer
// can, dashed where it cannot), and form feeds at the ends of pages.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/lists.h"
#include "platform/printer_port.h"

namespace nimbo::printer {

// The entries of a sequence table.
enum Sequence : std::uint8_t {
  kReset = 0,
  kLargeSpacing = 1,
  kSmallSpacing = 2,
  kBoldOn = 3,
  kBoldOff = 4,
  kUnderlineOn = 7,
  kUnderlineOff = 8,
  kPitch78 = 11,
  kPitch94 = 12,
  kPitch130 = 13,
};
using SequenceTable = std::array<std::string_view, 14>;

// The character sets by their choice number: 1 ASCII, 2 Roman-8 (PCL), 3 ISO-21 (ESC/P).
inline constexpr int kAscii = 1, kRoman8 = 2, kIso21 = 3;

struct PrinterSetup {
  int charset = kRoman8;
  int page_length = 64;
  int indent = 7;
  int pitch = 2;  // 1: 78, 2: 94, 3: 130 columns
  bool large_spacing = true;
  bool form_feed_by_hand = false;
  std::uint16_t entries = 0;
  bool send_reset = true;
};

// How a printout may wait for its destination: asking about a key pressed meanwhile, or
// silently (a batch command), giving up once the destination has taken nothing for a while.
enum class Waiting { kAskOnKey, kSilent };

// How long a silent printout waits for a destination that takes nothing: 30 seconds. A test
// build takes another number of milliseconds from NIMBO_PRINTER_STALL_MS, so that its tests
// need not wait that long.
std::chrono::milliseconds StallLimit();

class TPrinter : public base::THeapList {
 public:
  // Nothing when register or budget refuse. The set-up sequences are queued, not sent: nothing
  // reaches the port before CheckStatus.
  static TPrinter* Init(const PrinterSetup& setup, Waiting waiting,
                        std::chrono::milliseconds stall_limit = StallLimit());
  TPrinter(const PrinterSetup& setup, Waiting waiting, std::chrono::milliseconds stall_limit);

  const SequenceTable& Sequences() const { return *table_; }
  bool CanUnderline() const { return !(*table_)[kUnderlineOn].empty(); }
  int LineWidth() const { return width_; }

  // A header line (none beyond a page); false when memory is short for it.
  [[nodiscard]] bool AddHeader(std::string_view text);
  void SetSeparator(int interval);
  // The pages of entries lines (0: of the printout's), as "1 Seite" or "3 Seiten".
  std::string PageCountText(int entries) const;
  // Starts the printout on the port: true when the printer is ready, else its message.
  [[nodiscard]] bool CheckStatus();
  void PrintHeaders();
  void PrintEntry(std::string_view text);
  bool PageFull() const;
  void EndPage(bool final);

  // Lets the port take what is queued: false (after the message) when the destination failed,
  // the user stopped the printout while it waited, or a silent wait gave up. Nothing more is sent
  // after a false.
  [[nodiscard]] bool Deliver();
  // The end of the stream, waited for like Deliver.
  [[nodiscard]] bool Finish();
  bool Failed() const { return failed_; }

 private:
  void Send(std::string_view sequence);
  void Raw(std::string_view bytes);
  void PrintLine(std::string_view text);
  std::string SeparatorLine() const;
  [[nodiscard]] bool Fail(std::uint8_t status);
  // One short wait for the port; false when the user stops the printout, or (after the
  // message) when a silent wait gives up.
  [[nodiscard]] bool WaitForPort();
  [[nodiscard]] bool WaitPatiently();

  const SequenceTable* table_;
  platform::PrinterJob job_;
  Waiting waiting_;
  std::chrono::milliseconds stall_limit_;
  std::uint64_t taken_ = 0;
  std::chrono::steady_clock::time_point last_progress_;
  int entries_;
  int indent_;
  int interval_ = 0;
  int width_ = 94;
  int lines_on_page_ = 0;
  int page_length_;
  bool form_feed_by_hand_;
  char line_char_;
  bool failed_ = false;
};

// The message of a printer status byte; empty for ready.
std::string StatusMessage(std::uint8_t status);

}  // namespace nimbo::printer
