// The weather file reader takes any file. Its line in the file list never fails, a load gives
// what the bytes give, and a weather that loads shows every day in a line of the view's width
// and its period in the footer hint. Saved again, it gives back its 32 + 4N bytes, but for what
// the reader ignores (the marker, the high words of the dates) and the flags, which it reads as
// on or off.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/date_object.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/target_start.h"
#include "settings/settings.h"
#include "weather/forecast_state.h"
#include "weather/weather_file.h"
#include "weather/weather_texts.h"

namespace {

using namespace nimbo;
using namespace nimbo::weather;

constexpr std::size_t kHintLength = 60;

char Expected(std::string_view bytes, std::size_t i) {
  switch (i) {
    case 13:
      return '\1';
    case 17:
    case 18:
    case 21:
    case 22:
      return '\0';
    case 23:
    case 24:
    case 25:
      return bytes[i] != 0 ? '\1' : '\0';
    default:
      return bytes[i];
  }
}

// The weather of the program as at its start, so that no input depends on the one before.
void FreshWeather() {
  config::ResetSettings();
  WetterStatus = 0;
  DatumsModus = false;
  DatumsSpalte = false;
  FooterHint = std::string(kStartHint);
  calendar::StartDatum()->SetTagDirect(kStartdatumDefault);
  calendar::EndDatum()->SetTagDirect(kEndDatumDefault);
  if (!ZeitAry()->SetDays(1)) std::abort();
}

// The list line: the name, and its period or its size, or the refusal.
void CheckFileLine(std::string_view bytes, WeatherRead status) {
  const platform::DirEntry entry{"W.AGW", static_cast<std::int64_t>(bytes.size()), false};
  const std::string line = WetterDateiInfo(fuzz::ScratchDirectory(), entry);
  if (status == WeatherRead::kNotWeather) {
    if (line != "W.AGW         Kein NIMBO-Wetter!") std::abort();
  } else if (line.substr(0, 5) != "W.AGW" || line.size() > 40) {
    std::abort();
  }
}

// The lines the view shows and the description of the period, as the loaded weather gives them.
void CheckView() {
  const TZeitAry& days = *ZeitAry();
  const ListLayout layout = CurrentLayout();
  for (int d = 1; d <= days.Count(); ++d) {
    const std::uint8_t code = days.Jahreszeit(d);
    const std::size_t width = (code == kSee ? 65 : 68) + (layout.datums_spalte ? 6 : 0);
    if (WetterZeile(days, d, code, layout).size() != width) std::abort();
  }
  if (WetterKopf(AktuelleJahreszeit(), DatumsSpalte).empty()) std::abort();
  const std::string period = PeriodeBeschreibung();
  if (period.size() > kHintLength || FooterHint != period) std::abort();
}

void CheckSavedAgain(std::string_view bytes) {
  if (!SaveWeatherFile(fuzz::ScratchPath("AGAIN.AGW"))) std::abort();
  const std::string again = fuzz::ReadScratchFile("AGAIN.AGW");
  const std::size_t length = 32 + 4 * static_cast<std::size_t>(ZeitAry()->Count());
  if (again.size() != length || bytes.size() < length) std::abort();
  for (std::size_t i = 0; i < length; ++i) {
    if (again[i] != Expected(bytes, i)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartReaderTarget();
  if (!calendar::RecreateDates(false) || !MakeZeitAry(1)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FreshWeather();
  fuzz::WriteScratchFile("W.AGW", bytes);
  const WeatherRead status = ReadWeatherBytes(bytes).status;
  CheckFileLine(bytes, status);
  if (LoadWeatherFile(fuzz::ScratchPath("W.AGW")) != status) std::abort();
  if (status != WeatherRead::kRead) return 0;
  CheckView();
  CheckSavedAgain(bytes);
  return 0;
}
