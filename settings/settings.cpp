#include "settings/settings.h"

#include "base/numbers.h"
#include "platform/clock.h"

namespace nimbo::config {

std::string TodayDateText() {
  const platform::DateTime now = platform::Now();
  return base::IntStr(now.day) + "." + base::IntStr(now.month) + "." + base::IntStr(now.year);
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
