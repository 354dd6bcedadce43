// The help page reader takes any file: the first byte names the page, the rest is the file.
// A page that loads has no line beginning with the marker character and none over 255.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/lists.h"
#include "base/memory_register.h"
#include "base/messages.h"
#include "base/text_file.h"
#include "tui/help.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nimbo;
  if (size == 0) return 0;
  static const std::string path = "/tmp/nimbo-help-fuzz-" + std::to_string(getpid()) + ".hlp";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  base::CreateSpeicherRegister();
  base::MessageProc = [](const std::string&) {};
  auto* lister = base::TList::MakeListOf<tui::THilfeLister>(30, 50);
  if (lister != nullptr && lister->LadeSeite(path, data[0])) {
    for (int i = 1; i <= lister->Count(); ++i) {
      const std::string line = lister->GetElement(i);
      if (line.size() > 255 || (!line.empty() && line.front() == '&')) std::abort();
    }
  }
  base::DestroySpeicherRegister();
  return 0;
}
