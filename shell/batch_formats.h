// The forms of batch results besides the listing, for other programs: --format, and the way json
// and csv write a field.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/batch_options.h"

namespace nimbo::shell {

enum class Format { kText, kCsv, kJson, kMarkdown };

// --format text|csv|json|markdown, text without it; nothing after the message for another word,
// or for a form for programs asked for with --cp437.
std::optional<Format> FormatArgument(const BatchArgs& args, int& exit_code);

// A json string: the text in quotes, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text);
// The same appended to out; to_utf8 writes the text's other characters in UTF-8 rather than as
// the code-page-437 bytes they are, for an output that takes the bytes as they stand.
void AppendJsonString(std::string& out, std::string_view text, bool to_utf8);

// A csv line of the fields, separated by ";"; a field with ";", a quote or a line break stands in
// quotes, its quotes doubled.
std::string CsvLine(std::span<const std::string> fields);

}  // namespace nimbo::shell
