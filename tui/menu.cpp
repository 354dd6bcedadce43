/*
 * Runs a tree of menus from one loop in Run, where a single pointer names the menu that reads keys
 * next. Choose returns a row, and that row's entry may redirect the pointer through its reference
 * parameter: down into a submenu, or up past transient menus. Leaving a menu follows the parent
 * links, and a null pointer ends the loop.
 */
#include "tui/menu.h"

#include "base/numbers.h"
#include "tui/keyboard.h"
#include "tui/screen_output.h"

namespace nimbo::tui {
namespace {

class ActionEntry : public TMenuEntry {
 public:
  explicit ActionEntry(void (*action)()) : action_(action) {}
  void Execute(TMenu*& menu) override {
    if (action_ != nullptr) action_();
    // Closes transient menus from the inside out until a lasting one is left to read next. If the
    // whole chain is transient, menu ends as null and Run stops.
    while (menu != nullptr && menu->Transient()) {
      menu->Close();
      menu = menu->Parent();
    }
  }

 private:
  void (*action_)();
};

class SubmenuEntry : public TMenuEntry {
 public:
  explicit SubmenuEntry(TMenu* submenu) : submenu_(submenu) {}
  void Execute(TMenu*& menu) override {
    menu = submenu_;
    if (menu != nullptr) menu->PlaceMenu();
  }

 private:
  TMenu* submenu_;
};

}  // namespace

TMenu* TMenu::Init(std::uint16_t capacity, TMenu* parent, int x1, int y1, int x2, int y2,
                   std::string_view title, bool transient) {
  return MakeListOf<TMenu>(capacity, 50, parent, x1, y1, x2, y2, title, transient);
}

TMenu::TMenu(TMenu* parent, int x1, int y1, int x2, int y2, std::string_view title, bool transient)
    : parent_(parent),
      frame_x1_(x1),
      frame_y1_(y1),
      frame_x2_(x2),
      frame_y2_(y2),
      menu_title_(title.substr(0, 78)),
      transient_(transient) {
  SetTypName("TMenu");
}

bool TMenu::AddEntry(std::string_view text, std::unique_ptr<TMenuEntry> entry) {
  // The lister must accept the line first: Run takes row r from entries_[r - 1], so a refused text
  // must not leave an entry behind.
  if (entry == nullptr || !InitElement(text)) return false;
  entries_.push_back(std::move(entry));
  return true;
}

bool TMenu::AddAction(std::string_view text, void (*action)()) {
  return AddEntry(text, base::MakeOwned<ActionEntry>(action));
}

bool TMenu::AddSubmenu(std::string_view text, TMenu* submenu) {
  return AddEntry(text, base::MakeOwned<SubmenuEntry>(submenu));
}

void TMenu::PlaceMenu() {
  Place(frame_x1_, frame_y1_, frame_x2_, frame_y2_, menu_title_, true, true);
}

void TMenu::Run() {
  TKeyRec rec;
  SetNormalEnds(rec, Keys({ascii::kReturn}));
  SetExtendedEnds(rec, Keys({scan::kF8}));
  PlaceMenu();
  TMenu* m = this;
  while (m != nullptr) {
    const int start = m->current_;
    m->LimitTo(m->EntryCount());
    const bool main_menu = m->parent_ == nullptr;
    // One key record serves all the menus, so this menu's leaving key is added for a single Choose
    // and then removed.
    if (main_menu) {
      AddExtendedEnds(rec, Keys({scan::kAltX}));
    } else {
      AddNormalEnds(rec, Keys({ascii::kEsc}));
    }
    // Set on the menu whose Run this is, not on m, and cleared before Execute so that Reading
    // gives null during an action.
    reading_ = m;
    const int r = m->Choose(start, rec, 4);
    reading_ = nullptr;
    if (main_menu) {
      RemoveExtendedEnds(rec, Keys({scan::kAltX}));
    } else {
      RemoveNormalEnds(rec, Keys({ascii::kEsc}));
    }
    if (r > 0) {
      if (r <= m->EntryCount()) m->current_ = r;
      if (r <= m->Count() && r <= m->EntryCount())
        m->entries_[static_cast<std::size_t>(r - 1)]->Execute(m);
      continue;
    }
    m->current_ = 1;
    m->Close();
    m = m->parent_;
    while (m != nullptr && m->transient_) m = m->parent_;
  }
}

void TMenu::ChooseKey(int& bar, std::string& search) {
  search.assign(1, '>');  // (not = ">": a false alarm of g++ 12 about overlapping copies)
  TKeyRec& key = KeyRecord();
  if (IsEndKey(key) || key.extended) return;
  // With 5 lines, the digit 3 moves the bar to row 3 and becomes Return, one of Run's end keys; 7
  // changes nothing.
  if (key.code >= '1' && key.code <= '9') {
    const int row = key.code - '0';
    if (row <= Lines()) {
      bar = row;
      SetKey(key, ascii::kReturn, false);
    }
    return;
  }
  if (Search(bar, 1, search)) {
    SetKey(key, ascii::kReturn, false);
    if (bar >= 1 && bar <= Rows()) InvertXY(X1() + 1, Y1() + bar, Width());
  }
}

void TMenu::ChooseFooter(int, const std::string&) {
  if (Window() != nullptr) Window()->BottomLine(parent_ == nullptr ? "Alt-X" : "Esc");
}

}  // namespace nimbo::tui
