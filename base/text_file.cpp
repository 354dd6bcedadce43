/*
 * Reads or writes a text file line by line, converting between its bytes and code page 437. An
 * open moves the object from kClosed to kReading or kWriting, and TextClose moves it back; a call
 * refused because of the state leaves last_result_ as it was. ReadOpen can count the lines first,
 * and that pass also finds the encoding, which a later WriteOpen keeps. line_number_ ends the
 * reading of a counted file and tells the first line, where a byte order mark is taken off or put
 * on.
 */
#include "base/text_file.h"

#include <utility>

#include "base/command_line.h"
#include "base/file_names.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "platform/dos_error.h"

namespace nimbo::base {
namespace {

constexpr std::size_t kMaxLine = 255;
const char* const kReadError = "Lesefehler";

}  // namespace

TTextFile* TTextFile::Init(std::string_view name) {
  if (name.empty()) return nullptr;
  return Construct<TTextFile>(name);
}

// Only the name shown is cut to 80 characters; bound_name_ comes from the full name, and both
// opens use it.
TTextFile::TTextFile(std::string_view name)
    : TRegObjekt("TTextFile"), name_(name.substr(0, 80)), bound_name_(CompleteMask(name)) {
  state_ = State::kClosed;
}

// A file that is written is closed by its owner, who checks the close; here nobody is left to
// tell.
TTextFile::~TTextFile() { static_cast<void>(TextClose()); }

bool TTextFile::CountLines() {
  std::string line;
  // The encoding is not known yet, so the lines are read at the UTF-8 limit, which the probe is
  // given too.
  const std::size_t limit = detect_encoding_ ? platform::Utf8LineBytes(kMaxLine) : kMaxLine;
  platform::EncodingProbe probe(limit);
  while (!reader_.AtEnd()) {
    const int result = reader_.ReadLine(line, limit);
    if (result != 0) {
      last_result_ = static_cast<std::int16_t>(result);
      return false;
    }
    if (detect_encoding_) probe.Line(line);
    ++line_count_;
  }
  if (detect_encoding_) encoding_ = probe.Result();
  // Without the return to the start, NextLine would begin at the end of the file.
  last_result_ = static_cast<std::int16_t>(reader_.Rewind());
  return last_result_ == 0;
}

std::size_t TTextFile::LineBytes() const {
  return encoding_ == platform::TextEncoding::kCp437 ? kMaxLine : platform::Utf8LineBytes(kMaxLine);
}

// The first line of a file is the one that carries its byte order mark.
std::string TTextFile::FromFile(std::string bytes) {
  // Set before the early return, so that a code page 437 line does not keep the false of an
  // earlier UTF-8 line.
  last_line_whole_ = true;
  if (encoding_ == platform::TextEncoding::kCp437) return bytes;
  std::string_view utf8 = bytes;
  // NextLine has already counted this line, so the first is number 1 here; ToFile runs before the
  // count and tests for 0.
  if (line_number_ == 1 && encoding_ == platform::TextEncoding::kUtf8WithMark &&
      utf8.substr(0, platform::kByteOrderMark.size()) == platform::kByteOrderMark) {
    utf8.remove_prefix(platform::kByteOrderMark.size());
  }
  platform::Cp437Line line = platform::LineFromUtf8(utf8, kMaxLine);
  last_line_whole_ = line.whole;
  return std::move(line.text);
}

std::string TTextFile::ToFile(std::string_view line) const {
  if (encoding_ == platform::TextEncoding::kCp437) return std::string(line);
  const bool mark = line_number_ == 0 && encoding_ == platform::TextEncoding::kUtf8WithMark;
  return (mark ? std::string(platform::kByteOrderMark) : std::string()) +
         platform::LineToUtf8(line);
}

bool TTextFile::ReadOpen(bool count_lines) {
  if (state_ != State::kClosed) {
    Report("TTextFile.ReadOpen (): Datei nicht bereit. Code TF-1",
           "Datei " + name_ + " nicht zum Lesen bereit.");
    return false;
  }
  const int result = reader_.Open(bound_name_);
  last_result_ = static_cast<std::int16_t>(result);
  if (result == platform::kFileNotFound) {
    Report("Datei " + name_ + " nicht gefunden.", "Datei " + name_ + " nicht gefunden.");
    return false;
  }
  line_number_ = line_count_ = 0;
  counted_ = false;
  // A read error while counting is reported like one at the open, not as a stop of the program.
  if (result == 0 && count_lines && !CountLines()) reader_.Close();
  // Covers a failed open, count or rewind. CountLines leaves its code in last_result_, and the
  // result of the Close above is dropped so that the code stays.
  if (last_result_ != 0) {
    Report("TTextFile.ReadOpen (): IOResult " + IntStr(last_result_) + ". Code TF-2",
           "Fehler beim Lesen der Datei " + name_ + "!");
    line_count_ = 0;
    return false;
  }
  counted_ = count_lines;
  // Changed last, so an open that fails above leaves the state at kClosed and can be tried again.
  state_ = State::kReading;
  return true;
}

std::string TTextFile::NextLine() {
  if (state_ != State::kReading) {
    Report("TTextFile.NextLine (): Datei nicht bereit. Code TF-5",
           "Datei " + name_ + " nicht zum Lesen bereit.");
    return kReadError;
  }
  // AtEnd() stays false for an uncounted file, so its caller learns of the end only here, by the
  // report and kReadError.
  if (counted_ ? line_number_ >= line_count_ : reader_.AtEnd()) {
    Report("TTextFile.NextLine (): Ende der Datei erreicht. Code TF-6",
           "Ende der Datei " + name_ + " erreicht.");
    return kReadError;
  }
  std::string line;
  const int result = reader_.ReadLine(line, LineBytes());
  ++line_number_;
  last_result_ = static_cast<std::int16_t>(result);
  return result == 0 ? FromFile(std::move(line)) : kReadError;
}

bool TTextFile::WriteOpen() {
  if (state_ != State::kClosed) {
    Report("TTextFile.WriteOpen (): Datei nicht bereit. Code TF-3",
           "Datei " + name_ + " nicht zum Schreiben bereit.");
    return false;
  }
  const int result = writer_.Create(bound_name_);
  last_result_ = static_cast<std::int16_t>(result);
  // Not reported here; the caller finds the code in IOStatus().
  if (result != 0) return false;
  line_number_ = line_count_ = 0;
  counted_ = false;
  state_ = State::kWriting;
  return true;
}

bool TTextFile::SchreibLine(std::string_view line) {
  if (state_ != State::kWriting) {
    Report("TTextFile.SchreibLine (): Datei nicht bereit. Code TF-7",
           "Datei " + name_ + " nicht zum Schreiben bereit.");
    return false;
  }
  // Cut before the conversion, so the 255 are characters and not the UTF-8 bytes they become. Both
  // counts rise even when the write fails.
  const int result = writer_.WriteLine(ToFile(line.substr(0, kMaxLine)));
  ++line_count_;
  ++line_number_;
  last_result_ = static_cast<std::int16_t>(result);
  return result == 0;
}

bool TTextFile::TextClose() {
  if (state_ == State::kNotInitialised) {
    Report("TTextFile.TextClose (): Datei nicht initialisiert. Code TF-8", "");
    return false;
  }
  // Stands for a file that is already closed and becomes 0 below, so a second close succeeds, as
  // when the destructor follows the owner's close.
  int result = platform::kFileNotOpen;
  if (state_ == State::kReading) result = reader_.Close();
  if (state_ == State::kWriting) result = writer_.Close();
  // Reached even when the close fails; last_result_ and the return value carry the failure.
  state_ = State::kClosed;
  last_result_ = static_cast<std::int16_t>(result == platform::kFileNotOpen ? 0 : result);
  return last_result_ == 0;
}

}  // namespace nimbo::base
