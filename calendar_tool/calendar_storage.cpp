#include "calendar_tool/calendar_storage.h"

#include <array>
#include <optional>

#include "base/memory_register.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/text_file.h"
#include "calendar/calendar_file.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/waits.h"
#include "settings/settings.h"
#include "tui/echo_line.h"
#include "tui/file_select.h"
#include "tui/help.h"
#include "tui/question_windows.h"

namespace nimbo::calendar {
namespace {

constexpr std::string_view kExtension = "AGK";
constexpr std::int32_t kLoadReserve = 7000;
constexpr std::uint32_t kShownTicks = 19;

void Say(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Echo(text);
}

void Tell(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Info(text);
}

// The message stays at least a second, by the ticks of the waits, which never run backwards.
void HoldMessage(std::uint32_t since) {
  while (platform::TickCount() - since < kShownTicks) platform::Delay(55);
}

std::string Suggestion(const TKalenderLister& view) {
  const std::string& title = view.DateiTitel();
  return title.size() > 2 ? title.substr(2) : std::string();
}

CalendarHeader HeaderOf(const TKalenderLister& view) {
  const config::Settings& s = config::TheSettings();
  return {view.ZweiSpalten(), s.beginn, s.ende};
}

// The lines of an open file into the view; false when they stopped early (no room, or a line
// that could not be read).
bool ReadLines(base::TTextFile& file, TKalenderLister& view) {
  while (!file.AtEnd()) {
    const std::string line = file.NextLine();
    if (file.IOStatus() != 0 || !view.InitElement(line)) return false;
    // Room stays for the view and its printout, also when this was the file's last line.
    if (platform::MaxAvail() <= kLoadReserve) return false;
  }
  return true;
}

// A load cut short is shown when the user wants it, with what that means for its range.
void CutLoad(TKalenderLister& view, CalendarHeader& header, std::string& title) {
  if (!tui::JaNeinFenster(5, 8, "Fehler beim Laden. Kalender teilweise anzeigen")) {
    view.Clear();
    return;
  }
  if (header.zwei_spalten) {
    header.ende = base::Trim(view.GetElement(view.Count()).substr(0, 11));
  } else {
    tui::HinweisFenster(
        3, 10, "Bitte beachten: Der Kalender ist kürzer als in der Fußzeile angegeben!"_cp);
  }
  title += " (gek\x81rzt)";
}

std::optional<CalendarHeader> ReadHeader(base::TTextFile& file) {
  return KalenderKopfLesen([&file]() -> std::optional<std::string> {
    if (file.AtEnd()) return std::nullopt;
    const std::string line = file.NextLine();
    if (file.IOStatus() != 0) return std::nullopt;
    return line;
  });
}

// The file's calendar into the view; the settings take its range only when lines came.
void ReadCalendar(base::TTextFile& file, const std::string& name, TKalenderLister& view) {
  std::optional<CalendarHeader> header = ReadHeader(file);
  if (!header) {
    Say("Die Datei ist kein Nimbo-Kalender!");
    return;
  }
  Tell("Die Datei wird geladen: " + header->beginn + " bis " + header->ende + ".");
  std::string title = ": " + tui::ShownName(name);
  const bool whole = ReadLines(file, view);
  view.SetGeaendert(false);
  if (!whole) CutLoad(view, *header, title);
  if (view.Count() == 0) return;
  config::TheSettings().beginn = header->beginn;
  config::TheSettings().ende = header->ende;
  view.SetZweiSpalten(header->zwei_spalten);
  view.SetDateiTitel(title);
}

std::string InfoLine(const platform::DirEntry& entry, const CalendarHeader& header) {
  return base::PadRight(entry.name, 14, ' ') + base::PadLeft(header.beginn, 10, ' ') + " bis " +
         base::PadLeft(header.ende, 10, ' ') + (header.zwei_spalten ? " (Zwei)" : " (Eine)") +
         base::PadLeft(base::IntStr(static_cast<std::int32_t>(entry.size)), 8, ' ') + " Byte";
}

}  // namespace

void KalenderSpeichern(TKalenderLister& view) {
  const std::string name = tui::NameToSave(Suggestion(view), kExtension);
  if (name.empty() || !base::OpenLevel()) return;
  Tell("Der Kalender wird als " + tui::ShownName(name) + " gespeichert.");
  const std::uint32_t since = platform::TickCount();
  int failed_line = 0;
  if (SaveCalendarFile(name, HeaderOf(view), view, &failed_line) == 0) {
    view.SetGeaendert(false);
    view.SetDateiTitel(": " + tui::ShownName(name));
    HoldMessage(since);
    if (tui::TEchoZeile* footer = tui::FooterLine()) {
      footer->InfoPause("Gespeichert: " + tui::ShownName(name));
    }
  } else {
    if (failed_line > 0) {
      Say("Tag " + base::IntStr(failed_line) + " konnte nicht gespeichert werden.");
    }
    Say("Fehler: Konnte den Kalender nicht speichern!");
  }
  base::CloseLevel();
}

void KalenderDateiLesen(TKalenderLister& view) {
  const std::string name = tui::SelectFile("", kExtension);
  if (name.empty() || !base::OpenLevel()) return;
  base::TTextFile* file = base::TTextFile::Init(name);
  if (file != nullptr && file->ReadOpen(true)) ReadCalendar(*file, name, view);
  base::CloseLevel();
}

void KalenderLaden() {
  if (!base::OpenLevel()) return;
  const std::uint8_t level = base::SpeicherRegister()->Level();
  tui::TEchoZeile* footer = tui::FooterLine();
  // The view puts its keys into the footer; the menu gets its own footer back.
  std::array<platform::Cell, platform::kColumns> menu_footer{};
  if (footer != nullptr) menu_footer = footer->StandardImage();
  if (TKalenderLister* view = TKalenderLister::Init(64, config::TheSettings().zweispaltig)) {
    tui::SetHelpContext(2, 3, 50, 22, 17);
    KalenderDateiLesen(*view);
    if (view->Count() > 0) KalenderZeigen(*view);
  }
  if (base::SpeicherRegister()->Level() == level) base::CloseLevel();
  if (footer != nullptr) {
    footer->SetImage(menu_footer);
    footer->Restore();
  }
  tui::MainHelpContext();
}

std::string KalenderDateiInfo(const std::string& directory, const platform::DirEntry& entry) {
  // A file that is no calendar keeps its name, so that the user knows which one it is.
  const std::string refused = base::PadRight(entry.name, 14, ' ') + "???";
  platform::LineReader reader;
  if (reader.Open(directory + entry.name) != 0) return refused;
  const auto header = KalenderKopfLesen([&reader]() -> std::optional<std::string> {
    std::string line;
    if (reader.AtEnd() || reader.ReadLine(line, 255) != 0) return std::nullopt;
    return line;
  });
  return header ? InfoLine(entry, *header) : refused;
}

void StartCalendarTool() { tui::SetFileLineBuilder(kExtension, KalenderDateiInfo); }

}  // namespace nimbo::calendar
