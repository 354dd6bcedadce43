/*
 * Keeps one screen row for messages. The line holds a resting image; messages are written to the
 * screen without touching it, and Restore puts the image back over them. One line can serve as the
 * program's footer, which SetFooter and FooterMessage use; making a line does not do that,
 * SetFooterLine does.
 */
#include "tui/echo_line.h"

#include "base/messages.h"
#include "base/strings.h"
#include "platform/cp437.h"
#include "platform/environment.h"
#include "platform/waits.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

TEchoZeile* footer_line = nullptr;

constexpr int kMessageMs = 2000;

std::uint8_t Attr(int fg, int bg) {
  return static_cast<std::uint8_t>((bg & 0x0F) << 4 | (fg & 0x0F));
}

}  // namespace

TEchoZeile* TEchoZeile::Init(int row, std::string_view text, const LineColours& colours) {
  if (row < 1 || row > platform::kRows) return nullptr;
  return base::Construct<TEchoZeile>(row, text, colours);
}

TEchoZeile::TEchoZeile(int row, std::string_view text, const LineColours& colours)
    : TRegObjekt("TEchoZeile"),
      row_(row),
      colours_(colours),
      bios_mode_(platform::WindowsEnhanced()) {
  // In BIOS mode the row is not saved, and the destructor leaves it alone.
  if (!bios_mode_) {
    for (int x = 1; x <= platform::kColumns; ++x) saved_row_[x - 1] = *platform::CellAt(x, row_);
  }
  // The loop below reads kColumns characters, so the text has to have the full width first.
  const std::string centred = base::CentreTrim(text, platform::kColumns, ' ');
  for (int x = 0; x < platform::kColumns; ++x) {
    image_[x] = {centred[x], Attr(colours_.standard_fg, colours_.standard_bg)};
  }
  // A line on the first or last row is cut out of the output window. The window is built from its
  // defaults and replaces the former one as a whole.
  platform::OutputWindow window;
  if (row_ == 1) window.y1 = 2;
  if (row_ == platform::kRows) window.y2 = platform::kRows - 1;
  platform::TheVideo().window = window;
}

TEchoZeile::~TEchoZeile() {
  if (!bios_mode_) {
    for (int x = 1; x <= platform::kColumns; ++x) *platform::CellAt(x, row_) = saved_row_[x - 1];
  }
  // Keeps the footer pointer from outliving its line; if another line is the footer, it stays.
  if (footer_line == this) footer_line = nullptr;
}

void TEchoZeile::SetText(std::string_view text) {
  const std::string padded = base::PadRight(text, platform::kColumns, ' ');
  for (int x = 0; x < platform::kColumns; ++x) {
    image_[x] = {padded[x], Attr(colours_.standard_fg, colours_.standard_bg)};
  }
}

void TEchoZeile::Restore() const {
  if (bios_mode_) {
    platform::BiosWriteCellString(1, row_, image_.data(), platform::kColumns);
    return;
  }
  for (int x = 1; x <= platform::kColumns; ++x) *platform::CellAt(x, row_) = image_[x - 1];
}

void TEchoZeile::ShowText(const std::string& text, int fg, int bg) const {
  const std::uint8_t kept = TextAttr();
  SetTextAttr(Attr(fg, bg));
  WriteXY(1, row_, text);
  SetTextAttr(kept);
}

// Blocks the program for kMessageMs before the image returns.
void TEchoZeile::Echo(std::string_view text) const {
  ShowText(base::CentreTrim(text, platform::kColumns, ' '), colours_.echo_fg, colours_.echo_bg);
  platform::Delay(kMessageMs);
  Restore();
}

// The text stands until Restore is called; nothing here waits or takes it away.
void TEchoZeile::Info(std::string_view text) const {
  ShowText(base::CentreTrim(text, platform::kColumns, ' '), colours_.info_fg, colours_.info_bg);
}

void TEchoZeile::InfoLeft(std::string_view text) const {
  ShowText(base::PadRight(text, platform::kColumns, ' '), colours_.info_fg, colours_.info_bg);
}

void TEchoZeile::InfoPause(std::string_view text) const {
  Info(text);
  platform::Delay(kMessageMs);
  Restore();
}

bool TEchoZeile::Ask(std::string_view text) {
  InfoPause("ECHO ONLY: " + std::string(text));
  return false;
}

void TEchoZeile::WaitKey(std::string_view) { InfoPause("Bitte warten ..."); }

void TEchoZeile::ShowInsMode() const {}

TEchoZeile* FooterLine() { return footer_line; }

// The pointer does not own the line; the line clears it when destroyed.
void SetFooterLine(TEchoZeile* line) { footer_line = line; }

void SetFooter(std::string_view hint) {
  if (footer_line == nullptr) return;
  // The bar goes through _cp so that it is one byte and fills one cell; in UTF-8 it would take
  // three bytes.
  footer_line->SetText(" F1=Hilfe │"_cp + std::string(hint));
  footer_line->Restore();
}

void FooterMessage(const std::string& message) {
  if (footer_line != nullptr) {
    footer_line->Echo(message);
  } else {
    base::ConsoleMessage(message);
  }
}

}  // namespace nimbo::tui
