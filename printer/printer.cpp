/*
 * Queues the bytes of a printout in a port job and feeds them out. The constructor picks a
 * sequence table and queues the set-up, CheckStatus starts the job, the print methods queue lines,
 * and Deliver and Finish pump and wait. Page ends and separators are both reckoned from
 * lines_on_page_. Once failed_ is set, Raw drops further bytes and Deliver and Finish return
 * false.
 */
#include "printer/printer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/messages.h"
#include "base/numbers.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/waits.h"
#include "tui/echo_line.h"

namespace nimbo::printer {
namespace {

using namespace std::literals;

// ESC written as \033: an octal escape ends after three digits, so a letter or digit may follow.
constexpr SequenceTable kPcl = {"\033E"sv, "\033&l6D"sv, "\033&l8D"sv, "\033(s3B"sv, "\033(s0B"sv,
                                ""sv,      ""sv,         "\033&d0D"sv, "\033&d@"sv,  ""sv,
                                ""sv,      "\033&k0S"sv, "\033&k4S"sv, "\033&k2S"sv};
// The sv suffix keeps the zero byte at the end of \033-\000, which a plain C string would lose.
constexpr SequenceTable kEscP = {"\033@"sv, "\0332"sv, "\0330"sv,     "\033E"sv,     "\033F"sv,
                                 ""sv,      ""sv,      "\033-\001"sv, "\033-\000"sv, ""sv,
                                 ""sv,      "\033P"sv, "\033M"sv,     "\033P\017"sv};
// The empty underline entries make CanUnderline false, so with this table separators are dashed
// lines of their own.
constexpr SequenceTable kAsciiSet = {"\033@\033t\001"sv,
                                     ""sv,
                                     ""sv,
                                     "\033E"sv,
                                     "\033F"sv,
                                     ""sv,
                                     ""sv,
                                     ""sv,
                                     ""sv,
                                     ""sv,
                                     ""sv,
                                     "\033P"sv,
                                     "\033M"sv,
                                     "\033g"sv};

constexpr char kEsc = 27;
constexpr char kFormFeed = 12;
constexpr int kTickMs = 55;
constexpr std::chrono::milliseconds kStallLimit = std::chrono::seconds(30);

#ifdef NIMBO_PRINTER_STALL

// A limit that cannot be read would let a test wait the whole real one: the program stops.
std::chrono::milliseconds LimitFromEnvironment() {
  const char* value = std::getenv("NIMBO_PRINTER_STALL_MS");
  if (value == nullptr) return kStallLimit;
  const std::string text = value;
  // Nine digits at most, so 999999999 at the highest, fit a long of 32 bits: std::stol below
  // cannot throw.
  if (text.empty() || text.size() > 9 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    platform::WriteErr("NIMBO_PRINTER_STALL_MS: not a number of milliseconds: " + text + "\n");
    std::_Exit(2);
  }
  return std::chrono::milliseconds(std::stol(text));
}

#else

std::chrono::milliseconds LimitFromEnvironment() { return kStallLimit; }

#endif

}  // namespace

std::chrono::milliseconds StallLimit() {
  static const std::chrono::milliseconds limit = LimitFromEnvironment();
  return limit;
}

TPrinter* TPrinter::Init(const PrinterSetup& setup, Waiting waiting,
                         std::chrono::milliseconds stall_limit) {
  return MakeListOf<TPrinter>(5, 5, setup, waiting, stall_limit);
}

TPrinter::TPrinter(const PrinterSetup& setup, Waiting waiting,
                   std::chrono::milliseconds stall_limit)
    : waiting_(waiting),
      stall_limit_(stall_limit),
      entries_(setup.entries),
      indent_(setup.indent),
      page_length_(setup.page_length),
      form_feed_by_hand_(setup.form_feed_by_hand) {
  SetTypName("TPrinter");
  // Each branch sets table_ before it calls Sequences(), and queues the reset ahead of the other
  // set-up, which it would otherwise undo.
  if (setup.charset == kRoman8) {
    table_ = &kPcl;
    line_char_ = '\xC4';
    if (setup.send_reset) Send(Sequences()[kReset]);
    Send("\033&s1C"sv);
    Send("\033(10U"sv);
  } else if (setup.charset == kIso21) {
    table_ = &kEscP;
    line_char_ = '\xC4';
    if (setup.send_reset) Send(Sequences()[kReset]);
    Send("\033t\001\0336"sv);
    Send("\033R\000"sv);
  } else {
    table_ = &kAsciiSet;
    line_char_ = '-';
    if (setup.send_reset) Send(Sequences()[kReset]);
    Send("\033\006"sv);
  }
  Send(Sequences()[setup.large_spacing ? kLargeSpacing : kSmallSpacing]);
  // A pitch outside 1 to 3 is pulled to the nearer end, so the index stays on the pitch entries: 2
  // gives 11 + 2 - 1 = 12, kPitch94, and a width of 94.
  const int pitch = std::clamp(setup.pitch, 1, 3);
  Send(Sequences()[kPitch78 + pitch - 1]);
  width_ = pitch == 1 ? 78 : pitch == 2 ? 94 : 130;
}

// A sequence of a set that has none for a role is sent like text: the indent's blanks go out.
void TPrinter::Send(std::string_view sequence) {
  if (!sequence.empty() && sequence.front() == kEsc) {
    Raw(sequence);
  } else {
    Raw(std::string(static_cast<std::size_t>(indent_), ' ') + std::string(sequence));
  }
}

// After a failure bytes are dropped silently; the caller learns of it from Deliver, Finish or
// Failed.
void TPrinter::Raw(std::string_view bytes) {
  if (!failed_) job_.Queue(bytes);
}

void TPrinter::PrintLine(std::string_view text) {
  Raw(std::string(static_cast<std::size_t>(indent_), ' ') + std::string(text) + "\r\n");
  ++lines_on_page_;
}

// An indent as wide as the line leaves no room for dashes, but never a negative count.
std::string TPrinter::SeparatorLine() const {
  return std::string(static_cast<std::size_t>(std::max(0, width_ - indent_)), line_char_);
}

// Where the printer cannot underline, the last element is the dashed line: a further header
// overwrites it and a new one is appended, so A, dashes becomes A, B, dashes. A header left out
// because the page is full gives true as well.
bool TPrinter::AddHeader(std::string_view text) {
  if (page_length_ != 0 && Count() >= page_length_ - 1) return true;
  const bool added = Count() == 0 || CanUnderline() ? InitElement(text) : SetElement(Count(), text);
  return added && (CanUnderline() || InitElement(SeparatorLine()));
}

// Headers have to be in before this call, as the limit comes from Count(): with 64 lines and 2
// headers the interval must be below 62. One that does not fit leaves the earlier setting in
// force.
void TPrinter::SetSeparator(int interval) {
  if (interval == 0) {
    interval_ = 0;
  } else if (page_length_ == 0 || interval < page_length_ - Count()) {
    interval_ = interval + (CanUnderline() ? 0 : 1);
  }
}

std::string TPrinter::PageCountText(int entries) const {
  if (entries == 0) entries = entries_;
  int pages = 1;
  if (page_length_ != 0) {
    int per_page = page_length_ - Count();
    // Dashed lines take their share of the page: 62 free lines at interval_ 5 leave 62 - 12 = 50
    // entries.
    if (interval_ > 1 && !CanUnderline()) per_page -= per_page / interval_;
    // Headers that fill the page leave it one list line all the same.
    per_page = std::max(per_page, 1);
    // Rounds up: at 62 per page, 124 entries give 123 / 62 + 1 = 2 pages, 125 give 3.
    pages = entries > 0 ? (entries - 1) / per_page + 1 : 1;
  }
  return base::IntStr(pages) + (pages > 1 ? " Seiten" : " Seite");
}

bool TPrinter::CheckStatus() {
  const std::uint8_t status = job_.Start();
  // The starting point for WaitPatiently: without it the stall limit would be measured from the
  // clock's epoch.
  taken_ = job_.Taken();
  last_progress_ = std::chrono::steady_clock::now();
  if (status == platform::kPrinterReady) return true;
  failed_ = true;
  base::MessageProc(StatusMessage(status));
  return false;
}

void TPrinter::PrintHeaders() {
  for (int i = 1; i <= Count(); ++i) {
    const bool underlined = i == Count() && CanUnderline();
    if (underlined) Send(Sequences()[kUnderlineOn]);
    PrintLine(GetElement(i));
    if (underlined) Send(Sequences()[kUnderlineOff]);
  }
}

void TPrinter::PrintEntry(std::string_view text) {
  // Counts the list lines of this page, so PrintHeaders must have run on it: with 2 headers and
  // interval_ 4, the fourth entry finds 5 lines, and (5 - 2 + 1) % 4 is 0.
  const bool due = interval_ != 0 && (lines_on_page_ - Count() + 1) % interval_ == 0;
  if (due && CanUnderline()) {
    Send(Sequences()[kUnderlineOn]);
    PrintLine(text);
    Send(Sequences()[kUnderlineOff]);
    return;
  }
  PrintLine(text);
  if (due) PrintLine(SeparatorLine());
}

// Not a test for equality, because an entry with a dashed line adds two lines and may go from 63
// to 65. A page length of 0 never fills.
bool TPrinter::PageFull() const { return page_length_ != 0 && lines_on_page_ >= page_length_; }

void TPrinter::EndPage(bool final) {
  if (form_feed_by_hand_ || final) Raw(std::string_view(&kFormFeed, 1));
  lines_on_page_ = 0;
}

bool TPrinter::Fail(std::uint8_t status) {
  failed_ = true;
  job_.Abort();
  base::MessageProc(StatusMessage(status));
  return false;
}

// A destination that stops taking bytes must not freeze the program: while it waits the clock
// goes on, and a key may stop the printout.
bool TPrinter::WaitForPort() {
  if (waiting_ == Waiting::kSilent) return WaitPatiently();
  platform::Delay(kTickMs);
  if (!platform::KeyPressed()) return true;
  platform::WaitForKey();
  tui::TEchoZeile* footer = tui::FooterLine();
  // Without a footer line nobody can be asked, so the key is ignored and the printout goes on.
  return footer == nullptr || !footer->Ask("Druck abbrechen [J/N] ?");
}

// Nobody can stop a silent printout: a destination that takes nothing for the whole limit is
// given up, one that takes bytes, however slowly, is waited for.
bool TPrinter::WaitPatiently() {
  const auto now = std::chrono::steady_clock::now();
  // Any progress starts the limit afresh: at 30 seconds, a destination that takes a byte every 20
  // is not given up.
  if (const std::uint64_t taken = job_.Taken(); taken != taken_) {
    taken_ = taken;
    last_progress_ = now;
  } else if (now - last_progress_ >= stall_limit_) {
    base::MessageProc("Der Drucker antwortet nicht.");
    return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

bool TPrinter::Deliver() {
  if (failed_) return false;
  for (;;) {
    const std::uint8_t status = job_.Pump();
    if (status != platform::kPrinterReady) return Fail(status);
    if (job_.Drained()) return true;
    if (!WaitForPort()) {
      // No message here: the user asked for the stop, or WaitPatiently has already told the
      // reason.
      failed_ = true;
      job_.Abort();
      return false;
    }
  }
}

bool TPrinter::Finish() {
  if (!Deliver()) return false;
  // Deliver has drained the queue by now. The status is read after the wait, because a fault can
  // still turn up while the port finishes.
  job_.Finish();
  while (!job_.Finished()) {
    if (!WaitForPort()) {
      failed_ = true;
      job_.Abort();
      return false;
    }
  }
  if (job_.Status() != platform::kPrinterReady) return Fail(job_.Status());
  return true;
}

// Compares the whole byte, not single bits, so a combination not listed is shown by its number.
std::string StatusMessage(std::uint8_t status) {
  switch (status) {
    case platform::kPrinterReady:
      return {};
    case 0x80:
    case 0x88:
      return "Der Drucker ist ausgeschaltet.";
    case platform::kPrinterNotConnected:
      return "Der Drucker ist aus oder nicht angeschlossen.";
    case 0x08:
      return "Der Drucker ist off-line.";
    case platform::kPrinterNoPaper:
    case 0xB0:
      return "Der Drucker hat kein Papier.";
    case platform::kPrinterAccessDenied:
      return "Zugriff verweigert.";
    default:
      return "Unbekannter Fehler des Druckers: Fehlernummer " + base::IntStr(status) + ".";
  }
}

}  // namespace nimbo::printer
