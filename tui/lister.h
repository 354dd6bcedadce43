// Listers: framed windows that show a list of lines, larger than the window if need be, to be
// read or chosen from, with a scroll bar, a highlighted bar and a search by typed letters.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/lists.h"
#include "base/memory_register.h"
#include "platform/files.h"
#include "tui/bit_set.h"
#include "tui/keyboard.h"
#include "tui/screen_window.h"

namespace nimbo::tui {

// The program's help procedure: nothing until the help service starts.
extern void (*ShowHelp)();

enum class Alignment { kLeft, kCentre, kRight };

class TLLister : public base::THeapList {
 public:
  // Left ("TLLister"), centred ("TCLister") or right-aligned ("TRLister") lines; with sideways
  // scrolling Left and Right move the lines under the window.
  static TLLister* Init(std::uint16_t capacity, Alignment alignment, bool sideways);
  TLLister(Alignment alignment, bool sideways);
  ~TLLister() override;

  // Frame, title and fitting; after the lines are in.
  void Place(int x1, int y1, int x2, int y2, std::string_view title, bool fit_width,
             bool fit_height);
  // Opens the window on line 1 and draws it; reads no key.
  [[nodiscard]] bool Show(int style);
  // Lets the user read until an end key of rec comes; rec then holds it.
  void View(TKeyRec& rec, int style);
  // Lets the user choose a line from start on; its number, or 0 for Esc and Alt-X.
  int Choose(int start, TKeyRec& rec, int style);
  void Close();
  // Works with the first n lines only.
  void LimitTo(int n);
  // Takes the list's lines anew after lines went: the window stays, the top moves up if need be.
  void Recount();

  virtual void ScrollKey(std::string& search);
  virtual void DrawPage();
  virtual void ChooseKey(int& bar, std::string& search);
  virtual void ViewFooter(const std::string& search);
  virtual void ChooseFooter(int bar, const std::string& search);
  virtual void ViewKey(int& bar, std::string& search);

  // The letter search: the key's letter added to search, the lines searched from the bar (or
  // from line start) downwards; true when a line begins with the search text.
  bool Search(int& bar, int start, std::string& search);

  int Top() const { return top_; }
  int Rows() const { return rows_; }
  int Lines() const { return count_; }
  int Width() const { return width_; }
  int Column() const { return column_; }
  // The bar's row in the window while Choose reads a key.
  int Bar() const { return bar_; }
  int Thumb() const { return thumb_; }
  int X1() const { return x1_; }
  int Y1() const { return y1_; }
  int X2() const { return x2_; }
  int Y2() const { return y2_; }
  int ContentWidth() const { return content_width_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view title) { title_ = std::string(title.substr(0, 78)); }
  bool IsOpen() const { return window_ != nullptr; }
  TScreenWindow* Window() const { return window_.get(); }
  TKeyRec& KeyRecord() { return key_; }

 protected:
  // Opens the window when it is not open; false when it cannot be made.
  [[nodiscard]] bool OpenWindow(int style);
  void DrawScrollBar();
  void ComputeThumb();
  void SetTop(int top) { top_ = top; }
  void SetColumn(int column) { column_ = column; }
  bool Scrolled() const { return scrolled_; }
  // Blank columns between the lines and the right frame, where the scroll bar runs.
  void SetRightMargin(int columns) { margin_ = columns; }

 private:
  std::string Fitted(const std::string& line) const;
  // The columns that show the lines: the inner width without the margin.
  int TextWidth() const { return std::max(width_ - margin_, 0); }

  std::string title_;
  TKeyRec key_;
  int width_ = 0;
  int content_width_ = 0;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int top_ = 1;
  base::RegisteredPtr<TScreenWindow> window_;
  bool sideways_ = false;
  bool scrolled_ = false;
  int column_ = 1;
  int bar_ = 1;
  int rows_ = 0;
  int thumb_ = 0;
  int count_ = 0;
  int margin_ = 0;
  Alignment alignment_ = Alignment::kLeft;
};

// Left-aligned lines that scroll sideways: the base of the help window.
TLLister* MakeASCLister(std::uint16_t capacity);

// The lister that menus are made of.
class TMenuLister : public TLLister {
 public:
  TMenuLister() : TLLister(Alignment::kLeft, false) {}
};

// A line of a file list that keeps the file's own name, which may hold blanks or be longer
// than the column it is shown in.
class FileLineElement : public base::TextElement {
 public:
  static std::unique_ptr<FileLineElement> Init(std::string_view text, std::string_view name);
  const std::string& FileName() const { return name_; }

 private:
  std::string name_;
};

// The line of a file of a directory: built by the caller, or the standard line.
using FileLineBuilder = std::string (*)(const std::string& directory,
                                        const platform::DirEntry& entry);

// "NAME.EXT        12345": the name in 12 columns, four blanks, the size in 10.
std::string StandardFileLine(const platform::DirEntry& entry);

class TDirLister : public TLLister {
 public:
  static TDirLister* Init(std::uint16_t capacity);
  TDirLister() : TLLister(Alignment::kLeft, false) {}

  // The files matching mask, one line each; false when not every counted file got its line.
  [[nodiscard]] bool FillDir(std::string_view mask, FileLineBuilder builder, bool clear);
  // The directory of the last FillDir followed by the file of line i.
  std::string FullPath(int i) const;

 private:
  std::string directory_;
};

// A tick list: one mark per line, shown as " (■) " in front of it.
class TAnkLister : public TLLister {
 public:
  static TAnkLister* Init(std::uint16_t capacity);
  TAnkLister() : TLLister(Alignment::kLeft, false) {}

  // The line "     " + text, the five blanks where the tick goes.
  [[nodiscard]] bool AddItem(std::string_view text);
  // Marks the line of that element number (or that line); 0 does nothing.
  void SetMark(int value);
  void SetMarkByText(std::string_view text);
  // The marked line's element number, or its line number; 0 when none is marked.
  int GetMarked() const;
  base::ListElement* GetMarkedElement() const;
  // What the marks would say without marking: the number that SetMark(value) and
  // SetMarkByText(text) would mark (as GetMarked gives it), 0 when they would mark no line.
  int NumberFor(int value) const;
  int NumberForText(std::string_view text) const;
  // The line of that number without its blanks; empty when there is none.
  std::string TitleOf(int number) const;
  bool IsMarked(int line) const { return marks_ != nullptr && marks_->IsSet(line); }

  void DrawPage() override;
  void ChooseKey(int& bar, std::string& search) override;
  void ChooseFooter(int bar, const std::string& search) override;

 protected:
  template <class L>
  static L* MakeTickList(std::uint16_t capacity, std::string_view type_name) {
    L* list = MakeListOf<L>(capacity, 50);
    if (list == nullptr) return nullptr;
    TAnkLister* ticks = list;
    ticks->marks_ = TBitSet::Init(capacity);
    if (ticks->marks_ == nullptr) {
      list->Done();
      return nullptr;
    }
    list->SetTypName(type_name);
    return list;
  }

 private:
  // Marks only this line; the mark set grows with the lines, so that every line can be marked.
  void MarkOnly(int line);
  int LineOfNumber(int value) const;
  // The line that SetMarkByText marks the number of; 0 for none.
  int LineOfText(std::string_view text) const;
  // The number GetMarked gives for a line.
  int NumberOfLine(int line) const;

  std::unique_ptr<TBitSet> marks_;
};

class TBulLister : public TAnkLister {
 public:
  static TBulLister* Init(std::uint16_t capacity);
};

// The listers' start: no help procedure yet, and F1 of the line editor does nothing.
void StartListers();

}  // namespace nimbo::tui
