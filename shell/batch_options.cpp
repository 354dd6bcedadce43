#include "shell/batch_options.h"

#include "base/numbers.h"
#include "platform/atomic_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "shell/batch_messages.h"

namespace nimbo::shell {

std::optional<std::string> BatchArgs::Value(const std::string& option) const {
  const auto found = values.find(option);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

namespace {

// A word that begins with "-" is an option, a lone "-" is none.
bool IsOption(const std::string& word) { return word.size() > 1 && word.front() == '-'; }

// "--option=value": the option and its value, when the option takes one.
void ReadJoinedValue(const std::string& word, const std::set<std::string>& flags,
                     const std::set<std::string>& options, BatchArgs& parsed) {
  const std::size_t equals = word.find('=');
  const std::string option = word.substr(0, equals);
  if (options.count(option) > 0) {
    parsed.values[option] = word.substr(equals + 1);
  } else if (flags.count(option) > 0) {
    parsed.error = option + " erwartet keinen Wert.";
  } else {
    parsed.error = "Unbekannte Angabe: " + word;
  }
}

}  // namespace

BatchArgs ParseBatchArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& options) {
  BatchArgs parsed;
  for (std::size_t i = 0; i < args.size() && !parsed.error; ++i) {
    const std::string& word = args[i];
    if (word == "--") {
      parsed.words.insert(parsed.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          args.end());
      break;
    }
    if (!IsOption(word)) {
      parsed.words.push_back(word);
    } else if (flags.count(word) > 0) {
      parsed.flags.insert(word);
    } else if (options.count(word) > 0 && i + 1 < args.size()) {
      parsed.values[word] = args[++i];
    } else if (options.count(word) > 0) {
      parsed.error = "Angabe ohne Wert: " + word;
    } else if (word.find('=') != std::string::npos && word.rfind("--", 0) == 0) {
      ReadJoinedValue(word, flags, options, parsed);
    } else {
      parsed.error = "Unbekannte Angabe: " + word;
    }
  }
  return parsed;
}

int BatchError(const std::string& message) {
  BatchLine(message);
  return 2;
}

int SaveFailed(const std::string& path) {
  return BatchError("Konnte " + path +
                    " nicht speichern: " + platform::SaveErrorText(platform::LastSaveError()));
}

int OutputChecked(int exit_code) {
  const int error = platform::ResultsError();
  if (error == 0 || exit_code != 0) return exit_code;
  return BatchError("Konnte die Ausgabe nicht schreiben: " + platform::SaveErrorText(error));
}

int LoadFailed(const std::string& path, const std::string& reason) {
  return reason.empty() ? 2 : BatchError("Konnte " + path + " nicht laden: " + reason);
}

bool PrintingRefused(const BatchArgs& args, int& exit_code) {
  if (!args.Has("--drucken")) return false;
  const auto format = args.Value("--format");
  if (args.Has("--cp437") || (format && *format != "text")) {
    exit_code = BatchError("--drucken druckt die Liste: ohne --format und ohne --cp437.");
    return true;
  }
  return false;
}

void PrintText(const std::string& cp437, bool raw) {
  if (raw) {
    platform::WriteOutRaw(cp437);
  } else {
    platform::WriteOut(cp437);
  }
}

void PrintLine(const std::string& cp437, bool raw) { PrintText(cp437 + "\n", raw); }

// Each line is converted as it comes, into a buffer that is kept from block to block. The buffer
// has the block's size from its first line on: grown by doubling, it would move a long output
// several times and touch fresh memory each time.
void BatchOutput::Line(std::string_view cp437) {
  if (pending_.empty()) pending_.reserve(kBlock + 1024);
  if (raw_) {
    pending_ += cp437;
  } else {
    platform::AppendCp437AsUtf8(pending_, cp437);
  }
  pending_ += '\n';
  if (pending_.size() >= kBlock) Flush();
}

// A text that is its own UTF-8 goes out as it is, without a copy.
void BatchOutput::Text(std::string_view cp437) {
  if (raw_ || platform::IsPlainText(cp437)) {
    Flush();
    platform::WriteOutRaw(cp437);
    return;
  }
  platform::AppendCp437AsUtf8(pending_, cp437);
  if (pending_.size() >= kBlock) Flush();
}

void BatchOutput::Flush() {
  platform::WriteOutRaw(pending_);
  pending_.clear();
}

std::optional<int> ChoiceValue(const std::string& text, int max) {
  const auto value = base::NumberValue(text);
  if (!value || *value < 1 || *value > max ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return *value;
}

}  // namespace nimbo::shell
