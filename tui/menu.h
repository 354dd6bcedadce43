// Menus: listers whose lines are entries that run an action or open a submenu; one Run of the
// main menu runs the whole tree until Alt-X.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tui/lister.h"

namespace nimbo::tui {

class TMenu;

// An entry: Execute may change the menu that runs next (a submenu, or the parent after a
// transient menu closed).
class TMenuEntry : public base::HeapObject {
 public:
  virtual ~TMenuEntry() = default;
  virtual void Execute(TMenu*& menu) = 0;
};

class TMenu : public TMenuLister {
 public:
  // Nothing when the lister cannot be made.
  static TMenu* Init(std::uint16_t capacity, TMenu* parent, int x1, int y1, int x2, int y2,
                     std::string_view title, bool transient);
  TMenu(TMenu* parent, int x1, int y1, int x2, int y2, std::string_view title, bool transient);

  [[nodiscard]] bool AddAction(std::string_view text, void (*action)());
  [[nodiscard]] bool AddSubmenu(std::string_view text, TMenu* submenu);

  // Runs this menu and the ones below it until the user leaves it.
  void Run();

  void ChooseKey(int& bar, std::string& search) override;
  void ChooseFooter(int bar, const std::string& search) override;

  TMenu* Parent() const { return parent_; }
  bool Transient() const { return transient_; }
  int Current() const { return current_; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  // The menu of this tree that waits for its keys now; nothing while an entry's action runs.
  const TMenu* Reading() const { return reading_; }
  // Places the menu in its own frame, fitted to its lines.
  void PlaceMenu();

 private:
  [[nodiscard]] bool AddEntry(std::string_view text, std::unique_ptr<TMenuEntry> entry);

  std::vector<std::unique_ptr<TMenuEntry>> entries_;
  TMenu* parent_;
  int frame_x1_, frame_y1_, frame_x2_, frame_y2_;
  std::string menu_title_;
  int current_ = 1;
  const TMenu* reading_ = nullptr;
  bool transient_;
};

}  // namespace nimbo::tui
