/*
 * Keeps the one settings object, built on first use; a reset assigns into it, so pointers to its
 * fields stay good.
 */
#include "config/settings/settings.h"

#include "base/numbers.h"
#include "platform/clock.h"

namespace nimbo::config {
namespace {

Settings Defaults() {
  Settings s;
  const platform::DateTime now = platform::Now();
  s.ende = base::IntStr(now.day) + "." + base::IntStr(now.month) + "." + base::IntStr(now.year);
  return s;
}

}  // namespace

Settings& TheSettings() {
  static Settings settings = Defaults();
  return settings;
}

void ResetSettings() { TheSettings() = Defaults(); }

}  // namespace nimbo::config
