// The help page reader takes any file: the first byte names the page, the rest is the file. A
// page loads exactly when the file has its marker before any "&ENDE", and then holds the lines
// after the marker up to the next line that begins with "&".
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lists.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/target_start.h"
#include "platform/files.h"
#include "tui/help.h"

namespace {

using namespace nimbo;

constexpr std::size_t kMaxLine = 255;

bool IsMarker(const std::string& line) { return !line.empty() && line.front() == '&'; }

// The page as the file's format describes it, or nothing when the file lacks it.
std::optional<std::vector<std::string>> ExpectedPage(std::string_view file, int page) {
  const std::vector<std::string> lines = platform::TextLines(file, kMaxLine);
  const std::string key = "&SEITE " + base::IntStr(page);
  std::size_t i = 0;
  for (;; ++i) {
    if (i == lines.size()) return std::nullopt;
    if (!IsMarker(lines[i])) continue;
    const std::string up = base::UpStr(lines[i]);
    if (up.substr(0, 5) == "&ENDE") return std::nullopt;
    if (up == key) break;
  }
  std::vector<std::string> text;
  for (++i; i < lines.size() && !IsMarker(lines[i]); ++i) text.push_back(lines[i]);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartReaderTarget();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::WriteScratchFile("NIMBO.HLP", file);
  auto* lister = base::TList::MakeListOf<tui::THilfeLister>(30, 50);
  if (lister == nullptr) std::abort();
  const bool loaded = lister->LadeSeite(fuzz::ScratchPath("NIMBO.HLP"), data[0]);
  std::vector<std::string> shown;
  for (int i = 1; i <= lister->Count(); ++i) shown.push_back(lister->GetElement(i));
  lister->Done();
  const auto expected = ExpectedPage(file, data[0]);
  // A page too long for the list is the one way a page that is there fails to load.
  if (loaded != (expected && shown == *expected)) std::abort();
  if (!loaded && expected && shown.size() >= expected->size()) std::abort();
  return 0;
}
