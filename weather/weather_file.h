// The weather file (AGW): the description of the period and the four day arrays, day 0
// included, 32 + 4N bytes for N days.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "weather/day_array.h"

namespace nimbo::weather {

inline constexpr std::string_view kWetterSignatur = "Nimbo Wetter";

inline constexpr std::string_view kKeinWetter = "Diese Datei ist kein NIMBO-Wetter!";
inline constexpr std::string_view kNichtGeladen = "Konnte das Wetter nicht laden!";
inline constexpr std::string_view kNichtGespeichert = "Konnte das Wetter nicht speichern!";

// What the file says of its period besides the days.
struct WeatherHeader {
  std::uint8_t season = 0;  // the current season
  std::uint16_t start = 0;  // day numbers of the start and the end date
  std::uint16_t end = 0;
  bool datums_modus = false;
  bool datums_spalte = false;
  bool novadi = false;  // the setting "Novadi-Datumsformat"
};

// The bytes of a weather file.
std::string WeatherFileBytes(const WeatherHeader& header, const TZeitAry& days);

enum class WeatherRead {
  kRead,
  kUnopened,    // no such file, or not readable
  kNotWeather,  // 13 bytes or more, but not the signature
  kBroken,      // too short for its header or its days
  kNoMemory,    // too little memory for the days (the heap error has given its message)
};

struct WeatherBytes {
  WeatherRead status = WeatherRead::kBroken;
  WeatherHeader header;
  std::string_view days;  // the count and the arrays, a view into the bytes read
};

// Reads a weather file from its bytes: the signature, then a header and as many days as it
// counts; bytes after them are ignored. A flag byte other than 0 reads as on.
WeatherBytes ReadWeatherBytes(std::string_view bytes);

// The message that a load with this result gives ("Diese Datei ..." or "Konnte ..."); empty
// when it loaded.
std::string_view LoadMessage(WeatherRead status);

// Why a load with this result failed, one sentence for a message that names the file; empty when
// it loaded or when the heap error has said it.
std::string LoadReason(WeatherRead status);

// The current weather into a file, whole or not at all: false when it could not be written, and
// then an existing file is as it was.
[[nodiscard]] bool SaveWeatherFile(std::string_view path);

// A weather file as the current weather: the days, season, dates, flags and the setting
// "Novadi-Datumsformat" all at once, or nothing changes. Loaded, the weather is available and
// the footer hint describes its period.
[[nodiscard]] WeatherRead LoadWeatherFile(std::string_view path);

// The line of the file list for a weather file in directory: its name and the first and last
// day of its days; the standard line of a file too short to tell them; or its name and
// "Kein NIMBO-Wetter!" or "???".
std::string WetterDateiInfo(std::string_view directory, const platform::DirEntry& entry);

}  // namespace nimbo::weather
