/*
 * Turns the current weather into the bytes of a file and back, and describes a weather file in one
 * line for the file list. WeatherFileBytes and ReadWeatherBytes are the two halves of the format
 * and work on bytes alone. SaveWeatherFile and LoadWeatherFile join them to the disk and to the
 * shared state: the day array, the two date objects, season, flags and a setting. Loading checks
 * the whole file before it touches that state, and both clear WetterGeaendert once they succeed.
 */
#include "weather/weather_file.h"

#include <optional>

#include "base/numbers.h"
#include "base/strings.h"
#include "calendar/date_object.h"
#include "platform/atomic_file.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "weather/forecast_state.h"
#include "weather/weather_texts.h"

namespace nimbo::weather {
namespace {

// Offsets of the header's fields.
constexpr std::size_t kSignatureEnd = 13;
// Byte 13 lies between the signature and the season: the writer puts 1 there, the reader passes
// over it.
constexpr std::size_t kSeason = 14;
// Each date takes four bytes, the day number as a word and then a zero word, hence the steps from
// 15 to 19 to 23.
constexpr std::size_t kStart = 15;
constexpr std::size_t kEnd = 19;
constexpr std::size_t kDatumsModus = 23;
constexpr std::size_t kDatumsSpalte = 24;
constexpr std::size_t kNovadi = 25;
constexpr std::size_t kDays = 26;
// The header and the count of days: what the file list reads of a file.
constexpr std::size_t kInfoEnd = kDays + 2;

// The largest file that holds days: 65535 of them.
constexpr std::size_t kLargestFile = kDays + DayBlockSize(65535);

// Low byte first: 2C 01 reads as 0x012C, 300. The casts to unsigned char keep a byte from 0x80 up
// from being sign-extended into the high bits. The caller must have checked that at + 1 lies
// inside bytes.
std::uint16_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void AppendWord(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>(value >> 8);
}

// The signature is stored behind its length, 12, which makes 13 bytes. bytes[0] is read unchecked,
// so callers test the size first.
bool HasSignature(std::string_view bytes) {
  return bytes[0] == static_cast<char>(kWetterSignatur.size()) &&
         bytes.substr(1, kWetterSignatur.size()) == kWetterSignatur;
}

}  // namespace

std::string WeatherFileBytes(const WeatherHeader& header, const TZeitAry& days) {
  std::string bytes;
  bytes.reserve(kDays + DayBlockSize(days.Count()));
  bytes += static_cast<char>(kWetterSignatur.size());
  bytes += kWetterSignatur;
  bytes += '\1';
  bytes += static_cast<char>(header.season);
  for (const std::uint16_t day : {header.start, header.end}) {
    AppendWord(bytes, day);
    AppendWord(bytes, 0);
  }
  for (const bool flag : {header.datums_modus, header.datums_spalte, header.novadi}) {
    bytes += flag ? '\1' : '\0';
  }
  // The count of days has to land at offset 26, where the reader looks for it, so nothing may come
  // between the flags and the days.
  days.WriteTo(bytes);
  return bytes;
}

WeatherBytes ReadWeatherBytes(std::string_view bytes) {
  WeatherBytes read;
  // Early returns carry the default status kBroken, so a file under 13 bytes counts as broken,
  // whatever it holds.
  if (bytes.size() < kSignatureEnd) return read;
  if (!HasSignature(bytes)) {
    read.status = WeatherRead::kNotWeather;
    return read;
  }
  if (bytes.size() < kDays + 2) return read;
  // The count says how long the file must be. Both sizes are tested before a header field is read,
  // so the substr below gets its full block.
  const std::size_t block = DayBlockSize(Word(bytes, kDays));
  if (bytes.size() < kDays + block) return read;
  read.header.season = static_cast<std::uint8_t>(bytes[kSeason]);
  read.header.start = Word(bytes, kStart);
  read.header.end = Word(bytes, kEnd);
  read.header.datums_modus = bytes[kDatumsModus] != 0;
  read.header.datums_spalte = bytes[kDatumsSpalte] != 0;
  read.header.novadi = bytes[kNovadi] != 0;
  read.days = bytes.substr(kDays, block);
  read.status = WeatherRead::kRead;
  return read;
}

std::string_view LoadMessage(WeatherRead status) {
  switch (status) {
    case WeatherRead::kRead:
      return {};
    case WeatherRead::kNotWeather:
      return kKeinWetter;
    default:
      return kNichtGeladen;
  }
}

std::string LoadReason(WeatherRead status) {
  switch (status) {
    case WeatherRead::kRead:
    case WeatherRead::kNoMemory:
      return "";
    case WeatherRead::kUnopened:
      return platform::ReadErrorText(platform::LastReadError());
    case WeatherRead::kNotWeather:
      return "Die Datei ist kein NIMBO-Wetter.";
    case WeatherRead::kBroken:
      return "Die Datei ist unvollständig."_cp;
  }
  return "";
}

bool SaveWeatherFile(std::string_view path) {
  const TZeitAry* days = ZeitAry();
  const calendar::TDatum* start = calendar::StartDatum();
  const calendar::TDatum* end = calendar::EndDatum();
  if (days == nullptr || start == nullptr || end == nullptr) return false;
  const WeatherHeader header{AktuelleJahreszeit(), start->HoleTag(),
                             end->HoleTag(),       DatumsModus,
                             DatumsSpalte,         config::TheSettings().novadi_datumsformat};
  platform::AtomicFile file;
  if (file.Create(path) != 0) return false;
  if (file.Write(WeatherFileBytes(header, *days)) != 0 || file.Commit() != 0) return false;
  // Reached only after the commit: a failure above leaves the edit mark and the file name as they
  // were.
  WetterGeaendert = false;
  WetterDatei = std::string(path);
  return true;
}

WeatherRead LoadWeatherFile(std::string_view path) {
  const auto bytes = platform::ReadFileHead(path, kLargestFile);
  if (!bytes) return WeatherRead::kUnopened;
  const WeatherBytes read = ReadWeatherBytes(*bytes);
  if (read.status != WeatherRead::kRead) return read.status;
  TZeitAry* days = ZeitAry();
  calendar::TDatum* start = calendar::StartDatum();
  calendar::TDatum* end = calendar::EndDatum();
  // The days are the only part that can still fail (for memory): they go first, and the rest
  // follows only when they are in.
  if (days == nullptr || start == nullptr || end == nullptr) return WeatherRead::kBroken;
  // read.days points into bytes, which therefore has to live until the days are read.
  if (!days->ReadFrom(read.days)) return WeatherRead::kNoMemory;
  AktuelleJahreszeit() = read.header.season;
  start->SetTagDirect(read.header.start);
  end->SetTagDirect(read.header.end);
  DatumsModus = read.header.datums_modus;
  DatumsSpalte = read.header.datums_spalte;
  config::TheSettings().novadi_datumsformat = read.header.novadi;
  WetterStatus = 2;
  WetterGeaendert = false;
  WetterDatei = std::string(path);
  SetFooterHint(PeriodeBeschreibung());
  return WeatherRead::kRead;
}

std::string WetterDateiInfo(std::string_view directory, const platform::DirEntry& entry) {
  const std::string name = base::PadRight(entry.name, 14, ' ');
  // The two parts are joined as they are, so directory must end in its separator.
  const auto bytes = platform::ReadFileHead(std::string(directory) + entry.name, kInfoEnd);
  if (!bytes) return name + "???";
  // A file under 13 bytes is too short to judge by its signature and falls through to the size
  // line.
  if (bytes->size() >= kSignatureEnd && !HasSignature(*bytes)) return name + "Kein NIMBO-Wetter!";
  if (bytes->size() < kInfoEnd) {
    return base::PadRight(entry.name, 12, ' ') + "    " +
           base::IntStrW(static_cast<std::int32_t>(entry.size), 10, ' ') + " Byte";
  }
  // The end date of a period by season is whatever an earlier period left there: the days that
  // the file holds tell its last one, as the list of the loaded weather will date it.
  ListLayout layout;
  layout.start = Word(*bytes, kStart);
  layout.novadi = (*bytes)[kNovadi] != 0;
  // The count serves as the number of the last day: with start 5 and 10 days it is day number 5 +
  // 10 - 1 = 14.
  return name + TagesDatum(layout, 1) + " bis " + TagesDatum(layout, Word(*bytes, kDays));
}

}  // namespace nimbo::weather
