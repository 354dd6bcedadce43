// The calendar file readers take any file and agree: the bytes, the file and the view's text
// file give the same header and lines, and the file list shows the header, or the name and
// "???". A calendar that reads, saved and read again, has the same lines, layout flag, Beginn
// and Ende.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lists.h"
#include "base/memory_register.h"
#include "base/strings.h"
#include "base/text_file.h"
#include "calendar/calendar_file.h"
#include "calendar_tool/calendar_storage.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/target_start.h"

namespace {

using namespace nimbo;
using namespace nimbo::calendar;

// Both dates must be present, trimmed and at most ten characters long, the width that the file
// list gives them.
void CheckHeader(const CalendarHeader& header) {
  for (const std::string* day : {&header.beginn, &header.ende}) {
    if (day->empty() || day->size() > 10 || *day != base::Trim(*day)) std::abort();
  }
}

// The calendar as the view loads it: a text file with counted lines.
std::optional<CalendarFileContents> ReadAsView(const std::string& name) {
  std::optional<CalendarFileContents> contents;
  // The text file lives in this memory level and goes with it; the contents are ordinary values
  // and outlast it.
  if (!base::OpenLevel()) std::abort();
  base::TTextFile* file = base::TTextFile::Init(name);
  if (file == nullptr) std::abort();
  if (file->ReadOpen(true)) {
    // An empty optional means the end of the file, while an empty line is still a line. A read
    // error aborts, so it cannot pass for the end.
    const NextLine next = [file]() -> std::optional<std::string> {
      if (file->AtEnd()) return std::nullopt;
      const std::string line = file->NextLine();
      if (file->IOStatus() != 0) std::abort();
      return line;
    };
    // The header is read through the same function as the lines, so the loop goes on right after
    // it.
    if (const auto header = KalenderKopfLesen(next)) {
      contents = CalendarFileContents{*header, {}};
      while (const auto line = next()) contents->lines.push_back(*line);
    }
  }
  base::CloseLevel();
  return contents;
}

std::optional<CalendarFileContents> ReadAsFile(const std::string& name) {
  int error = 0;
  auto contents = ReadCalendarFile(name, error);
  // The file was written just before, so an error is a failure; bytes that are no calendar give an
  // empty result without one.
  if (error != 0) std::abort();
  return contents;
}

void CheckFileLine(const std::optional<CalendarFileContents>& read, std::size_t size) {
  const platform::DirEntry entry{"K.AGK", static_cast<std::int64_t>(size), false};
  const std::string line = KalenderDateiInfo(fuzz::ScratchDirectory(), entry);
  if (!read) {
    // The marks begin at offset 14, where a readable calendar has its first date; the second
    // begins at 29.
    if (line != "K.AGK         ???") std::abort();
  } else if (line.substr(0, 5) != "K.AGK" ||
             line.substr(14, 10) != base::PadLeft(read->header.beginn, 10, ' ') ||
             line.substr(29, 10) != base::PadLeft(read->header.ende, 10, ' ')) {
    std::abort();
  }
}

void CheckSavedAgain(const CalendarFileContents& read) {
  if (!base::OpenLevel()) std::abort();
  // A calendar may have no lines, and the list is then still asked for one element.
  base::THeapList* list = base::THeapList::Init(
      static_cast<std::uint16_t>(std::max<std::size_t>(read.lines.size(), 1)));
  if (list == nullptr) std::abort();
  for (const std::string& line : read.lines) {
    if (!list->InitElement(line)) std::abort();
  }
  if (SaveCalendarFile(fuzz::ScratchPath("AGAIN.AGK"), read.header, *list) != 0) std::abort();
  base::CloseLevel();
  // Compares the whole contents, header and lines, with what was read first.
  if (ReadAsFile(fuzz::ScratchPath("AGAIN.AGK")) != read) std::abort();
}

}  // namespace

// Called by libFuzzer once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartReaderTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratchFile("K.AGK", bytes);
  const auto read = ReadCalendarBytes(bytes);
  if (ReadAsFile(fuzz::ScratchPath("K.AGK")) != read ||
      ReadAsView(fuzz::ScratchPath("K.AGK")) != read)
    std::abort();
  CheckFileLine(read, size);
  // Not being a calendar is a valid outcome, on which the readers and the file list have agreed by
  // now.
  if (!read) return 0;
  CheckHeader(read->header);
  for (const std::string& line : read->lines) {
    if (line.size() > 255) std::abort();
  }
  // Comes last, as it saves a header and lines that have passed the checks above.
  CheckSavedAgain(*read);
  return 0;
}
