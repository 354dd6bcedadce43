// The program's one container: a growable 1-based list of owned elements, and the heap list
// of texts that every lister stands on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory_register.h"

namespace nimbo::base {

// An element of a list; each kind gives its text and, where it has one, its number.
class ListElement : public HeapObject {
 public:
  ListElement() = default;
  ListElement(const ListElement&) = delete;
  ListElement& operator=(const ListElement&) = delete;
  virtual ~ListElement() = default;

  virtual std::string GetText() const = 0;
  // Ends the program as an abstract operation unless the kind supplies it.
  virtual std::int16_t GetNr() const;
};

// An element holding a text in a block of exactly its length + 1 bytes of the budget.
class TextElement : public ListElement {
 public:
  // Nothing when the element or its block cannot be had.
  static std::unique_ptr<TextElement> Init(std::string_view text);
  // The same for a text made for the element, which it keeps instead of copying.
  static std::unique_ptr<TextElement> Take(std::string text);
  ~TextElement() override;

  std::string GetText() const override { return text_; }
  std::int16_t GetNr() const override { return 0; }

 protected:
  // Takes the block for the text (at most 255 characters); false when the budget refuses.
  [[nodiscard]] bool StoreText(std::string_view text);
  [[nodiscard]] bool KeepText(std::string text);

 private:
  std::string text_;
  bool has_block_ = false;
};

class NrTextElement : public TextElement {
 public:
  static std::unique_ptr<NrTextElement> Init(std::int16_t number, std::string_view text);

  std::int16_t GetNr() const override { return number_; }

 protected:
  void SetNr(std::int16_t number) { number_ = number; }

 private:
  std::int16_t number_ = 0;
};

// −1, 0 or 1 for two elements.
using CompareFn = int (*)(const ListElement* a, const ListElement* b);

// 0 when either element is missing; otherwise the texts (first 80 characters) compared by
// their codes: upper case before lower case.
int CompareText(const ListElement* a, const ListElement* b);

class TList : public TRegObjekt {
 public:
  static constexpr std::uint16_t kMaxCapacity = 16383;
  // What a slot takes of the memory budget: one pointer of the program's memory model.
  static constexpr std::size_t kSlotBytes = 4;

  // Nothing for a capacity of 0 or above 16383, or when register or budget refuse.
  static TList* MakeList(std::uint16_t capacity, std::uint16_t step);

  TList() : TRegObjekt("TList") {}
  ~TList() override;

  std::uint16_t Count() const { return count_; }
  std::uint16_t Capacity() const { return static_cast<std::uint16_t>(slots_.size()); }
  std::uint16_t Step() const { return step_; }
  // The most elements the list can hold, growing by its steps up to the largest size.
  std::uint16_t MostElements() const {
    if (step_ == 0) return Capacity();
    return static_cast<std::uint16_t>(Capacity() + (kMaxCapacity - Capacity()) / step_ * step_);
  }
  // Element i for 1 ≤ i ≤ count, else nothing.
  ListElement* Get(int i) const;

  // Each gives true when the element is in the list; an element that could not be put in
  // is released.
  [[nodiscard]] bool Insert(int i,
                            std::unique_ptr<ListElement> element);  // before i; count + 1 appends
  [[nodiscard]] bool Add(std::unique_ptr<ListElement> element);
  [[nodiscard]] bool Replace(int i, std::unique_ptr<ListElement> element);  // i > count appends

  void Delete(int i);
  void Clear();
  void Sort(CompareFn compare);
  void SortByText();

  // Makes a list of a derived kind: its constructor, then the slots.
  template <class L, class... Args>
  static L* MakeListOf(std::uint16_t capacity, std::uint16_t step, Args&&... args) {
    if (!CapacityAccepted(capacity)) return nullptr;
    L* list = Construct<L>(std::forward<Args>(args)...);
    if (list != nullptr && !list->TakeSlots(capacity, step)) return nullptr;
    return list;
  }

 private:
  static bool CapacityAccepted(std::uint16_t capacity);
  [[nodiscard]] bool TakeSlots(std::uint16_t capacity, std::uint16_t step);
  [[nodiscard]] bool Grow();
  void QuickSort(int lo, int hi, CompareFn compare);

  std::uint16_t step_ = 0;
  std::uint16_t count_ = 0;
  std::vector<std::unique_ptr<ListElement>> slots_;
};

class THeapList : public TList {
 public:
  static THeapList* Init(std::uint16_t capacity);

  [[nodiscard]] bool InitElement(std::string_view text);
  [[nodiscard]] bool SetElement(int i, std::string_view text);
  // The text of element i; the empty text when there is none.
  std::string GetElement(int i) const;
  void DeleteElement(int i);

 protected:
  // For the kinds built on the heap list: a new name after the list was made.
  using TRegObjekt::SetTypName;
};

// The list service's start: the heap-error message for every failed allocation from then on.
void StartLists();

inline constexpr std::string_view kHeapError = "Nicht genug Speicher frei! Funktion abgebrochen.";

// Shows kHeapError.
void HeapErrorProc();

}  // namespace nimbo::base
