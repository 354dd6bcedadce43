#include "tui/file_select.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/file_names.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "tui/color.h"
#include "tui/echo_line.h"
#include "tui/keyboard.h"
#include "tui/line_editor.h"
#include "tui/question_windows.h"
#include "tui/screen_output.h"
#include "tui/screen_window.h"

namespace nimbo::tui {
namespace {

constexpr std::string_view kNoFiles = "-- keine Dateien gefunden --";
constexpr int kWindowStyle = 4;
// The file list is a pick list inside the dialog's double frame.
constexpr int kListStyle = 1;
constexpr int kNameWidth = 40;
// A path of a Linux directory soon outgrows the name line, which scrolls then.
constexpr int kNameRoom = 255;

using FooterImage = std::array<platform::Cell, platform::kColumns>;

std::map<std::string, FileLineBuilder>& Builders() {
  static std::map<std::string, FileLineBuilder> builders;
  return builders;
}

std::string StandardLine(const std::string&, const platform::DirEntry& entry) {
  return StandardFileLine(entry);
}

// A typed name or pattern as the dialog works with it: upper case, completed, with the
// dialog's extension.
std::string Completed(std::string_view text, std::string_view extension) {
  return base::ChangeExt(base::CompleteMask(text), extension);
}

// What both dialogs give back: a full path, so that the caller's file is the same one whatever
// directory it later works in.
std::string ResultName(std::string_view pattern) {
  return base::CompleteMask(platform::ExpandPath(pattern));
}

// The pattern as the dialog keeps it: completed and as a full path.
std::string FullPattern(std::string_view text, std::string_view extension) {
  return platform::ExpandPath(Completed(text, extension));
}

// A directory typed alone stands for all its files of the extension, unless a file of the name
// that the dialog gives for the text exists: the text then means that file.
std::string TypedPattern(std::string_view text, std::string_view extension) {
  const std::string pattern = FullPattern(text, extension);
  const std::string slashed = platform::SlashPath(text);
  if (slashed.empty() || slashed.back() == '/' || !platform::IsDirectory(slashed) ||
      base::FileExists(pattern)) {
    return pattern;
  }
  return FullPattern(slashed + "/", extension);
}

int CurrentLevel() {
  const base::TSpeicherRegister* reg = base::SpeicherRegister();
  return reg != nullptr ? reg->Level() : -1;
}

// A constructor refused for lack of memory has had the register close the level already.
void CloseLevelOf(int level) {
  if (CurrentLevel() == level) base::CloseLevel();
}

std::uint16_t Capacity(std::string_view pattern) {
  return std::clamp<std::uint16_t>(base::FileCount(pattern), 1, base::TList::kMaxCapacity);
}

// The window with its keys in the footer, and the file list of the pattern shown in it; the
// lister, or nothing when a part cannot be made.
TDirLister* OpenFileDialog(std::string_view pattern, std::string_view extension) {
  TDirLister* lister = TDirLister::Init(Capacity(pattern));
  if (lister == nullptr) return nullptr;
  TScreenWindow* window =
      TScreenWindow::PrepareWindow(5, 3, 75, 21, "Auswahl der Datei", kWindowStyle);
  if (window == nullptr) return nullptr;
  window->Open(true);
  window->BottomLine("Esc");
  SetFooter(" Tab=Fenster wechseln   Return=OK");
  HelpHook = ShowHelp;
  ReadDirectory(*lister, pattern, extension);
  return lister->Show(kListStyle) ? lister : nullptr;
}

bool Cancelled(const TKeyRec& rec) { return IsNormalKey(rec, ascii::kEsc); }

// Return takes a pattern that names one file of the extension; a wildcard opens the list.
bool Accepted(const TKeyRec& rec, const std::string& pattern, std::string_view extension) {
  return IsNormalKey(rec, ascii::kReturn) &&
         base::MaskMatch(pattern,
                         base::SplitFileName(pattern).directory + "*." + std::string(extension));
}

bool WantsList(const TKeyRec& rec, const std::string& pattern) {
  return IsNormalKey(rec, ascii::kTab) ||
         (IsNormalKey(rec, ascii::kReturn) && pattern.find('*') != std::string::npos);
}

// One round of the name line and, when asked for, the list; false when the list went away
// with the memory it needed.
bool FileDialogRound(TDirLister& lister, std::string& pattern, std::string_view extension,
                     TKeyRec& rec, int level) {
  const std::string edited =
      EditLine(7, 5, "Dateiname:", ShownName(pattern), kNameWidth, kTextField, rec, kNameRoom);
  const std::string next = TypedPattern(edited, extension);
  if (next != pattern && !Cancelled(rec)) {
    ReadDirectory(lister, next, extension);
    if (!lister.Show(kListStyle)) return false;
  }
  pattern = next;
  if (!WantsList(rec, pattern)) return true;
  const int line = lister.Choose(1, rec, kListStyle);
  if (CurrentLevel() != level) return false;
  // The line's own file name, which may hold blanks; the information column does not count.
  if (line > 0) pattern = lister.FullPath(line);
  return true;
}

std::string RunFileDialog(TDirLister& lister, std::string pattern, std::string_view extension,
                          int level) {
  TKeyRec rec;
  ClearKeys(rec);
  SetNormalEnds(rec, Keys({ascii::kTab, ascii::kReturn, ascii::kEsc}));
  do {
    if (!FileDialogRound(lister, pattern, extension, rec, level)) return {};
  } while (!Cancelled(rec) && !Accepted(rec, pattern, extension));
  return Cancelled(rec) ? std::string() : ResultName(pattern);
}

void SetColour(int fg, int bg) {
  if (TColor* colour = TheColor()) {
    colour->SetColor(fg, bg);
  } else {
    SetTextAttr(static_cast<std::uint8_t>((bg & 0x0F) << 4 | (fg & 0x0F)));
  }
}

}  // namespace

void SetFileLineBuilder(std::string_view extension, FileLineBuilder builder) {
  const std::string key = base::UpStr(extension);
  if (builder == nullptr) {
    Builders().erase(key);
  } else {
    Builders()[key] = builder;
  }
}

FileLineBuilder FileLineBuilderFor(std::string_view extension) {
  const auto found = Builders().find(base::UpStr(extension));
  return found != Builders().end() ? found->second : StandardLine;
}

// A Linux path soon fills the forty columns of the name line, where the name is what the user
// wants to see.
std::string ShownName(std::string_view path) {
  const std::string cwd = platform::CurrentDirectory();
  return path.rfind(cwd, 0) == 0 ? std::string(path.substr(cwd.size())) : std::string(path);
}

std::string FirstPattern(std::string_view name, std::string_view extension) {
  if (name.empty()) return platform::ExpandPath("*." + std::string(extension));
  return FullPattern(name, extension);
}

void ReadDirectory(TDirLister& lister, std::string_view pattern, std::string_view extension) {
  TEchoZeile* footer = FooterLine();
  if (footer != nullptr) footer->Info("Lese das Verzeichnis und die Datei-Informationen ...");
  // Without memory even for the note the list stays empty; the heap message has said why.
  if (!lister.FillDir(pattern, FileLineBuilderFor(extension), true)) {
    static_cast<void>(lister.InitElement(kNoFiles));
  }
  lister.SortByText();
  lister.Close();
  lister.Place(7, 7, 67, 19, platform::ExpandPath(pattern), false, false);
  if (footer != nullptr) footer->Restore();
}

std::string SelectFile(std::string_view name, std::string_view extension) {
  const std::string pattern = FirstPattern(name, extension);
  if (!base::OpenLevel()) return {};
  const int level = CurrentLevel();
  TEchoZeile* footer = FooterLine();
  const FooterImage saved = footer != nullptr ? footer->StandardImage() : FooterImage{};
  std::string result;
  if (TDirLister* lister = OpenFileDialog(pattern, extension)) {
    result = RunFileDialog(*lister, pattern, extension, level);
  }
  HelpHook = base::NoAction;
  if (footer != nullptr) {
    footer->SetImage(saved);
    footer->Restore();
  }
  CloseLevelOf(level);
  return result;
}

std::string AskFileName(std::string_view name, std::string_view extension) {
  const std::string pattern = FirstPattern(name, extension);
  const std::uint8_t kept = TextAttr();
  SetColour(15, 4);
  std::string text;
  if (TScreenWindow* window =
          TScreenWindow::PrepareWindow(10, 7, 70, 9, "Der Speicher ist knapp!", kWindowStyle)) {
    window->Open(true);
    text =
        ReadLine(12, 8, "Speichern unter:", ShownName(pattern), kNameWidth, kTextField, kNameRoom);
    window->Done();
  }
  SetTextAttr(kept);
  return text.empty() ? std::string() : ResultName(FullPattern(text, extension));
}

std::string NameToSave(std::string_view suggestion, std::string_view extension) {
  constexpr std::int32_t kFileListMemory = 5000;
  for (;;) {
    const std::string name = platform::MaxAvail() > kFileListMemory
                                 ? SelectFile(suggestion, extension)
                                 : AskFileName(suggestion, extension);
    if (name.empty() || !base::FileExists(name)) return name;
    if (JaNeinFenster(10, 10, "Die Datei existiert schon. Überschreiben"_cp)) return name;
  }
}

}  // namespace nimbo::tui
