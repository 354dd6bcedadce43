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
  bool Holds(const TRegObjekt* obj) const;
  std::uint8_t LevelAt(int i) const { return entries_[i - 1].level; }

 private:
  struct Entry {
    TRegObjekt* object = nullptr;
    std::uint8_t level = 1;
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

// True while obj is signed in at the program's register (the pointer is only compared, so a
// freed object may be asked about).
bool IsRegistered(const TRegObjekt* obj);

// Destroys an object that another one made and points to, unless the register has already
// released it (the end of the program releases the most recent objects first); then forgets it.
template <class T>
void DoneIfRegistered(T*& obj) {
  if (obj != nullptr && IsRegistered(obj)) obj->Done();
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
