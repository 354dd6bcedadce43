#include "config/ini_file.h"

#include "base/file_names.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "tui/echo_line.h"

namespace nimbo::config {
namespace {

constexpr std::size_t kMaxKey = 80;

// A question in the footer line; no when there is no footer line to answer in.
bool AskFooter(std::string_view question) {
  tui::TEchoZeile* footer = tui::FooterLine();
  return footer != nullptr && footer->Ask(question);
}

}  // namespace

TIniEntry::TIniEntry(std::string_view key)
    : key_(key.substr(0, kMaxKey)), upper_key_(base::UpStr(key_)) {}

TIniInteger::TIniInteger(std::string_view key, std::int16_t* variable, std::int16_t default_value)
    : TIniInteger(
          key, [variable] { return *variable; }, [variable](std::int16_t n) { *variable = n; },
          default_value) {}

TIniInteger::TIniInteger(std::string_view key, Getter get, Setter set, std::int16_t default_value)
    : TIniEntry(key), get_(std::move(get)), set_(std::move(set)) {
  set_(default_value);
}

void TIniInteger::SetText(std::string_view value) { set_(base::StrInt(value)); }

std::string TIniInteger::GetText() const { return base::IntStr(get_()); }

TIniWord::TIniWord(std::string_view key, std::uint16_t* variable, std::uint16_t default_value)
    : TIniEntry(key), variable_(variable) {
  *variable_ = default_value;
}

void TIniWord::SetText(std::string_view value) {
  *variable_ = static_cast<std::uint16_t>(base::StrInt(value));
}

std::string TIniWord::GetText() const { return base::IntStr(*variable_); }

TIniByte::TIniByte(std::string_view key, std::uint8_t* variable, std::uint8_t default_value)
    : TIniEntry(key), variable_(variable) {
  *variable_ = default_value;
}

void TIniByte::SetText(std::string_view value) { *variable_ = base::StrByte(value); }

std::string TIniByte::GetText() const { return base::IntStr(*variable_); }

TIniBoolean::TIniBoolean(std::string_view key, bool* variable, bool default_value)
    : TIniEntry(key), variable_(variable) {
  *variable_ = default_value;
}

void TIniBoolean::SetText(std::string_view value) { *variable_ = base::StrBool(value); }

std::string TIniBoolean::GetText() const { return *variable_ ? "EIN" : "aus"; }

TIniString::TIniString(std::string_view key, std::string* variable, std::size_t capacity,
                       std::string_view default_value)
    : TIniEntry(key), variable_(variable), capacity_(capacity) {
  SetText(default_value);
}

// Blanks that the cut leaves at the end go as well: the file is written without them, and the
// text must read back the same.
void TIniString::SetText(std::string_view value) {
  *variable_ = base::TrimRight(value.substr(0, capacity_));
}

std::string TIniString::GetText() const { return *variable_; }

TIniChoice::TIniChoice(std::string_view key, std::uint8_t* variable, const tui::TAnkLister* list,
                       std::uint8_t default_number)
    : TIniEntry(key), variable_(variable), list_(list) {
  *variable_ = default_number;
}

void TIniChoice::SetText(std::string_view value) {
  if (list_ == nullptr) return;
  const int number = base::StrByte(value);
  const int chosen = number > 0 ? list_->NumberFor(number) : list_->NumberForText(value);
  if (chosen > 0) *variable_ = static_cast<std::uint8_t>(chosen);
}

std::string TIniChoice::GetText() const {
  return list_ != nullptr ? list_->TitleOf(*variable_) : std::string();
}

TIniReader* TIniReader::Init(std::string_view name) {
  if (name.empty()) return nullptr;
  return base::Construct<TIniReader>(name);
}

// An editor may have saved the file in UTF-8: it is read in that and written back in it.
TIniReader::TIniReader(std::string_view name) : TTextFile(name) {
  SetTypName("TIniRead");
  DetectEncoding();
}

void TIniReader::Add(std::unique_ptr<TIniEntry> entry) {
  if (entry != nullptr) entries_.push_back(std::move(entry));
}

TIniEntry* TIniReader::Find(std::string_view upper_key) const {
  if (upper_key.empty()) return nullptr;
  for (const auto& entry : entries_) {
    if (entry->UpperKey() == upper_key) return entry.get();
  }
  return nullptr;
}

void TIniReader::ReadEntry() {
  const std::string line = NextLine();
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  TIniEntry* entry = Find(base::UpStr(std::string_view(line).substr(0, equals)));
  if (entry == nullptr) return;
  // A value the program cannot hold is not taken, and the file keeps it (see TIniFile::Load).
  if (!LastLineWhole()) {
    if (unheld_line_ == 0) unheld_line_ = LineNumber();
    return;
  }
  entry->SetText(base::Trim(std::string_view(line).substr(equals + 1)));
}

bool TIniReader::ReadAll() {
  unheld_line_ = 0;
  while (!AtEnd()) {
    ReadEntry();
    if (IOStatus() != 0) return false;
  }
  return true;
}

void TIniReader::LoadReadOnly() {
  if (!platform::FindExisting(base::CompleteMask(Name()))) return;
  // A file that cannot be opened or read is named by the open; the settings stay the defaults.
  if (!ReadOpen(true)) return;
  const bool all_read = ReadAll();
  const std::int16_t read_status = IOStatus();
  // Only read: its close loses nothing.
  static_cast<void>(TextClose());
  if (!all_read) {
    base::MessageProc("Fehler beim Lesen der INI-Datei. Fehlercode " + base::IntStr(read_status));
  }
}

TIniFile* TIniFile::Init(std::string_view name) {
  if (name.empty()) return nullptr;
  return base::Construct<TIniFile>(name);
}

TIniFile::TIniFile(std::string_view name) : TIniReader(name) { SetTypName("TIniFile"); }

TIniFile::~TIniFile() {
  if (platform::EndingBySignal()) return;
  if (!renew_ && !quiet_) base::MessageProc("INI-Datei wird nicht erneuert.");
  while (renew_) Save();
}

// Until the load has decided, nothing is to be renewed: an end before it, or before the question
// about a missing file is answered, must not put the defaults in place of the user's file.
void TIniFile::Load() {
  renew_ = false;
  if (ReadOpen(true)) {
    const bool all_read = ReadAll();
    const std::int16_t read_status = IOStatus();
    if (!TextClose()) {
      base::MessageProc(
          "INI-Datei: Verarbeitungsfehler. Datei wird bei Programmende nicht erneuert.");
    } else if (!all_read) {
      // Writing now would replace the lines that could not be read by defaults.
      base::MessageProc("Fehler beim Lesen der INI-Datei. Fehlercode " + base::IntStr(read_status));
    } else if (UnheldLine() != 0) {
      base::MessageProc("INI-Datei, Zeile " + std::to_string(UnheldLine()) +
                        ": Zeichen nicht darstellbar. Datei wird nicht erneuert.");
    } else {
      renew_ = true;
    }
  } else if (IOStatus() == platform::kFileNotFound) {
    renew_ = AskFooter("INI-Datei nicht gefunden. Neu anlegen [J/N] ?");
  } else {
    // An unreadable or locked file is the user's; defaults must not overwrite it.
    base::MessageProc("Fehler beim Lesen der INI-Datei. Fehlercode " + base::IntStr(IOStatus()));
  }
}

bool TIniFile::WriteAll() {
  for (int i = 1; i <= EntryCount(); ++i) {
    const TIniEntry& entry = *EntryAt(i);
    if (entry.IsLine()) {
      const std::string& line = entry.Key();
      if (!line.empty() && line.front() == '[' && !SchreibLine("")) return false;
      if (!SchreibLine(line)) return false;
    } else if (!SchreibLine(entry.Key() + "=" + base::Trim(entry.GetText()))) {
      return false;
    }
  }
  return true;
}

void TIniFile::Save() {
  bool ok = WriteOpen();
  if (ok) {
    ok = WriteAll();
    ok = TextClose() && ok;
  }
  renew_ = false;
  if (!ok && !quiet_) renew_ = AskFooter("Fehler beim Schreiben. Wiederholen [J/N]?");
}

}  // namespace nimbo::config
