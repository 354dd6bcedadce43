/*
 * Reads and writes calendar files. Both readers hand lines one at a time to KalenderKopfLesen,
 * which takes just the header lines of the format it finds, so that whatever follows belongs to
 * the calendar. Saving writes the current format, whichever one was read.
 */
#include "calendar/calendar_file.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "platform/files.h"

namespace nimbo::calendar {
namespace {

constexpr std::size_t kMaxLine = 255;

// Blanks in front go before the cut, so they do not use up the ten characters. An empty day counts
// like a missing line and makes the header fail.
std::optional<std::string> TrimmedDay(const NextLine& next) {
  const auto line = next();
  if (!line) return std::nullopt;
  // Cut to its ten characters, a day keeps no blank at its end, which the file could not keep.
  const std::string day = base::TrimRight(base::Trim(*line).substr(0, 10));
  if (day.empty()) return std::nullopt;
  return day;
}

}  // namespace

std::optional<CalendarHeader> KalenderKopfLesen(const NextLine& next) {
  const auto first = next();
  if (!first) return std::nullopt;
  const int format = base::StrInt(*first);
  if (format < 1 || format > 3) return std::nullopt;
  if (format == 3) {
    const auto signature = next();
    if (!signature || base::Trim(*signature) != kCalendarSignature) return std::nullopt;
  }
  CalendarHeader header;
  // Format 1 has no flag line: its second line is already the first day, and zwei_spalten stays
  // false.
  if (format >= 2) {
    const auto flag = next();
    if (!flag) return std::nullopt;
    header.zwei_spalten = base::StrBool(*flag);
  }
  const auto beginn = TrimmedDay(next);
  if (!beginn) return std::nullopt;
  const auto ende = TrimmedDay(next);
  if (!ende) return std::nullopt;
  header.beginn = *beginn;
  header.ende = *ende;
  return header;
}

std::vector<std::string> KalenderKopf(const CalendarHeader& header) {
  return {std::to_string(kCalendarFormat), std::string(kCalendarSignature),
          header.zwei_spalten ? "EIN" : "aus", header.beginn.substr(0, 10),
          header.ende.substr(0, 10)};
}

std::optional<CalendarFileContents> ReadCalendarBytes(std::string_view bytes) {
  const std::vector<std::string> lines = platform::TextLines(bytes, kMaxLine);
  std::size_t next = 0;
  // Moves next along by reference, so after the header it is the index of the first calendar line:
  // 3 for format 1, 4 for format 2, 5 for format 3.
  const NextLine reader = [&]() -> std::optional<std::string> {
    if (next >= lines.size()) return std::nullopt;
    return lines[next++];
  };
  const auto header = KalenderKopfLesen(reader);
  if (!header) return std::nullopt;
  return CalendarFileContents{*header,
                              {lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end()}};
}

std::optional<CalendarFileContents> ReadCalendarFile(std::string_view path, int& error) {
  platform::LineReader reader;
  error = reader.Open(path);
  if (error != 0) return std::nullopt;
  const NextLine next = [&]() -> std::optional<std::string> {
    std::string line;
    if (reader.AtEnd()) return std::nullopt;
    error = reader.ReadLine(line, kMaxLine);
    if (error != 0) return std::nullopt;
    return line;
  };
  const auto header = KalenderKopfLesen(next);
  if (!header) return std::nullopt;
  CalendarFileContents contents{*header, {}};
  while (const auto line = next()) contents.lines.push_back(*line);
  // The loop ends alike at the end of the file and on a read error. Only error tells them apart,
  // and a failed read drops the lines already collected.
  if (error != 0) return std::nullopt;
  return contents;
}

int SaveCalendarFile(std::string_view path, const CalendarHeader& header, const base::TList& list,
                     int* failed_line) {
  if (failed_line != nullptr) *failed_line = 0;
  platform::LineWriter writer;
  int result = writer.Create(path);
  for (const std::string& line : KalenderKopf(header)) {
    // The first error stays in result and stops the later writes, also after a failed Create.
    if (result == 0) result = writer.WriteLine(line);
  }
  for (int i = 1; i <= list.Count() && result == 0; ++i) {
    result = writer.WriteLine(list.Get(i)->GetText());
    if (result != 0 && failed_line != nullptr) *failed_line = i;
  }
  if (result != 0) return result;
  // Reached only once every line is written; an error from Close leaves failed_line at 0.
  return writer.Close();
}

}  // namespace nimbo::calendar
