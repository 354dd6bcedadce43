#include "settings/settings.h"

#include "base/numbers.h"
#include "platform/clock.h"

namespace nimbo::config {

std::string TodayDateText() {
  const platform::CivilDate today = platform::Now().date;
  return base::IntStr(today.day) + "." + base::IntStr(today.month) + "." + base::IntStr(today.year);
}

Settings DefaultSettings() {
  Settings s;
  s.ende = TodayDateText();
  return s;
}

Settings& TheSettings() {
  static Settings settings = DefaultSettings();
  return settings;
}

void ResetSettings() { TheSettings() = DefaultSettings(); }

}  // namespace nimbo::config
