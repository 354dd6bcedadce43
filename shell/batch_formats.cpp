#include "shell/batch_formats.h"

namespace nimbo::shell {

std::optional<Format> FormatArgument(const BatchArgs& args, int& exit_code) {
  const auto value = args.Value("--format");
  if (!value || *value == "text") return Format::kText;
  if (*value != "csv" && *value != "json" && *value != "markdown") {
    exit_code = BatchError("Unbekanntes Format: " + *value);
    return std::nullopt;
  }
  // The other forms are for programs, which read them as UTF-8.
  if (args.Has("--cp437")) {
    exit_code = BatchError("--format " + *value + " gibt UTF-8 aus: ohne --cp437.");
    return std::nullopt;
  }
  if (*value == "csv") return Format::kCsv;
  return *value == "json" ? Format::kJson : Format::kMarkdown;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += "0123456789abcdef"[(c >> 4) & 0xF];
      out += "0123456789abcdef"[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string CsvLine(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ';';
    const std::string& field = fields[i];
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

}  // namespace nimbo::shell
