// The weather view: the days of the current weather as a list, one line a day, from which the
// user edits the days, saves the weather and prints it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tui/lister.h"

namespace nimbo::weather {

class TWetterLister : public tui::TLLister {
 public:
  static TWetterLister* Init(std::uint16_t capacity);
  TWetterLister();
  // The footer line shows its resting image again.
  ~TWetterLister() override;

  void ScrollKey(std::string& search) override;

  // The file last loaded or saved in this view, the suggestion of the next save.
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string_view name) { file_name_ = std::string(name); }

  // Line d made anew from the day; false when it could not be stored.
  [[nodiscard]] bool RenewLine(int d);

 private:
  std::string file_name_;
};

// Alt-D's printout of a view, which lies above the weather; nothing while the shell has not set
// it.
extern void (*PrintView)(TWetterLister& view);

// Shows the current weather, after loading one from a file when load is set; nothing while no
// weather is available.
void WetterAnzeigen(bool load);
// The main menu's "Laden eines Wetters", after the question when the weather it replaces was
// edited and not saved.
void WetterLaden();

}  // namespace nimbo::weather
