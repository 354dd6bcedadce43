/*
 * Reduces each output to its digest, writes digests as table text, reads that text back and
 * compares the recorded table with the digests just made. Reading does not stop at a bad line: it
 * is set aside under the empty name, which the comparison then reports. Two further helpers encode
 * a text as the program does and write raw outputs to files.
 */
#include "tests/outputs/output_record.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"
#include "tests/support/sha256.h"

namespace nimbo::testing {
namespace {

constexpr std::size_t kDigestLength = 64;
constexpr std::string_view kGap = "  ";

bool IsDigest(std::string_view text) {
  return text.size() == kDigestLength &&
         text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

Digests DigestsOf(const Outputs& outputs) {
  Digests digests;
  for (const auto& [name, bytes] : outputs) digests[name] = Sha256Hex(bytes);
  return digests;
}

Digests ReadTable(const std::string& path) {
  Digests table;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // The digest is split off from the right, so a name may itself hold spaces: 64 digits and a
    // gap of 2 make 66, and a line of 70 bytes has a name of 4. A line of 66 bytes or fewer gives
    // 0, which the check below refuses.
    const std::size_t name_end = line.size() - std::min(line.size(), kDigestLength + kGap.size());
    const std::string_view digest = std::string_view(line).substr(name_end);
    if (name_end == 0 || !digest.starts_with(kGap) || !IsDigest(digest.substr(kGap.size()))) {
      table[""] += line + " / ";
      continue;
    }
    table[line.substr(0, name_end)] = digest.substr(kGap.size());
  }
  return table;
}

std::string TableText(const Digests& digests) {
  std::string text;
  for (const auto& [name, digest] : digests) text += name + std::string(kGap) + digest + "\n";
  return text;
}

std::string Differences(const Digests& table, const Digests& made) {
  std::string text;
  for (const auto& [name, digest] : made) {
    const auto recorded = table.find(name);
    if (recorded == table.end()) {
      text += "not in the table: " + name + "\n";
    } else if (recorded->second != digest) {
      text += "changed: " + name + "\n";
    }
  }
  // The second pass finds what the first cannot see: names that only the table has.
  for (const auto& [name, digest] : table) {
    if (name.empty()) {
      text += "lines that are no \"name  digest\": " + digest + "\n";
    } else if (!made.contains(name)) {
      text += "no longer made: " + name + "\n";
    }
  }
  return text;
}

std::string ProgramText(std::string_view utf8) {
  const std::string cp437 = platform::Utf8ToCp437Lossy(utf8);
  std::string text;
  for (const char c : cp437) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return text;
}

void KeepOutputs(const Outputs& outputs, const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : outputs) {
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary) << bytes;
  }
}

}  // namespace nimbo::testing
