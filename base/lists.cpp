/*
 * Holds owned elements in a slot array whose first count_ slots are filled. MakeListOf checks the
 * capacity, signs the list in and then takes the slots; after that Add and Replace put elements in
 * through Insert, which enlarges a full array. Texts and slots are booked in the heap budget, so
 * each HeapTake needs a HeapGive of the same size. Refusals come back as false or nullptr, some of
 * them after a message.
 */
#include "base/lists.h"

#include <algorithm>

#include "base/command_line.h"
#include "base/messages.h"
#include "platform/cp437.h"
#include "platform/heap.h"

namespace nimbo::base {
std::int16_t ListElement::GetNr() const { Abstract("ListElement.GetNr"); }

std::unique_ptr<TextElement> TextElement::Init(std::string_view text) {
  return Take(std::string(text.substr(0, 255)));
}

std::unique_ptr<TextElement> TextElement::Take(std::string text) {
  auto element = MakeOwned<TextElement>();
  // On a refusal the unique_ptr destroys the element, whose destructor then gives back no text
  // block, as has_block_ is still false.
  if (element == nullptr || !element->KeepText(std::move(text))) return nullptr;
  return element;
}

TextElement::~TextElement() {
  if (has_block_) platform::HeapGive(text_.size() + 1);
}

bool TextElement::StoreText(std::string_view text) {
  return KeepText(std::string(text.substr(0, 255)));
}

bool TextElement::KeepText(std::string text) {
  if (text.size() > 255) text.resize(255);
  // One byte more than the text is booked; the destructor recomputes this number from text_, so
  // text_ must not change its length afterwards.
  if (!platform::HeapTake(text.size() + 1)) return false;
  text_ = std::move(text);
  has_block_ = true;
  return true;
}

std::unique_ptr<NrTextElement> NrTextElement::Init(std::int16_t number, std::string_view text) {
  auto element = MakeOwned<NrTextElement>();
  if (element == nullptr || !element->StoreText(text)) return nullptr;
  element->SetNr(number);
  return element;
}

int CompareText(const ListElement* a, const ListElement* b) {
  if (a == nullptr || b == nullptr) return 0;
  const std::string ta = a->GetText().substr(0, 80);
  const std::string tb = b->GetText().substr(0, 80);
  const int order = ta.compare(tb);  // char_traits<char> compares as unsigned char
  // QuickSort tests for exactly -1, so any other negative value has to be brought to that.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

TList* TList::MakeList(std::uint16_t capacity, std::uint16_t step) {
  return MakeListOf<TList>(capacity, step);
}

bool TList::CapacityAccepted(std::uint16_t capacity) {
  if (capacity == 0) {
    Report("MakeList (): Leere Liste. Code HL-2", "");
    return false;
  }
  if (capacity > kMaxCapacity) {
    Report("MakeList (): Liste zu groß. Code HL-1"_cp, "Bitte maximal 16383 Elemente!");
    return false;
  }
  return true;
}

bool TList::TakeSlots(std::uint16_t capacity, std::uint16_t step) {
  step_ = step;
  const bool have_block = platform::HeapTake(capacity * kSlotBytes);
  if (have_block) slots_.resize(capacity);
  if (!have_block) {
    Report("MakeList (): Kein Speicher frei! Code HL-4",
           "Konnte keinen Speicher reservieren. Abbruch.");
  }
  // AllocFailed signs the list out and closes the level; Done then frees the list itself, giving
  // back 0 slot bytes because slots_ is still empty.
  if (AllocFailed(this, have_block)) {
    Done();
    return false;
  }
  return true;
}

TList::~TList() {
  Clear();
  platform::HeapGive(slots_.size() * kSlotBytes);
}

ListElement* TList::Get(int i) const {
  if (i < 1 || i > count_) return nullptr;
  return slots_[i - 1].get();
}

bool TList::Grow() {
  const std::size_t capacity = slots_.size() + step_;
  if (step_ == 0 || capacity > kMaxCapacity) return false;
  // The new block is taken while the old one is still booked: growing from 50 to 100 slots needs
  // 400 free bytes, though 200 come back right after.
  if (!platform::HeapTake(capacity * kSlotBytes)) {
    Report("MakeList (): Kein Speicher frei! Code HL-4",
           "Konnte keinen Speicher reservieren. Abbruch.");
    return false;
  }
  platform::HeapGive(slots_.size() * kSlotBytes);
  slots_.resize(capacity);
  return true;
}

bool TList::Insert(int i, std::unique_ptr<ListElement> element) {
  if (element == nullptr || i < 1 || i > count_ + 1) return false;
  if (count_ == slots_.size() && !Grow()) return false;
  ++count_;
  // Shifts from the end so that no element is overwritten: inserting at 2 in a list of 3 moves
  // slot 3 to 4, then 2 to 3.
  for (int slot = count_; slot > i; --slot) slots_[slot - 1] = std::move(slots_[slot - 2]);
  slots_[i - 1] = std::move(element);
  return true;
}

bool TList::Add(std::unique_ptr<ListElement> element) {
  return Insert(count_ + 1, std::move(element));
}

bool TList::Replace(int i, std::unique_ptr<ListElement> element) {
  if (i == 0 || element == nullptr) return false;
  if (i > count_) return Add(std::move(element));
  // Delete leaves a free slot, so the Insert needs no growth. A negative i deletes nothing and is
  // refused by Insert.
  Delete(i);
  return Insert(i, std::move(element));
}

void TList::Delete(int i) {
  if (i < 1 || i > count_) return;
  slots_[i - 1].reset();
  for (int slot = i; slot < count_; ++slot) slots_[slot - 1] = std::move(slots_[slot]);
  --count_;
}

void TList::Clear() {
  while (count_ > 0) Delete(count_);
}

void TList::Sort(CompareFn compare) {
  // The range 1..0 of an empty list swaps nothing, and one element stays where it is.
  if (count_ > 1) QuickSort(1, count_, compare);
}

void TList::SortByText() { Sort(CompareText); }

void TList::QuickSort(int lo, int hi, CompareFn compare) {
  // The pivot is held as an element address, which stays valid while swaps move the owners between
  // slots. For the range 1..4 it is element 2. Equal elements may change places, so the sort is
  // not stable.
  const ListElement* pivot = slots_[(lo + hi) / 2 - 1].get();
  int i = lo;
  int j = hi;
  do {
    while (compare(slots_[i - 1].get(), pivot) == -1) ++i;
    while (compare(pivot, slots_[j - 1].get()) == -1) --j;
    if (i <= j) {
      std::swap(slots_[i - 1], slots_[j - 1]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) QuickSort(lo, j, compare);
  if (i < hi) QuickSort(i, hi, compare);
}

THeapList* THeapList::Init(std::uint16_t capacity) {
  THeapList* list = MakeListOf<THeapList>(capacity, 50);
  // SetTypName keeps 8 characters, so TypName gives "THeapLis".
  if (list != nullptr) list->SetTypName("THeapList");
  return list;
}

bool THeapList::InitElement(std::string_view text) {
  auto element = TextElement::Init(text);
  if (element == nullptr) {
    Report("InitElement (): Kein Speicher verfügbar. Code HL-8"_cp,
           "Kein Speicher für weitere Elemente frei!"_cp);
    return false;
  }
  return Add(std::move(element));
}

bool THeapList::SetElement(int i, std::string_view text) {
  if (i == 0) {
    Report("SetElement (): Parameter Position=0. Code HL-11",
           "Leichter interner Fehler. Bitte Programmierer verständigen."_cp);
    return false;
  }
  // The new element is made before the old one goes, so a lack of memory here leaves the old text
  // in place.
  auto element = TextElement::Init(text);
  return element != nullptr && Replace(i, std::move(element));
}

std::string THeapList::GetElement(int i) const {
  const ListElement* element = Get(i);
  return element == nullptr ? std::string() : element->GetText();
}

void THeapList::DeleteElement(int i) {
  if (i >= 1 && i <= Count()) {
    Delete(i);
  } else {
    Report("DeleteElement (): Parameter nicht in der Liste. Code HL-16", "");
  }
}

void StartLists() { platform::SetHeapErrorHook(HeapErrorProc); }

void HeapErrorProc() { MessageProc(std::string(kHeapError)); }

}  // namespace nimbo::base
