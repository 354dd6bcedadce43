// The memory register: every long-lived object signs in at the level of the action that made
// it, and closing the level releases all of them together.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace nimbo::base {

// An object drawn from the heap budget: new gives nullptr when the budget is short (after the
// heap-error message), and delete gives the bytes back.
class HeapObject {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;
};

class TSpeicherRegister;

// The base of every registered object: its type name, signed out when it is destroyed.
class TRegObjekt : public HeapObject {
 public:
  TRegObjekt(const TRegObjekt&) = delete;
  TRegObjekt& operator=(const TRegObjekt&) = delete;
  virtual ~TRegObjekt();

  // The destructor: signs the object out and frees it.
  void Done();

  const std::string& TypName() const { return typ_name_; }
  bool SignedIn() const { return register_ != nullptr; }

 protected:
  explicit TRegObjekt(std::string_view typ_name) { SetTypName(typ_name); }
  void SetTypName(std::string_view typ_name) { typ_name_ = std::string(typ_name.substr(0, 8)); }

 private:
  friend class TSpeicherRegister;
  std::string typ_name_;
  TSpeicherRegister* register_ = nullptr;
};

class TSpeicherRegister {
 public:
  static constexpr int kCapacity = 30;
  static constexpr std::int32_t kCriticalMemory = 350;

  TSpeicherRegister() = default;
  TSpeicherRegister(const TSpeicherRegister&) = delete;
  TSpeicherRegister& operator=(const TSpeicherRegister&) = delete;
  // Done: releases every object still signed in, the most recent first.
  ~TSpeicherRegister();

  // Signs obj in at the current level (an object already signed in stays where it is).
  [[nodiscard]] bool Register(TRegObjekt* obj);
  void LogOut(TRegObjekt* obj);
  [[nodiscard]] bool OpenLevel();
  // Releases every object of the current level and above, then goes down one level.
  void CloseLevel();

  std::uint8_t Level() const { return level_; }
  int Count() const { return count_; }
  // Entry i, 1-based.
  TRegObjekt* ObjectAt(int i) const { return entries_[i - 1].object; }
  // The number the object got when it signed in, given to no other object ever; 0 when it is not
  // signed in. It lives in the entry, not in the object, so that objects keep their size.
  std::uint64_t IdentityOf(const TRegObjekt* obj) const;
  // The object signed in under that identity, nullptr when it has gone.
  TRegObjekt* ObjectOf(std::uint64_t identity) const;
  std::uint8_t LevelAt(int i) const { return entries_[i - 1].level; }

 private:
  struct Entry {
    TRegObjekt* object = nullptr;
    std::uint8_t level = 1;
    std::uint64_t identity = 0;
  };
  void RemoveEntry(int i);
  std::uint8_t level_ = 1;
  int count_ = 0;
  std::array<Entry, kCapacity> entries_{};
};

// The program's register; nullptr before its start and after its end step.
TSpeicherRegister* SpeicherRegister();
void CreateSpeicherRegister();
void DestroySpeicherRegister();
// The start step: creates the register and hooks its end into the end of the program.
void StartMemoryRegister();

// The register's operations on the program's register (refusing when there is none).
[[nodiscard]] bool Register(TRegObjekt* obj);
void LogOut(TRegObjekt* obj);
[[nodiscard]] bool OpenLevel();
void CloseLevel();

// The same at the program's register: 0 and nullptr without one.
std::uint64_t IdentityOf(const TRegObjekt* obj);
TRegObjekt* ObjectOf(std::uint64_t identity);

// A pointer to a registered object that gives the object only while it is signed in: it keeps
// the identity the object signed in with, not its address, so that a new object that the heap
// gives the address of a released one is never taken for it. As small as a plain pointer.
template <class T>
class RegisteredPtr {
 public:
  RegisteredPtr() = default;
  // An object that is not signed in gives an empty pointer.
  RegisteredPtr(T* obj) : identity_(IdentityOf(obj)) {}

  // The object, or nullptr once the register has released it.
  T* get() const { return static_cast<T*>(ObjectOf(identity_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  friend bool operator==(const RegisteredPtr& p, std::nullptr_t) { return p.get() == nullptr; }
  // Whether it was given a signed-in object, alive or released since.
  bool Given() const { return identity_ != 0; }

 private:
  std::uint64_t identity_ = 0;
};

// True while the object is signed in at the program's register.
template <class T>
bool IsRegistered(const RegisteredPtr<T>& obj) {
  return obj != nullptr;
}

// Destroys an object that another one made and points to, unless the register has already
// released it (the end of the program releases the most recent objects first); then forgets it.
template <class T>
void DoneIfRegistered(RegisteredPtr<T>& obj) {
  if (T* alive = obj.get()) alive->Done();
  obj = nullptr;
}

// The registering constructor's step: true when the registration failed.
[[nodiscard]] bool RegisterNew(TRegObjekt* obj);

// The step after a block a registered constructor needs: without the block the object signs
// out, the current level is closed and the result is true (the constructor then fails).
[[nodiscard]] bool AllocFailed(TRegObjekt* obj, bool have_block);

// Makes a registered object; nullptr when the budget or the register refuses.
template <class T, class... Args>
T* Construct(Args&&... args) {
  T* obj = new T(std::forward<Args>(args)...);
  if (obj == nullptr) return nullptr;
  if (RegisterNew(obj)) {
    obj->Done();
    return nullptr;
  }
  return obj;
}

// Makes an object that is owned by a list or a caller, not by the register; nullptr when the
// budget refuses.
template <class T, class... Args>
std::unique_ptr<T> MakeOwned(Args&&... args) {
  return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace nimbo::base
