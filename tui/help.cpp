/*
 * Shows help windows over whatever screen is active and puts the footer and colours back
 * afterwards. Screens store a window and page in the shared context; HilfeZeigen reads it, loads
 * the page into a lister and views it until Esc. The key help and the character table build their
 * lines in code and share ShowFixedList. Each window works in a memory level of its own, and
 * comparing level numbers afterwards tells whether a lack of memory has already closed that level
 * and freed its objects.
 */
#include "tui/help.h"

#include <array>

#include "base/memory_register.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/text_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/program_exit.h"
#include "tui/color.h"
#include "tui/echo_line.h"
#include "tui/footer_copy.h"
#include "tui/screen_output.h"
#include "tui/screen_service.h"

namespace nimbo::tui {
namespace {

// Page 0 means that no help is set, and HilfeZeigen then returns at once.
HelpContextValues context;
// Turns false when a page cannot be read; only StartHelp sets it again.
bool available = true;

// Because 0 keeps the old value, a call with (0, 0, 0, 0, 5) changes the page and leaves the
// window where it was. It also means that no part can be set back to 0 this way. Values must fit a
// byte.
std::uint8_t Part(int value, std::uint8_t kept) {
  return value != 0 ? static_cast<std::uint8_t>(value) : kept;
}

bool BeginsWithMarker(const std::string& line) { return !line.empty() && line.front() == '&'; }

// Closes the level that a fixed help window opened, unless a refusal for lack of memory has
// closed it already.
void CloseOwnLevel(int level) {
  if (base::SpeicherRegister()->Level() == level) base::CloseLevel();
}

// Runs a fixed help window in its colour: the lines, placed, viewed until Esc, then gone. It
// lives in a level of its own, so that a window refused for lack of memory releases only it,
// never the dialog or view whose input line called it.
void ShowFixedList(TLLister* lister, std::string_view title, int x1, int y1, int x2, int y2, int fg,
                   int bg) {
  // Noted before viewing, since a refusal inside View closes the level and the lister must not be
  // touched after that.
  const int level = base::SpeicherRegister()->Level();
  lister->Place(x1, y1, x2, y2, title, true, true);
  const std::uint8_t kept = TextAttr();
  if (TColor* color = TheColor()) {
    color->SetColor(fg, bg);
  } else {
    SetTextAttr(static_cast<std::uint8_t>(bg << 4 | fg));
  }
  TKeyRec rec;
  SetNormalEnds(rec, Keys({ascii::kEsc}));
  lister->View(rec, 4);
  // The colour attribute is global, so the caller's value is put back whether or not the window
  // could be shown.
  SetTextAttr(kept);
  if (base::SpeicherRegister()->Level() == level) lister->Close();
}

void ReleaseContext() { context = HelpContextValues{}; }

}  // namespace

const HelpContextValues& HelpContext() { return context; }

void SetHelpContext(int left, int top, int right, int bottom, int page) {
  context.left = Part(left, context.left);
  context.top = Part(top, context.top);
  context.right = Part(right, context.right);
  context.bottom = Part(bottom, context.bottom);
  context.page = Part(page, context.page);
}

bool HelpAvailable() { return available; }

void MainHelpContext() { SetHelpContext(25, 3, 76, 22, 3); }

std::string HelpFile() {
  return platform::FindDataFile("NIMBO.HLP", platform::ProgramPath(), NIMBO_SOURCE_DATA_DIR);
}

// Nothing comes back in two cases: the page could not be loaded, or the window was refused for
// lack of memory. HilfeZeigen tells them apart by the level, which is lower only after a refusal.
THilfeLister* THilfeLister::Init(int left, int top, int right, int bottom, std::string_view file,
                                 int page) {
  THilfeLister* lister = MakeListOf<THilfeLister>(30, 50);
  if (lister == nullptr) return nullptr;
  TKeyRec rec;
  SetNormalEnds(rec, Keys({ascii::kEsc}));
  if (FooterLine() != nullptr) FooterLine()->Info("Informationen werden eingelesen ... ");
  // The page is loaded before the window is placed, so a page that cannot be read leads to a
  // message and no window.
  if (!lister->LadeSeite(file, page)) {
    base::MessageProc("Die Hilfedatei kann nicht gelesen werden.");
    lister->Done();
    return nullptr;
  }
  lister->Place(left, top, right, bottom, "Information", true, true);
  if (FooterLine() != nullptr) FooterLine()->Restore();
  const int level = base::SpeicherRegister()->Level();
  lister->View(rec, 4);
  // A window refused for lack of memory has closed the level, the lister with it.
  return base::SpeicherRegister()->Level() == level ? lister : nullptr;
}

// Finds the page's marker line and adds the lines after it to this list. True only if the marker
// was found and every line could be added.
bool THilfeLister::LadeSeite(std::string_view file, int page) {
  const std::string key = "&SEITE " + base::IntStr(page);
  if (!base::OpenLevel()) return false;
  base::TTextFile* text = base::TTextFile::Init(file);
  if (text == nullptr || !text->ReadOpen(true)) {
    base::CloseLevel();
    return false;
  }
  bool found = false;
  while (!text->AtEnd()) {
    const std::string line = text->NextLine();
    if (!BeginsWithMarker(line)) continue;
    const std::string up = base::UpStr(line);
    // The end marker stops the search, so a page written after it is not found.
    if (up.substr(0, 5) == "&ENDE") break;
    // Compares the first 11 characters as a whole, so "&SEITE 31" does not match the key "&SEITE
    // 3". For such a short key the marker line must end right after the number.
    if (up.substr(0, 11) == key) {
      found = true;
      break;
    }
  }
  bool complete = found;
  while (found && !text->AtEnd()) {
    const std::string line = text->NextLine();
    if (!InitElement(line)) {
      complete = false;
      break;
    }
    // The next marker has already been added as an element, so it is taken out again as the last
    // one. A page that runs to the end of the file has no such line and counts as complete too.
    if (BeginsWithMarker(line)) {
      DeleteElement(Count());
      break;
    }
  }
  base::CloseLevel();
  return complete;
}

// Writes the visible lines, the total and the column into the bottom border. With the top at 5 and
// 18 rows it begins "5-22/". Filling up with the frame character lets the border run on between
// the two numbers.
void THilfeLister::ViewFooter(const std::string&) {
  const char frame = BoxStyle(Window()->GetStyle()).horizontal;
  Window()->BottomLine(
      base::OverlayStr(base::PadRight(base::IntStr(Top()) + "-" + base::IntStr(Top() + Rows() - 1) +
                                          "/" + base::IntStr(Lines()) + frame,
                                      Width() - 1, frame),
                       base::PadLeft("#" + base::IntStr(Column()), Width() - 2, ' ')));
}

void HilfeZeigen() {
  if (context.page == 0 || !available || !base::OpenLevel()) return;
  const int level = base::SpeicherRegister()->Level();
  TEchoZeile* footer = FooterLine();
  TFooterCopy* copy = footer != nullptr ? TFooterCopy::Init(*footer) : nullptr;
  if (copy == nullptr) {
    // A refused copy leaves the level open: it is closed here, not left behind.
    if (base::SpeicherRegister()->Level() == level) base::CloseLevel();
    return;
  }
  // A second copy on the stack: the registered one is freed with the level when memory runs out,
  // and the footer must be restored in that case too.
  const std::array<platform::Cell, platform::kColumns> image = footer->StandardImage();
  footer->SetText(" Esc = Fenster schließen"_cp);
  // While the help is open this hook does nothing, so it cannot start a second help window; the
  // last line of the function sets it again.
  ShowHelp = base::NoAction;
  const std::uint8_t kept = TextAttr();
  if (TColor* color = TheColor()) {
    color->SetColor(1, 15);
  } else {
    SetTextAttr(0xF1);
  }
  THilfeLister* lister = THilfeLister::Init(context.left, context.top, context.right,
                                            context.bottom, HelpFile(), context.page);
  SetTextAttr(kept);
  if (base::SpeicherRegister()->Level() < level) {
    // The help window was refused for lack of memory: the level is closed, lister and copy are
    // gone, and the help stays available for when memory is free again.
    footer->SetImage(image);
  } else {
    // The level is still open here, so a missing lister means that the page could not be read, and
    // help is switched off.
    if (lister == nullptr) available = false;
    copy->RestoreTo(*footer);
    if (lister != nullptr) lister->Close();
    base::CloseLevel();
  }
  // Must follow SetImage or RestoreTo, which supply the resting image it shows.
  footer->Restore();
  ShowHelp = HilfeZeigen;
}

void BuildHelpPage(int row) {
  static constexpr std::string_view kLines[] = {
      "  Pos1 / Strg-Links  = Anfang der Zeile",
      "  Ende / Strg-Rechts = Ende der Zeile",
      "  Einfg = Wechsel Einfügen/Überschreiben"_cpv,
      "                   │ ±       Tag ändern"_cpv,
      "  Ctrl-V = Vorgabe │ Strg ±  Monat ändern"_cpv,
      "  Ctrl-C = löschen │ Alt  ±  Jahr ändern"_cpv,
      "  Ctrl-R = Zeile ab Cursor löschen"_cpv,
      "  Strg-F1 = ASCII-Tabelle zeigen",
  };
  if (!base::OpenLevel()) return;
  const int level = base::SpeicherRegister()->Level();
  TLLister* lister = TLLister::Init(8, Alignment::kLeft, false);
  bool complete = lister != nullptr;
  // After the first failure nothing more is added, and a missing lister is never used.
  for (const std::string_view line : kLines) complete = complete && lister->InitElement(line);
  if (!complete) {
    // The window keeps clear of the edited row: for row 13 it takes rows 14 to 24, for row 14 rows
    // 3 to 12.
    base::MessageProc("Interner Fehler: BuildHelpPage ()");
  } else if (row < 14) {
    ShowFixedList(lister, "Texteditor-Tastenbelegung", 19, 14, 61, 24, 0, 15);
  } else {
    ShowFixedList(lister, "Texteditor-Tastenbelegung", 17, 3, 63, 12, 0, 15);
  }
  CloseOwnLevel(level);
}

void BuildASCIICodeList(int column) {
  if (!base::OpenLevel()) return;
  const int level = base::SpeicherRegister()->Level();
  // Room for 225 lines: the one for code 21 and the 224 from 32 to 255.
  TLLister* lister = TLLister::Init(225, Alignment::kLeft, false);
  bool complete = lister != nullptr && lister->InitElement("   021 = \x15   ");
  // The counter is an int because a byte could never exceed 255 and the loop would not end.
  for (int c = 32; c <= 255 && complete; ++c) {
    complete = lister->InitElement("   " + base::IntStrW(c, 3, '0') + " = " + static_cast<char>(c));
  }
  if (!complete) {
    // The table goes to the side away from the cursor: column 17 puts it at 65 to 79, column 18 at
    // 2 to 16.
    base::MessageProc("Interner Fehler: BuildASCIICodeList ()");
  } else if (column < 18) {
    ShowFixedList(lister, "ASCII-Tabelle", 65, 3, 79, 23, 15, 0);
  } else {
    ShowFixedList(lister, "ASCII-Tabelle", 2, 3, 16, 23, 15, 0);
  }
  CloseOwnLevel(level);
}

void StartHelp() {
  // HelpHook is not set here; a dialog that wants F1 copies ShowHelp into it, as the file
  // selection does.
  ShowHelp = HilfeZeigen;
  context = HelpContextValues{};
  available = true;
  ArmClosingDisplay(true);
  platform::HookExitStep(ReleaseContext);
  KeyHelpHook = BuildHelpPage;
  AsciiHook = BuildASCIICodeList;
}

}  // namespace nimbo::tui
