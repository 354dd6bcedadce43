// The initialisation file: section heads and lines of a key, "=" and a value, each key bound to
// a program variable with its default. Read once at the start; written anew, in the program's
// own layout and order and in the encoding it was read in, when the object is destroyed, unless
// it was never loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"
#include "tui/lister.h"

namespace nimbo::config {

class TIniEntry {
 public:
  TIniEntry(const TIniEntry&) = delete;
  TIniEntry& operator=(const TIniEntry&) = delete;
  virtual ~TIniEntry() = default;

  virtual void SetText(std::string_view value) = 0;
  virtual std::string GetText() const = 0;
  // A line written as it stands rather than as key and value.
  virtual bool IsLine() const { return false; }

  // The key, or for a text line the whole line.
  const std::string& Key() const { return key_; }
  // The key in upper case, as lines are matched against it.
  const std::string& UpperKey() const { return upper_key_; }

 protected:
  explicit TIniEntry(std::string_view key);

 private:
  std::string key_;
  std::string upper_key_;
};

// A signed 16-bit number; bound to a variable, or to a getter and a setter where the value
// lives in an object that is made anew during the run.
class TIniInteger : public TIniEntry {
 public:
  using Getter = std::function<std::int16_t()>;
  using Setter = std::function<void(std::int16_t)>;
  TIniInteger(std::string_view key, std::int16_t* variable, std::int16_t default_value);
  TIniInteger(std::string_view key, Getter get, Setter set, std::int16_t default_value);
  void SetText(std::string_view value) override;
  std::string GetText() const override;

 private:
  Getter get_;
  Setter set_;
};

class TIniWord : public TIniEntry {
 public:
  TIniWord(std::string_view key, std::uint16_t* variable, std::uint16_t default_value);
  void SetText(std::string_view value) override;
  std::string GetText() const override;

 private:
  std::uint16_t* variable_;
};

class TIniByte : public TIniEntry {
 public:
  TIniByte(std::string_view key, std::uint8_t* variable, std::uint8_t default_value);
  void SetText(std::string_view value) override;
  std::string GetText() const override;

 private:
  std::uint8_t* variable_;
};

// Written "EIN" or "aus".
class TIniBoolean : public TIniEntry {
 public:
  TIniBoolean(std::string_view key, bool* variable, bool default_value);
  void SetText(std::string_view value) override;
  std::string GetText() const override;

 private:
  bool* variable_;
};

// A text cut to the capacity of its variable.
class TIniString : public TIniEntry {
 public:
  TIniString(std::string_view key, std::string* variable, std::size_t capacity,
             std::string_view default_value);
  void SetText(std::string_view value) override;
  std::string GetText() const override;

 private:
  std::string* variable_;
  std::size_t capacity_;
};

// A line written as it stands: a banner line or a section head.
class TIniText : public TIniEntry {
 public:
  explicit TIniText(std::string_view line) : TIniEntry(line) {}
  void SetText(std::string_view) override {}
  std::string GetText() const override { return "n/a"; }
  bool IsLine() const override { return true; }
};

// A choice of a tick list, kept as its number: read as the number or the title of one of the
// list's lines, written as that title. A value that names no line leaves the choice as it is;
// without the list nothing is read and nothing written.
class TIniChoice : public TIniEntry {
 public:
  TIniChoice(std::string_view key, std::uint8_t* variable, const tui::TAnkLister* list,
             std::uint8_t default_number);
  void SetText(std::string_view value) override;
  std::string GetText() const override;

 private:
  std::uint8_t* variable_;
  const tui::TAnkLister* list_;
};

// The entries of an initialisation file and the reading of its lines into their variables. It
// has no way to write the file: what only reads the settings uses it as it is.
class TIniReader : public base::TTextFile {
 public:
  static TIniReader* Init(std::string_view name);
  explicit TIniReader(std::string_view name);

  // The order of the calls is the order of the lines in the written file.
  void Add(std::unique_ptr<TIniEntry> entry);
  TIniEntry* Find(std::string_view upper_key) const;
  void ReadEntry();
  // Reads the file if it is there, with no question; a file there that cannot be read is named
  // in one message.
  void LoadReadOnly();

  int EntryCount() const { return static_cast<int>(entries_.size()); }
  TIniEntry* EntryAt(int i) const { return entries_[static_cast<std::size_t>(i - 1)].get(); }

 protected:
  // Every line of an open file; false when a line could not be read.
  [[nodiscard]] bool ReadAll();
  // The first line of a key whose value holds a character that code page 437 lacks; 0 for none.
  std::size_t UnheldLine() const { return unheld_line_; }

 private:
  std::vector<std::unique_ptr<TIniEntry>> entries_;
  std::size_t unheld_line_ = 0;
};

// The program's own settings file: loaded at the start, written anew when the object is
// destroyed, but only once a load has decided that it is to be renewed.
class TIniFile : public TIniReader {
 public:
  static TIniFile* Init(std::string_view name);
  explicit TIniFile(std::string_view name);
  // Writes the file when it is to be renewed, asking again after a failure. An end by a signal
  // writes nothing.
  ~TIniFile() override;

  void Load();
  void Save();

  bool Renew() const { return renew_; }
  // For an end where nobody can answer: the file is written once if it is to be renewed, with no
  // question after a failure and no message.
  void EndQuietly() { quiet_ = true; }
  // For an end that must leave the file as it is: nothing is written and nothing is said.
  void KeepFile() {
    quiet_ = true;
    renew_ = false;
  }

 private:
  [[nodiscard]] bool WriteAll();

  bool renew_ = false;
  bool quiet_ = false;
};

}  // namespace nimbo::config
