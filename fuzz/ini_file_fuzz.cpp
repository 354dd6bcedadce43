// NIMBO.INI takes any bytes. Whatever the program's load reads into its variables, the file it
// writes at its end gives the same variables when loaded again, and is written again byte for
// byte: a file never changes meaning by being saved.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/memory_register.h"
#include "base/messages.h"
#include "calendar/date_object.h"
#include "calendar/ui/choice_lists.h"
#include "config/ini_file.h"
#include "config/settings_registration.h"
#include "fuzz/scratch_dir.h"
#include "settings/settings.h"

namespace {

using namespace nimbo;

// Every variable that an entry of the file sets.
struct Variables {
  config::Settings settings;
  std::uint16_t startdatum = 0;
  std::uint16_t enddatum = 0;
  friend bool operator==(const Variables&, const Variables&) = default;
};

Variables Current() {
  return {config::TheSettings(), calendar::StartDatum()->HoleTag(),
          calendar::EndDatum()->HoleTag()};
}

// The variables as the program's start loads them; its end writes the file when the load read
// it whole.
Variables LoadAndSave(bool& saved) {
  config::TIniFile* ini = config::TIniFile::Init(fuzz::ScratchPath(std::string(config::kIniName)));
  if (ini == nullptr) std::abort();
  config::RegisterSettings(*ini);
  ini->Load();
  const Variables loaded = Current();
  saved = ini->Renew();
  ini->Done();
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::MakeScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratchFile(std::string(config::kIniName),
                         {reinterpret_cast<const char*>(data), size});
  base::CreateSpeicherRegister();
  base::MessageProc = [](const std::string&) {};
  if (!calendar::RecreateDates(false) || !calendar::BaueAuswahllisten()) std::abort();
  bool saved = false;
  const Variables first = LoadAndSave(saved);
  if (saved) {
    const std::string written = fuzz::ReadScratchFile(std::string(config::kIniName));
    if (LoadAndSave(saved) != first || !saved) std::abort();
    if (fuzz::ReadScratchFile(std::string(config::kIniName)) != written) std::abort();
  }
  base::DestroySpeicherRegister();
  return 0;
}
