/*
 * Keeps the one Settings object, built on first use; a reset overwrites it in place, so references
 * to it stay valid.
 */
#include "settings/settings.h"

#include "base/dates.h"
#include "platform/clock.h"

namespace nimbo::config {

std::string TodayDateText() { return base::DateText(platform::Now().date); }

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
