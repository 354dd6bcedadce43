/*
 * Keeps a table of registered objects in the order they signed in, each with its level and
 * identity. Releasing one means Done: its destructor calls LogOut, which removes the entry, so the
 * table shrinks while the releasing loops run over it. The free functions pass their calls to the
 * one program register and refuse, do nothing or give 0 or nullptr without it.
 */
#include "base/memory_register.h"

#include <new>

#include "base/messages.h"
#include "platform/heap.h"
#include "platform/program_exit.h"

namespace nimbo::base {
namespace {

std::unique_ptr<TSpeicherRegister>& TheRegister() {
  static std::unique_ptr<TSpeicherRegister> the_register;
  return the_register;
}

constexpr char kBell = 7;

// The identity of the last object signed in. It outlives every register, so that no identity
// is ever given twice, not even by a register made after another.
std::uint64_t last_identity = 0;

}  // namespace

// As this is noexcept, a nullptr from it makes the new expression skip the constructor and give
// nullptr.
void* HeapObject::operator new(std::size_t size) noexcept {
  if (!platform::HeapTake(size)) return nullptr;
  void* block = ::operator new(size, std::nothrow);
  if (block == nullptr) platform::HeapGive(size);
  return block;
}

// The virtual destructors of the derived classes make size that of the object's real type, the
// same number that was taken.
void HeapObject::operator delete(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  ::operator delete(block);
  platform::HeapGive(size);
}

TRegObjekt::~TRegObjekt() {
  // Uses the stored register rather than the free LogOut: while reset destroys the register,
  // SpeicherRegister already gives nullptr.
  if (register_ != nullptr) register_->LogOut(this);
}

void TRegObjekt::Done() { delete this; }

TSpeicherRegister::~TSpeicherRegister() {
  while (count_ > 0) {
    TRegObjekt* last = entries_[count_ - 1].object;
    last->Done();
    // A destructor that failed to sign out must not hold the loop.
    if (count_ > 0 && entries_[count_ - 1].object == last) RemoveEntry(count_ - 1);
  }
}

bool TSpeicherRegister::Register(TRegObjekt* obj) {
  if (obj->register_ != nullptr) return true;
  if (count_ >= kCapacity) {
    MessageProc(std::string(1, kBell) + "Register (" + obj->TypName() + "): Overflow.");
    return false;
  }
  // The identity is incremented first, so identities begin at 1 and 0 stays free for "none".
  entries_[count_++] = {obj, level_, ++last_identity};
  obj->register_ = this;
  return true;
}

void TSpeicherRegister::LogOut(TRegObjekt* obj) {
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].object != obj) continue;
    RemoveEntry(i);
    obj->register_ = nullptr;
    return;
  }
  MessageProc(std::string(1, kBell) + "LogOut (" + obj->TypName() + "): Release error.");
}

std::uint64_t TSpeicherRegister::IdentityOf(const TRegObjekt* obj) const {
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].object == obj) return entries_[i].identity;
  }
  return 0;
}

TRegObjekt* TSpeicherRegister::ObjectOf(std::uint64_t identity) const {
  if (identity == 0) return nullptr;
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].identity == identity) return entries_[i].object;
  }
  return nullptr;
}

void TSpeicherRegister::RemoveEntry(int i) {
  --count_;
  // Closing the gap keeps the order of signing in, which the destructor relies on when it releases
  // from the end.
  for (int j = i; j < count_; ++j) entries_[j] = entries_[j + 1];
  entries_[count_] = {};
}

// After a refusal the level is unchanged, so a CloseLevel then would release the objects of the
// outer action.
bool TSpeicherRegister::OpenLevel() {
  if (platform::MemAvail() < kCriticalMemory) {
    MessageProc("Der Speicher ist im kritischen Bereich.");
    return false;
  }
  ++level_;
  return true;
}

void TSpeicherRegister::CloseLevel() {
  if (level_ == 0) return;
  int i = 0;
  while (i < count_) {
    TRegObjekt* obj = entries_[i].object;
    if (entries_[i].level < level_ || obj == nullptr) {
      ++i;
      continue;
    }
    // Done removes entry i and the next one slides into its place, so i stays. With level_ 2 and
    // entry levels 1, 2, 2, i stops at 1 and two objects go.
    obj->Done();
    if (i < count_ && entries_[i].object == obj) ++i;
  }
  --level_;
}

TSpeicherRegister* SpeicherRegister() { return TheRegister().get(); }

void CreateSpeicherRegister() { TheRegister() = std::make_unique<TSpeicherRegister>(); }

void DestroySpeicherRegister() { TheRegister().reset(); }

void StartMemoryRegister() {
  CreateSpeicherRegister();
  platform::HookExitStep(DestroySpeicherRegister);
}

bool Register(TRegObjekt* obj) {
  TSpeicherRegister* reg = SpeicherRegister();
  return reg != nullptr && reg->Register(obj);
}

void LogOut(TRegObjekt* obj) {
  if (TSpeicherRegister* reg = SpeicherRegister()) reg->LogOut(obj);
}

bool OpenLevel() {
  TSpeicherRegister* reg = SpeicherRegister();
  return reg != nullptr && reg->OpenLevel();
}

void CloseLevel() {
  if (TSpeicherRegister* reg = SpeicherRegister()) reg->CloseLevel();
}

std::uint64_t IdentityOf(const TRegObjekt* obj) {
  const TSpeicherRegister* reg = SpeicherRegister();
  return reg != nullptr && obj != nullptr ? reg->IdentityOf(obj) : 0;
}

TRegObjekt* ObjectOf(std::uint64_t identity) {
  const TSpeicherRegister* reg = SpeicherRegister();
  return reg != nullptr ? reg->ObjectOf(identity) : nullptr;
}

bool RegisterNew(TRegObjekt* obj) { return !Register(obj); }

bool AllocFailed(TRegObjekt* obj, bool have_block) {
  if (have_block) return false;
  // Signing out comes first, otherwise CloseLevel would free obj, which the caller still has to
  // destroy. The other objects of the current level are released with it.
  LogOut(obj);
  CloseLevel();
  return true;
}

}  // namespace nimbo::base
