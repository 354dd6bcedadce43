/*
 * Settles the form of batch output and writes single fields for it. FormatArgument gives the form
 * or reports why there is none; AppendJsonString, which JsonString uses, and CsvLine quote a text
 * so that quotes or separators in it cannot end the field early.
 */
#include "shell/batch_formats.h"

#include <array>

#include "platform/cp437.h"

namespace nimbo::shell {

std::optional<Format> FormatArgument(const BatchArgs& args, int& exit_code) {
  const auto value = args.Value("--format");
  if (!value || *value == "text") return Format::kText;
  // The word is checked before --cp437, so an unknown one gets its own message and the last return
  // can take what is left for markdown. exit_code is written on failure alone.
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

namespace {

// The characters that a JSON string writes with a backslash: quotes, backslashes and controls.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (int c = 0; c < 0x20; ++c) escaped[static_cast<std::size_t>(c)] = true;
  escaped['"'] = true;
  escaped['\\'] = true;
  return escaped;
}();

}  // namespace

// Runs of characters that need no escape go in one piece.
void AppendJsonString(std::string& out, std::string_view text, bool to_utf8) {
  // char may be signed: without the cast a byte such as 0x84 could give an index outside the
  // table.
  const auto plain = [](char c) { return !kEscaped[static_cast<unsigned char>(c)]; };
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t run = i;
    while (i < text.size() && plain(text[i])) ++i;
    if (to_utf8) {
      platform::AppendCp437AsUtf8(out, text.substr(run, i - run));
    } else {
      out.append(text.substr(run, i - run));
    }
    if (i == text.size()) break;
    const char c = text[i++];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += "\\u00";
      out += "0123456789abcdef"[(c >> 4) & 0xF];
      out += "0123456789abcdef"[c & 0xF];
    }
  }
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text, false);
  return out;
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
    // A field a;"b" comes out as "a;""b""".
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
