// A line-oriented text file: opened for reading or writing, one line at a time, with the
// result of the last operation and its own reports in two wordings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/memory_register.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace nimbo::base {

class TTextFile : public TRegObjekt {
 public:
  enum class State : std::uint8_t { kNotInitialised, kClosed, kReading, kWriting };

  // Nothing for an empty name, or when register or budget refuse. The file is bound to
  // CompleteMask(name); messages name it as given.
  static TTextFile* Init(std::string_view name);
  explicit TTextFile(std::string_view name);
  ~TTextFile() override;

  // With count_lines the lines are counted first, so that AtEnd can tell the last one.
  [[nodiscard]] bool ReadOpen(bool count_lines);
  [[nodiscard]] bool WriteOpen();
  // The next line (at most 255 characters), or "Lesefehler".
  std::string NextLine();
  [[nodiscard]] bool SchreibLine(std::string_view line);
  [[nodiscard]] bool TextClose();
  std::int16_t IOStatus() const { return last_result_; }
  bool AtEnd() const { return counted_ && line_number_ >= line_count_; }

  // From now on a ReadOpen with line counting tells the file's encoding by its bytes: UTF-8 for
  // a file that is valid UTF-8 beyond ASCII, else code page 437. The lines are read in it and
  // written in it, until a file is read again; without this, and before, code page 437.
  void DetectEncoding() { detect_encoding_ = true; }
  platform::TextEncoding Encoding() const { return encoding_; }
  // False when the last line read held a character that code page 437 lacks (read as "?").
  bool LastLineWhole() const { return last_line_whole_; }

  State GetState() const { return state_; }
  // The name as given.
  const std::string& Name() const { return name_; }
  // Counted in full, however long the file: a reader that stops at AtEnd reads every line.
  std::size_t LineNumber() const { return line_number_; }
  std::size_t LineCount() const { return line_count_; }

 private:
  [[nodiscard]] bool CountLines();
  // The most bytes a line may take in the file's encoding.
  std::size_t LineBytes() const;
  std::string FromFile(std::string bytes);
  std::string ToFile(std::string_view line) const;

  State state_ = State::kNotInitialised;
  platform::LineReader reader_;
  platform::LineWriter writer_;
  std::size_t line_number_ = 0;
  std::size_t line_count_ = 0;
  std::int16_t last_result_ = 0;
  std::string name_;
  std::string bound_name_;
  bool counted_ = false;
  bool detect_encoding_ = false;
  platform::TextEncoding encoding_ = platform::TextEncoding::kCp437;
  bool last_line_whole_ = true;
};

}  // namespace nimbo::base
