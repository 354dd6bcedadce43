/*
 * Runs framed list windows: Place fixes the frame from the lines already in the list, then Show,
 * View or Choose opens the window and draws it. View and Choose loop over draw, ScrollKey and
 * search until an end key comes. They share top_ (first line shown), count_, rows_ and key_, while
 * Choose adds a bar counted from the window's first row, so the bar's line is top_ + bar - 1. The
 * window stays open after the loop, for the next call, until Close or the destructor. Directory
 * and tick lists build on the same loop: one fills the lines from a file mask, the other overrides
 * drawing and key handling to keep a single mark.
 */
#include "tui/lister.h"

#include <algorithm>
#include <typeinfo>

#include "base/file_names.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "platform/heap.h"
#include "tui/cursor.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

// Place runs before the style is known, so this character holds the place in the title until
// OpenWindow swaps it.
constexpr char kTitleFrame = '\xCD';  // ═, made the style's frame character when shown
constexpr char kTrack = '\xB1';       // ▒
constexpr char kThumb = '\xDB';       // █
constexpr char kArrowUp = 24;
constexpr char kArrowDown = 25;
constexpr int kSearchColourEvery = 256;
// FillDir stops adding files once less memory than this is left.
constexpr std::int32_t kFillDirReserve = 1000;
constexpr int kMaxColumn = 255;

std::string_view TypeNameOf(Alignment alignment) {
  switch (alignment) {
    case Alignment::kCentre:
      return "TCLister";
    case Alignment::kRight:
      return "TRLister";
    default:
      return "TLLister";
  }
}

void HideCursor() {
  if (TCursor* cursor = TheCursor()) cursor->Hide();
}

void ShowCursor() {
  if (TCursor* cursor = TheCursor()) cursor->Show();
}

// A lister whose window is refused reads no key: its caller sees Esc, so that a dialog or menu
// gives up instead of trying the same item again.
int Refused(TKeyRec& rec) {
  SetKey(rec, ascii::kEsc, false);
  return 0;
}

}  // namespace

// Starts as a procedure that does nothing rather than as null, because ScrollKey calls it on F1
// without a test.
void (*ShowHelp)() = base::NoAction;

TLLister* TLLister::Init(std::uint16_t capacity, Alignment alignment, bool sideways) {
  return MakeListOf<TLLister>(capacity, 50, alignment, sideways);
}

TLLister::TLLister(Alignment alignment, bool sideways)
    : sideways_(sideways), alignment_(alignment) {
  SetTypName(TypeNameOf(alignment));
}

TLLister::~TLLister() { Close(); }

TLLister* MakeASCLister(std::uint16_t capacity) {
  return TLLister::Init(capacity, Alignment::kLeft, true);
}

void TLLister::Place(int x1, int y1, int x2, int y2, std::string_view title, bool fit_width,
                     bool fit_height) {
  x1_ = x1;
  y1_ = y1;
  // Only the right and bottom edges are held to the screen; x1 and y1 are taken as given. The
  // frame lines are not counted as rows: y1 = 5 and y2 = 15 leave 9 rows.
  x2_ = std::min(x2, platform::kColumns);
  y2_ = std::min(y2, platform::kRows);
  rows_ = y2_ - y1_ - 1;
  count_ = Count();
  width_ = x2_ - x1_ - 1;
  column_ = 1;
  std::string cut =
      static_cast<int>(title.size()) > width_ ? base::CutStr(title, width_) : std::string(title);
  // Blanks at the title's end become frame characters, so "Files  " runs into the frame after its
  // last letter instead of leaving a gap.
  const std::string trimmed = base::TrimRight(cut);
  title_ = (trimmed + std::string(cut.size() - trimmed.size(), kTitleFrame)).substr(0, 78);
  if (fit_height && count_ < rows_) {
    // The spare rows are split above and below, the odd one below. With y1 = 1, y2 = 22 and 5
    // lines, d is 15: y1 becomes 8, y2 becomes 14, and exactly 5 rows lie between them.
    const int d = rows_ - count_;
    y1_ += d / 2;
    y2_ -= d - d / 2;
    rows_ = count_;
  }
  // The title counts as content with four columns to spare, so fitting to short lines cannot
  // squeeze it.
  content_width_ = static_cast<int>(title_.size()) + 4;
  if (fit_width) {
    for (int i = 1; i <= Count(); ++i) {
      content_width_ = std::max(content_width_, static_cast<int>(GetElement(i).size()));
    }
    if (content_width_ + margin_ < width_) {
      const int d = width_ - content_width_ - margin_;
      x1_ += d / 2;
      x2_ -= d - d / 2;
      width_ = x2_ - x1_ - 1;
    }
  } else {
    // Without measuring, the content counts as just as wide as the text columns, so Ctrl-Right has
    // nowhere to jump.
    content_width_ = TextWidth();
  }
  ComputeThumb();
}

// The track is the window's rows less the two arrow rows, and the thumb takes the share of it that
// the page has of the list: 10 rows of 40 lines give 10 * 8 / 40 = 2. Integer division could give
// 0 for a long list, hence the least size of 1; 0 is kept for lists that need no scroll bar.
void TLLister::ComputeThumb() {
  if (rows_ >= count_ || count_ == 0) {
    thumb_ = 0;
  } else {
    thumb_ = std::max(1, rows_ * (rows_ - 2) / count_);
  }
}

void TLLister::Recount() {
  count_ = Count();
  // The last full page is the limit: with 10 rows, top 21 and a list shrunk from 30 to 25 lines,
  // the top becomes 16. The outer max keeps the limit at 1 for lists shorter than the window,
  // which std::clamp needs.
  top_ = std::clamp(top_, 1, std::max(1, count_ - rows_ + 1));
  ComputeThumb();
}

void TLLister::LimitTo(int n) {
  const int shown = std::clamp(n, 0, static_cast<int>(Count()));
  y2_ -= count_ - shown;
  count_ = shown;
  rows_ = std::min(rows_, count_);
  ComputeThumb();
}

bool TLLister::OpenWindow(int style) {
  // This comes before the test for an open window, and changes the stored title for good: a later
  // call finds no placeholder left to swap for another style's character.
  std::replace(title_.begin(), title_.end(), kTitleFrame, BoxStyle(style).horizontal);
  if (window_ != nullptr) return true;
  // The window opens in the middle of the action that runs the lister. A window whose cells
  // find no room closes the level, and the running action with it: so the room is asked for
  // first (the refusal says so), and the window is made only when it fits.
  const std::size_t bytes = TScreenWindow::Footprint(x1_, y1_, x2_, y2_);
  if (!platform::HeapTake(bytes)) return false;
  // The take is only a trial and is given back at once, before the window is made.
  platform::HeapGive(bytes);
  window_ = TScreenWindow::PrepareWindow(x1_, y1_, x2_, y2_, title_, style);
  return window_ != nullptr;
}

void TLLister::Close() { base::DoneIfRegistered(window_); }

bool TLLister::Show(int style) {
  if (!OpenWindow(style)) return false;
  window_->Open(false);
  top_ = 1;
  DrawPage();
  ChooseFooter(1, "");
  if (rows_ < count_) DrawScrollBar();
  return true;
}

// Every result fills the inner width, margin included, so a drawn line wipes what stood in its
// row. Once the view has moved sideways the alignment no longer applies: the line is simply cut
// from column_ on.
std::string TLLister::Fitted(const std::string& line) const {
  const std::string margin(static_cast<std::size_t>(width_ - TextWidth()), ' ');
  if (column_ > 1) return base::ViewStr(line, column_, TextWidth(), ' ') + margin;
  switch (alignment_) {
    case Alignment::kCentre:
      return base::Centre(line, TextWidth(), ' ') + margin;
    case Alignment::kRight:
      return base::PadLeft(line, TextWidth(), ' ') + margin;
    default:
      return base::PadRight(line, TextWidth(), ' ') + margin;
  }
}

void TLLister::DrawPage() {
  // The window is looked up in the register once, not for every row.
  TScreenWindow& window = *window_;
  window.TextXY((width_ - static_cast<int>(title_.size())) / 2 + 1, 0, title_);
  const int shown = std::min(rows_, count_);
  for (int r = 1; r <= shown; ++r) window.TextXY(1, r, Fitted(GetElement(top_ + r - 1)));
  // Rows below the last line are blanked, or lines taken out of the list would stay on the screen.
  for (int r = shown + 1; r <= window.Height(); ++r) {
    window.TextXY(1, r, std::string(static_cast<std::size_t>(std::max(width_, 0)), ' '));
  }
}

void TLLister::DrawScrollBar() {
  if (rows_ <= 1) return;
  TScreenWindow& window = *window_;
  const BoxChars frame = BoxStyle(window.GetStyle());
  const int column = width_ + 1;
  if (rows_ > 2) {
    // With 10 rows, 40 lines and top 20, p is 8 * 20 / 40 + 1 = 5, so a thumb of 2 covers track
    // cells 5 and 6, window rows 6 and 7. On the last page rounding could leave a gap below the
    // thumb, so there p is set from the end: 8 - 2 + 1 = 7, cells 7 and 8.
    int p = count_ == 0 ? 1 : (rows_ - 2) * top_ / count_ + 1;
    if (top_ + rows_ - 1 >= count_) p = rows_ - 2 - thumb_ + 1;
    for (int row = 2; row <= rows_ - 1; ++row) {
      const int t = row - 1;
      window.TextXY(column, row, std::string(1, p <= t && t <= p + thumb_ - 1 ? kThumb : kTrack));
    }
  }
  window.TextXY(column, 1, std::string(1, top_ > 1 ? kArrowUp : frame.vertical));
  window.TextXY(column, rows_,
                std::string(1, top_ < count_ - rows_ + 1 ? kArrowDown : frame.vertical));
}

// Moves the page only; the bar is Choose's business. scrolled_ is set just for Up and Down, so
// that Choose can take the step back when the bar itself can move. A key that is acted on here
// also restarts the search at ">", while an unknown one leaves the search text as it was.
void TLLister::ScrollKey(std::string& search) {
  ReadKey(key_);
  scrolled_ = false;
  if (!key_.extended) return;
  const std::string earlier = search;
  search = ">";
  switch (key_.code) {
    case scan::kF1:
      ShowHelp();
      break;
    case scan::kUp:
      if (top_ > 1) {
        --top_;
        scrolled_ = true;
      }
      break;
    case scan::kDown:
      if (top_ + rows_ <= count_) {
        ++top_;
        scrolled_ = true;
      }
      break;
    case scan::kPgUp:
      top_ = rows_ < top_ ? top_ - rows_ : 1;
      break;
    case scan::kHome:
      top_ = 1;
      break;
    case scan::kPgDn:
      // A whole page down is taken only if a full page remains there. With 100 lines and 20 rows,
      // top 60 goes to 80, but top 61 falls through to End and gets 81.
      if (top_ + 2 * rows_ <= count_) {
        top_ += rows_;
        break;
      }
      [[fallthrough]];
    case scan::kEnd:
      if (rows_ < count_) top_ = count_ - rows_ + 1;
      break;
    default:
      if (!sideways_) {
        search = earlier;
        break;
      }
      switch (key_.code) {
        case scan::kLeft:
          column_ -= column_ > 1 ? 1 : 0;
          break;
        // The column is a byte of the drawing rules: it stops at its last value.
        case scan::kRight:
          column_ += column_ < kMaxColumn ? 1 : 0;
          break;
        case scan::kCtrlLeft:
          column_ = 1;
          break;
        case scan::kCtrlRight:
          // Brings the end of the widest line to the right edge: content 120 wide in 78 columns
          // gives column 43, which shows 43 to 120.
          if (TextWidth() < content_width_) column_ = content_width_ - TextWidth() + 1;
          break;
        default:
          search = earlier;
          break;
      }
      break;
  }
}

// The first character of search is its state: ">" while it matches, "!" after a miss. After a miss
// further letters are still added but nothing is looked up until some key puts ">" back. End keys
// never become search letters.
bool TLLister::Search(int& bar, int start, std::string& search) {
  if (key_.extended || IsEndKey(key_)) return false;
  if (search.size() < 80) search += base::UpChar(static_cast<char>(key_.code));
  if (!search.empty() && search.front() == '!') return false;
  const std::string text = search.substr(1);
  const std::size_t n = text.size();
  const int first = start == bar ? top_ + bar - 1 : std::max(start, 1);
  int found = 0;
  bool coloured = false;
  for (int i = first; i <= count_; ++i) {
    // A long search shows that it is at work.
    if (i % kSearchColourEvery == 0) {
      window_->Colorback(1, bar, width_, (i & 256) ? 4 : 0);
      coloured = true;
    }
    // Outer blanks are trimmed first, so the five blanks in front of a tick list's text do not
    // spoil the match.
    if (base::UpStr(base::Trim(GetElement(i)).substr(0, n)) == text) {
      found = i;
      break;
    }
  }
  if (coloured) window_->Normal(1, bar, width_);
  if (found == 0) {
    search = "!" + text;
    return false;
  }
  // A line above the page (a search from the first line) comes into view as well.
  if (found > top_ + rows_ - 1) top_ = std::min(found, count_ - rows_ + 1);
  if (found < top_) top_ = found;
  bar = found - top_ + 1;
  search = ">" + text;
  return true;
}

void TLLister::ChooseKey(int& bar, std::string& search) {
  if (Search(bar, bar, search)) InvertXY(x1_ + 1, y1_ + bar, width_);
}

void TLLister::ViewKey(int& bar, std::string& search) {
  if (Search(bar, bar, search)) top_ = std::min(top_, count_ - rows_ + 1);
}

// View calls this only when the list is longer than the window, so the last line number shown
// stays within the count.
void TLLister::ViewFooter(const std::string& search) {
  const char frame = BoxStyle(window_->GetStyle()).horizontal;
  window_->BottomLine(base::IntStr(top_) + "-" + base::IntStr(top_ + rows_ - 1) + "/" +
                      base::IntStr(count_) + frame + search);
}

void TLLister::ChooseFooter(int bar, const std::string& search) {
  const char frame = BoxStyle(window_->GetStyle()).horizontal;
  const std::string info =
      base::IntStr(top_ + bar - 1) + "/" + base::IntStr(count_) + frame + search;
  if (column_ == 1) {
    window_->BottomLine(info);
    return;
  }
  window_->BottomLine(
      base::OverlayStr(base::PadRight(info, width_ - 1, frame),
                       base::PadLeft("#" + base::IntStr(column_), width_ - 2, ' ')));
}

int TLLister::Choose(int start, TKeyRec& rec, int style) {
  std::string search = ">";
  top_ = 1;
  int bar = 1;
  key_ = rec;
  count_ = Count();
  // Return is added to the lister's own copy of the record. That copy is written back to rec at
  // the end, so the caller's record comes back with Return among its end keys.
  AddNormalEnds(key_, Keys({ascii::kReturn}));
  if (!OpenWindow(style)) return Refused(rec);
  HideCursor();
  window_->Open(true);
  start = std::clamp(start, 1, std::max(count_, 1));
  if (start <= rows_) {
    bar = start;
  } else {
    top_ = std::min(start, count_ - rows_ + 1);
    bar = start - top_ + 1;
  }
  // The end key is tested last, so an end key that is also a movement key still moves the bar or
  // page before the loop ends.
  do {
    DrawPage();
    if (rows_ < count_) DrawScrollBar();
    ChooseFooter(bar, search);
    // Without lines there is no bar to draw.
    if (count_ > 0) InvertXY(x1_ + 1, y1_ + bar, width_);
    bar_ = bar;
    ScrollKey(search);
    // After Return the bar stays lit, leaving the chosen line marked while the window remains
    // open.
    if (count_ > 0 && !IsNormalKey(key_, ascii::kReturn)) NormalXY(x1_ + 1, y1_ + bar, width_);
    if (IsExtKey(key_, scan::kUp)) {
      search = ">";
      if (bar > 1) {
        --bar;
        if (scrolled_) ++top_;
      }
    } else if (IsExtKey(key_, scan::kDown)) {
      search = ">";
      if (bar < std::min(count_, rows_)) {
        ++bar;
        if (scrolled_) --top_;
      }
    } else if (IsExtKey(key_, scan::kHome)) {
      search = ">";
      bar = 1;
    } else if (IsExtKey(key_, scan::kEnd)) {
      search = ">";
      bar = std::max(std::min(count_, rows_), 1);
    } else {
      ChooseKey(bar, search);
    }
    if (rows_ >= count_) top_ = 1;
    // A line taken out of the list may leave the bar below the last one.
    bar = std::clamp(bar, 1, std::max(1, std::min(count_, rows_)));
  } while (!IsEndKey(key_));
  const bool left = IsNormalKey(key_, ascii::kEsc) || IsExtKey(key_, 45);
  ShowCursor();
  rec = key_;
  // Any other end key gives the bar's line just as Return does, so a caller with extra end keys
  // must look at rec to tell them apart.
  return left ? 0 : top_ + bar - 1;
}

void TLLister::View(TKeyRec& rec, int style) {
  std::string search = ">";
  key_ = rec;
  if (!OpenWindow(style)) {
    Refused(rec);
    return;
  }
  window_->Open(true);
  HideCursor();
  top_ = 1;
  do {
    DrawPage();
    if (rows_ < count_) {
      DrawScrollBar();
      ViewFooter(search);
    }
    ScrollKey(search);
    // View has no bar; a fresh row 1 each turn makes the letter search begin at the top line
    // shown.
    int bar = 1;
    ViewKey(bar, search);
  } while (!IsEndKey(key_));
  ShowCursor();
  rec = key_;
}

// Gives null when the element or its text finds no room; FillDir passes the result straight to Add
// and stops if Add refuses it.
std::unique_ptr<FileLineElement> FileLineElement::Init(std::string_view text,
                                                       std::string_view name) {
  auto element = base::MakeOwned<FileLineElement>();
  if (element == nullptr || !element->StoreText(text)) return nullptr;
  element->name_ = std::string(name);
  return element;
}

std::string StandardFileLine(const platform::DirEntry& entry) {
  return base::PadRight(entry.name, 12, ' ') + "    " +
         base::IntStrW(static_cast<std::int32_t>(entry.size), 10, ' ');
}

TDirLister* TDirLister::Init(std::uint16_t capacity) {
  TDirLister* lister = MakeListOf<TDirLister>(capacity, 50);
  return lister;
}

// The list is cleared and directory_ replaced before the files are counted, so both have changed
// even when nothing matches. Without clear the older lines stay but FullPath joins them to the new
// directory, so only fills of the same directory belong together.
bool TDirLister::FillDir(std::string_view mask, FileLineBuilder builder, bool clear) {
  if (clear) Clear();
  // The directory whole: a Linux path may be longer than a title or a DOS path could be.
  directory_ = base::SplitFileName(mask).directory;
  const int counted = base::FileCount(mask);
  if (counted == 0) return false;
  const std::string& directory = directory_;
  int added = 0;
  for (const platform::DirEntry& entry : platform::SearchDirectory(mask)) {
    if (platform::MemAvail() < kFillDirReserve) break;
    const std::string line =
        builder != nullptr ? builder(directory, entry) : StandardFileLine(entry);
    if (!Add(FileLineElement::Init(line, entry.name))) break;
    ++added;
  }
  // The count was taken in a separate pass; a file that appears in between only raises added and
  // is no failure.
  return added >= counted;
}

// Nothing is put between the two parts, so a directory that is not empty must bring its own
// separator. A line that is no FileLineElement serves as the file name itself.
std::string TDirLister::FullPath(int i) const {
  const auto* file = dynamic_cast<const FileLineElement*>(Get(i));
  return directory_ + (file != nullptr ? file->FileName() : GetElement(i));
}

// MakeTickList also creates marks_, and gives up the list if that fails. Marking and drawing use
// marks_ without a null test, so a tick list must be made through Init, not by its constructor
// alone.
TAnkLister* TAnkLister::Init(std::uint16_t capacity) {
  return MakeTickList<TAnkLister>(capacity, "TAnkLister");
}

TBulLister* TBulLister::Init(std::uint16_t capacity) {
  return MakeTickList<TBulLister>(capacity, "TBulLister");
}

bool TAnkLister::AddItem(std::string_view text) { return InitElement("     " + std::string(text)); }

// Lines of exactly the type TextElement are passed over; the first other line with this number
// wins. If none has it, value itself is taken as a line number, which may lie outside the list, so
// callers check the range.
int TAnkLister::LineOfNumber(int value) const {
  for (int i = 1; i <= Count(); ++i) {
    const base::ListElement& element = *Get(i);
    if (typeid(element) != typeid(base::TextElement) && element.GetNr() == value) return i;
  }
  return value;
}

void TAnkLister::MarkOnly(int line) {
  // The mark set is enlarged before the old mark is cleared, so a failure leaves the earlier
  // choice standing.
  if (line < 1 || line > Count() || !marks_->Reserve(static_cast<std::uint16_t>(Count()))) return;
  marks_->SetAll(false);
  marks_->Set(line);
}

void TAnkLister::SetMark(int value) {
  if (value != 0) MarkOnly(LineOfNumber(value));
}

// Case is ignored, but only the list's lines are trimmed: a text given with outer blanks matches
// nothing.
int TAnkLister::LineOfText(std::string_view text) const {
  if (text.empty()) return 0;
  const std::string wanted = base::UpStr(text);
  for (int i = 1; i <= Count(); ++i) {
    if (base::UpStr(base::Trim(GetElement(i))) == wanted) return i;
  }
  return 0;
}

void TAnkLister::SetMarkByText(std::string_view text) { SetMark(LineOfText(text)); }

// An element number of 0 counts as having none, and the line number stands in. The line must
// exist, as its element is used unchecked.
int TAnkLister::NumberOfLine(int line) const {
  const int number = Get(line)->GetNr();
  return number != 0 ? number : line;
}

int TAnkLister::GetMarked() const {
  for (int i = 1; i <= Count(); ++i) {
    if (marks_->IsSet(i)) return NumberOfLine(i);
  }
  return 0;
}

int TAnkLister::NumberFor(int value) const {
  if (value == 0) return 0;
  const int line = LineOfNumber(value);
  return line >= 1 && line <= Count() ? NumberOfLine(line) : 0;
}

// Takes the same path from text to line as SetMarkByText, so the two agree on which line is meant.
int TAnkLister::NumberForText(std::string_view text) const { return NumberFor(LineOfText(text)); }

std::string TAnkLister::TitleOf(int number) const {
  const int line = number != 0 ? LineOfNumber(number) : 0;
  return line >= 1 && line <= Count() ? base::Trim(GetElement(line)) : std::string();
}

base::ListElement* TAnkLister::GetMarkedElement() const {
  for (int i = 1; i <= Count(); ++i) {
    if (marks_->IsSet(i)) return Get(i);
  }
  return nullptr;
}

void TAnkLister::DrawPage() {
  TScreenWindow* window = Window();
  window->TextXY((Width() - static_cast<int>(Title().size())) / 2 + 1, 0, Title());
  const int shown = std::min(Rows(), Lines());
  for (int r = 1; r <= shown; ++r) {
    const int line = Top() + r - 1;
    const std::string text = GetElement(line);
    // The tick is five characters wide and replaces the five blanks that AddItem put in front; a
    // line of five characters or fewer shows the tick alone.
    const std::string tick = marks_->IsSet(line) ? " (\xFE) " : " ( ) ";
    window->TextXY(1, r,
                   base::PadRight(tick + (text.size() > 5 ? text.substr(5) : ""), Width(), ' '));
  }
  for (int r = shown + 1; r <= window->Height(); ++r) {
    window->TextXY(1, r, std::string(static_cast<std::size_t>(std::max(Width(), 0)), ' '));
  }
}

void TAnkLister::ChooseKey(int& bar, std::string& search) {
  // The space bar marks the bar's line and never reaches the search, so a search text in a tick
  // list holds no blanks.
  if (IsNormalKey(KeyRecord(), ' ')) {
    MarkOnly(Top() + bar - 1);
    search = ">";
    return;
  }
  TLLister::ChooseKey(bar, search);
}

// Show and Choose still call this, but a tick list leaves its bottom frame bare; the letter search
// works without being shown.
void TAnkLister::ChooseFooter(int, const std::string&) {}

void StartListers() {
  ShowHelp = base::NoAction;
  // HelpHook gets the present value of ShowHelp, not a link to it: setting ShowHelp later changes
  // F1 in the listers but not in the line editor, which calls HelpHook.
  HelpHook = ShowHelp;
}

}  // namespace nimbo::tui
