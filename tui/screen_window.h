// Screen windows: a saved rectangle of the screen, and the framed window that saves what lies
// below it, draws itself and gives the screen back when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory_register.h"
#include "platform/video.h"

namespace nimbo::tui {

class TScreenSave : public base::TRegObjekt {
 public:
  // The cells of the rectangle that lie on the screen; nothing when register or budget refuse.
  static TScreenSave* Init(int x1, int y1, int x2, int y2);
  TScreenSave(int x1, int y1, int x2, int y2);
  ~TScreenSave() override;

  // The saved cells back on the screen.
  void Show() const;
  bool Saved() const { return has_buffer_; }

 protected:
  // Copies the cells; false when the budget refuses the buffer (the level is then closed).
  [[nodiscard]] bool TakeCells();

 private:
  int left_, top_, columns_, rows_;
  std::vector<platform::Cell> buffer_;
  bool has_buffer_ = false;
  bool made_ = false;  // a constructor that failed gives nothing back on its way out
};

class TScreenWindow : public TScreenSave {
 public:
  // (x1, y1)–(x2, y2) is the frame; the screen below it and its shadow is saved, nothing drawn.
  static TScreenWindow* PrepareWindow(int x1, int y1, int x2, int y2, std::string_view title,
                                      int style);
  TScreenWindow(int x1, int y1, int x2, int y2, std::string_view title, int style);
  // The heap bytes that such a window takes: the object and the saved cells.
  static std::size_t Footprint(int x1, int y1, int x2, int y2);

  void Open(bool explode);
  void DrawFrame();
  // A new title, drawn with the next DrawFrame.
  void SetTitle(std::string_view title);
  // Writes at window position (x, y): column 1 row 1 is the first inner cell, 0 and
  // width/height + 1 lie on the frame.
  void TextXY(int x, int y, std::string_view text);
  void Normal(int x, int y, int count);
  void Colorback(int x, int y, int count, int colour);
  // The text on the bottom frame line after one frame character, the rest of the line frame.
  void BottomLine(std::string_view text);

  int GetStyle() const { return style_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::string& Title() const { return title_; }

 private:
  // The run from window column x shortened to end on the last inner column.
  int Shortened(int x, int count) const;
  bool Outside(int x, int y) const { return x > width_ + 1 || y > height_ + 1; }

  int left_, top_, right_, bottom_, height_, width_, style_;
  std::string title_;
};

}  // namespace nimbo::tui
