// The batch commands of the weather: "nimbo wetter" and "nimbo zeige".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbo::shell {

// nimbo wetter (--tage N --jahreszeit J [--beginn TAG] | --von TAG --bis TAG) [--seed ZAHL]
//   [--format text|csv|json|markdown] [--speichern DATEI.AGW] [--cp437]
[[nodiscard]] int RunWetter(const std::vector<std::string>& args);

// nimbo zeige DATEI.AGW [--format text|csv|json|markdown] [--cp437]
[[nodiscard]] int RunZeige(const std::vector<std::string>& args);

extern const std::string_view kWetterHelp;
extern const std::string_view kZeigeHelp;

}  // namespace nimbo::shell
