// Context help from NIMBO.HLP: every screen that waits for the user sets its help window and
// page, and F1 shows that page; also the line editor's key help and the ASCII table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tui/lister.h"

namespace nimbo::tui {

struct HelpContextValues {
  std::uint8_t left = 0, top = 0, right = 0, bottom = 0, page = 0;
};

const HelpContextValues& HelpContext();
// Each value that is not 0 replaces its part of the context.
void SetHelpContext(int left, int top, int right, int bottom, int page);
bool HelpAvailable();

// The main menu's help context, which every action gives back before it returns: the page on
// operating the program in the window 25,3 - 76,22.
void MainHelpContext();

// Shows the page of the help context until Esc; switches help off when it cannot.
void HilfeZeigen();

// The help window: left-aligned lines that scroll sideways, no letter search.
class THilfeLister : public TLLister {
 public:
  // Loads the page and shows it until Esc; nothing (and help gone) when it cannot be read.
  static THilfeLister* Init(int left, int top, int right, int bottom, std::string_view file,
                            int page);
  THilfeLister() : TLLister(Alignment::kLeft, true) {
    SetTypName("THilfeLi");
    // A line as wide as the window would run into the scroll bar.
    SetRightMargin(1);
  }

  [[nodiscard]] bool LadeSeite(std::string_view file, int page);
  void ViewFooter(const std::string& search) override;
  void ViewKey(int&, std::string&) override {}
};

// Shift-F1 and Ctrl-F1 of the line editor: its keys, and the characters with their codes.
void BuildHelpPage(int row);
void BuildASCIICodeList(int column);

// Where NIMBO.HLP is found.
std::string HelpFile();

// The help service's start: the help viewer as the program's help, an empty context, the
// closing display armed, the key help and ASCII table on Shift-F1 and Ctrl-F1.
void StartHelp();

}  // namespace nimbo::tui
