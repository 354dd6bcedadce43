// A one-row message line: its resting image, and messages (white on red for two seconds),
// hints and questions shown over it. The footer line on row 25 is one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/memory_register.h"
#include "platform/video.h"

namespace nimbo::tui {

struct LineColours {
  int standard_fg, standard_bg, echo_fg, echo_bg, info_fg, info_bg;
};

class TEchoZeile : public base::TRegObjekt {
 public:
  // Nothing for a row off the screen, or when register or budget refuse. Saves the row, builds
  // the centred standard image and keeps scrolling output off the row; shows nothing yet.
  static TEchoZeile* Init(int row, std::string_view text, const LineColours& colours);
  TEchoZeile(int row, std::string_view text, const LineColours& colours);
  // Gives the row back as it was before the line was made.
  ~TEchoZeile() override;

  // The standard image, left-aligned; not shown.
  void SetText(std::string_view text);
  void SetImage(const std::array<platform::Cell, platform::kColumns>& image) { image_ = image; }
  void Restore() const;
  // A message: centred white on red for two seconds, then the standard image again.
  void Echo(std::string_view text) const;
  void Info(std::string_view text) const;
  void InfoLeft(std::string_view text) const;
  void InfoPause(std::string_view text) const;

  // This output-only line asks nothing: it shows the question and answers No.
  virtual bool Ask(std::string_view text);
  virtual void WaitKey(std::string_view text);
  virtual void ShowInsMode() const;

  int Row() const { return row_; }
  std::uint8_t StandardAttr() const {
    return static_cast<std::uint8_t>((colours_.standard_bg & 0x0F) << 4 |
                                     (colours_.standard_fg & 0x0F));
  }
  const std::array<platform::Cell, platform::kColumns>& StandardImage() const { return image_; }

 protected:
  // The text over the whole row in one of the line's colours; the current colour stays.
  void ShowText(const std::string& text, int fg, int bg) const;
  const LineColours& Colours() const { return colours_; }

 private:
  int row_;
  LineColours colours_;
  std::array<platform::Cell, platform::kColumns> image_{};
  std::array<platform::Cell, platform::kColumns> saved_row_{};
  bool bios_mode_;
};

// The program's footer line on row 25, nothing while there is none.
TEchoZeile* FooterLine();
void SetFooterLine(TEchoZeile* line);

// The footer's resting text " F1=Hilfe │" + hint, shown at once; nothing without a footer line.
void SetFooter(std::string_view hint);

// MessageProc while the screen runs: the footer's Echo, or the console while no footer exists.
void FooterMessage(const std::string& message);

}  // namespace nimbo::tui
