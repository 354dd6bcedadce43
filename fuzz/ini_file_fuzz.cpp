// NIMBO.INI takes any bytes. Whatever is read, writing it and reading it again gives the same
// settings, so a file never changes meaning by being saved.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/lists.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/strings.h"
#include "calendar/date_object.h"
#include "config/ini_file.h"
#include "config/settings_registration.h"

namespace {

using namespace nimbo;

// The settings as the file would give them, a text per entry.
std::vector<std::string> Values(config::TIniFile& ini) {
  std::vector<std::string> values;
  for (int i = 1; i <= ini.EntryCount(); ++i) {
    const std::string text = ini.EntryAt(i)->GetText();
    if (text.size() > 255) std::abort();
    values.push_back(base::Trim(text));
  }
  return values;
}

std::vector<std::string> ReadBack(bool save) {
  config::TIniFile* ini = config::TIniFile::Init(config::kIniName);
  if (ini == nullptr) std::abort();
  config::RegisterSettings(*ini);
  ini->LoadReadOnly();
  std::vector<std::string> values = Values(*ini);
  if (save) ini->Save();
  ini->Done();
  return values;
}

}  // namespace

// Saving syncs the file to its disk: in memory where the machine has it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char in_memory[] = "/dev/shm/nimbo-ini-fuzz-XXXXXX";
  char on_disk[] = "/tmp/nimbo-ini-fuzz-XXXXXX";
  const char* dir = mkdtemp(in_memory);
  if (dir == nullptr) dir = mkdtemp(on_disk);
  if (dir == nullptr || chdir(dir) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen("NIMBO.INI", "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  base::CreateSpeicherRegister();
  base::MessageProc = [](const std::string&) {};
  if (calendar::RecreateDates(false)) {
    const std::vector<std::string> first = ReadBack(true);
    if (ReadBack(false) != first) std::abort();
  }
  base::DestroySpeicherRegister();
  return 0;
}
