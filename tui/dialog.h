// Dialogs: a form of one-line items in a window, each bound to a program variable; the items
// edit copies, which the caller stores with PutValues after the user confirmed.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/lists.h"
#include "base/memory_register.h"
#include "tui/date_keys.h"
#include "tui/keyboard.h"
#include "tui/lister.h"
#include "tui/screen_window.h"

namespace nimbo::tui {

// The scan code of Alt with a letter (QWERTY rows), 130 for "ß", 0 for anything else.
std::uint8_t AltCode(char c);

// The extended code with which an item ends a confirmed dialog.
inline constexpr std::uint8_t kDialogOk = 255;

class TDialogItem : public base::ListElement {
 public:
  // The label's first "~" marks the hot letter; both marks go, and the label is filled with
  // "." to the width (a longer one is cut, its last character →).
  TDialogItem(int x, int y, std::string_view label, int width);

  std::string GetText() const override = 0;
  virtual void Draw(TScreenWindow& window);
  virtual void Edit(TKeyRec& rec, TScreenWindow& window) = 0;
  virtual void GetValue() = 0;
  virtual void PutValue() = 0;

  // Writes a text where the item stands, no wider than the item, so that drawing the item
  // covers all of it.
  void WriteBeneath(TScreenWindow& window, std::string_view text) const;

  char HotLetter() const { return hot_letter_; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int ItemWidth() const { return width_; }
  const std::string& Label() const { return label_; }

 protected:
  // The value text laid over the label's right end, then the hot letter in light red.
  void DrawLine(TScreenWindow& window, std::string_view value);
  // The item's line with background 7 while it is edited, 1 again afterwards.
  void Mark(TScreenWindow& window, bool on);
  // A plain letter as the Alt key of that letter, so that it jumps to its item.
  static void LetterToAltKey(TKeyRec& rec);

 private:
  int x_, y_;
  int hot_position_ = 0;
  int width_;
  char hot_letter_ = 0;
  std::string label_;
};

class TToggleItem : public TDialogItem {
 public:
  static std::unique_ptr<TToggleItem> Init(int x, int y, std::string_view label, int width,
                                           bool* variable);
  TToggleItem(int x, int y, std::string_view label, int width, bool* variable);
  std::string GetText() const override { return value_ ? "EIN" : "aus"; }
  void Edit(TKeyRec& rec, TScreenWindow& window) override;
  void GetValue() override { value_ = *variable_; }
  void PutValue() override { *variable_ = value_; }
  bool Value() const { return value_; }

 private:
  bool value_;
  bool* variable_;
};

// A number between limits; the kinds differ in the width of their variable.
class TNumberItem : public TDialogItem {
 public:
  TNumberItem(int x, int y, std::string_view label, int width, std::int32_t minimum,
              std::int32_t maximum);
  std::string GetText() const override;
  void Edit(TKeyRec& rec, TScreenWindow& window) override;
  std::int32_t Value() const { return value_; }

 protected:
  void SetValue(std::int32_t v);

 private:
  std::int32_t maximum_, minimum_, value_ = 0;
};

template <class T>
class TTypedNumberItem : public TNumberItem {
 public:
  static std::unique_ptr<TTypedNumberItem> Init(int x, int y, std::string_view label, int width,
                                                T* variable, std::int32_t minimum,
                                                std::int32_t maximum) {
    return base::MakeOwned<TTypedNumberItem>(x, y, label, width, variable, minimum, maximum);
  }
  TTypedNumberItem(int x, int y, std::string_view label, int width, T* variable,
                   std::int32_t minimum, std::int32_t maximum)
      : TNumberItem(x, y, label, width, minimum, maximum), variable_(variable) {
    GetValue();
  }
  void GetValue() override { SetValue(*variable_); }
  void PutValue() override { *variable_ = static_cast<T>(Value()); }

 private:
  T* variable_;
};

using TWordItem = TTypedNumberItem<std::uint16_t>;
using TIntItem = TTypedNumberItem<std::int16_t>;
using TByteItem = TTypedNumberItem<std::uint8_t>;

class TTextItem : public TDialogItem {
 public:
  static std::unique_ptr<TTextItem> Init(int x, int y, std::string_view label, int width,
                                         std::string* variable, int max_length, int kind);
  TTextItem(int x, int y, std::string_view label, int width, std::string* variable, int max_length,
            int kind);
  std::string GetText() const override { return text_; }
  void Draw(TScreenWindow& window) override;
  void Edit(TKeyRec& rec, TScreenWindow& window) override;
  void GetValue() override;
  void PutValue() override { *variable_ = text_.substr(0, 80); }

 protected:
  // The keys that step a date in the field; none for a text (a real date has its own).
  virtual const DateKeys* Dates() const { return nullptr; }
  // What the edited text does to the item; an empty one (after Esc) keeps the text.
  virtual void Take(const std::string& edited);
  void SetText(std::string_view text) { text_ = std::string(text.substr(0, 80)); }
  int MaxLength() const { return max_length_; }
  std::string* Variable() const { return variable_; }

 private:
  // The line editor over the value: max_length columns ending with the item.
  std::string EditField(TKeyRec& rec, TScreenWindow& window);

  std::string text_;
  int max_length_;
  std::string* variable_;
  int kind_;
};

class TChoiceItem : public TDialogItem {
 public:
  static std::unique_ptr<TChoiceItem> Init(int x, int y, std::string_view label, int width,
                                           TAnkLister* list);
  TChoiceItem(int x, int y, std::string_view label, int width, TAnkLister* list);
  // The title of the current choice.
  std::string GetText() const override;
  void Draw(TScreenWindow& window) override;
  void Edit(TKeyRec& rec, TScreenWindow& window) override;
  void GetValue() override;
  void PutValue() override;
  int Current() const { return current_; }

 private:
  int saved_ = 0;
  int current_ = 0;
  TAnkLister* list_;
};

class TOKButton : public TDialogItem {
 public:
  static std::unique_ptr<TOKButton> Init(int x, int y);
  TOKButton(int x, int y);
  std::string GetText() const override { return {}; }
  void Draw(TScreenWindow& window) override;
  void Edit(TKeyRec& rec, TScreenWindow& window) override;
  void GetValue() override {}
  void PutValue() override {}

 private:
  void DrawButton(TScreenWindow& window, int dx, int dy, bool shadow);
  std::uint8_t colour_ = 9;
};

class TDialog : public base::TList {
 public:
  static TDialog* Init();
  TDialog() { SetTypName("TDialog"); }
  // Redraws the window it ran in as an empty framed window.
  ~TDialog() override;

  // An item that could not be made is skipped.
  void AddItem(std::unique_ptr<TDialogItem> item);
  // True for OK, false for Esc.
  bool Run(bool load_first, TScreenWindow& window);
  void GetValues();
  void PutValues();
  TDialogItem* Item(int i) const { return static_cast<TDialogItem*>(Get(i)); }
  TKeyRec& KeyRecord() { return key_; }

 private:
  int ItemOfHotCode(std::uint8_t code) const;

  std::string hot_codes_;
  KeySet hot_set_;
  base::RegisteredPtr<TScreenWindow> window_;
  TKeyRec key_;
};

}  // namespace nimbo::tui
