// Terminal input as the keys of an enhanced PC keyboard: the bytes a terminal sends, and the key
// codes the curses library makes of them, become BIOS key words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"

namespace nimbo::platform {

// The keys that a terminal sends as escape sequences.
// clang-format off
enum class TermKey : std::uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kBackTab, kBackspace, kSuspend,
  kPad0, kPad1, kPad2, kPad3, kPad4, kPad5, kPad6, kPad7, kPad8, kPad9,
  kPadPlus, kPadMinus, kPadTimes, kPadSlash, kPadEnter, kPadPoint, kPadComma, kPadEquals,
  kPadCentre,  // the 5 of the number block when it sends no digit
};
// clang-format on

inline constexpr std::size_t kTermKeyCount = static_cast<std::size_t>(TermKey::kPadCentre) + 1;

// Modifier bits as xterm counts them: its modifier parameter minus 1.
inline constexpr std::uint8_t kShiftMod = 1;
inline constexpr std::uint8_t kAltMod = 2;
inline constexpr std::uint8_t kCtrlMod = 4;

struct TermKeyPress {
  TermKey key;
  std::uint8_t mods = 0;
  friend bool operator==(const TermKeyPress&, const TermKeyPress&) = default;
};

// The key word of a key with its modifiers (Alt before Ctrl before Shift, as the BIOS ranks
// them), or 0 when the PC keyboard has no such key.
KeyWord KeyWordOf(TermKeyPress press);

// The key word of one byte typed alone, and of the byte typed with Alt (0: none).
KeyWord KeyWordOfByte(unsigned char byte);
KeyWord AltKeyWordOfByte(unsigned char byte);

// What a whole escape sequence (CSI, SS3 or the Linux console's ESC [ [) stands for, or nothing
// when it is not a key this decoder knows.
[[nodiscard]] std::optional<TermKeyPress> DecodeKeySequence(std::string_view sequence);

// A key code of the curses library and the key it stands for.
struct CodeBinding {
  int code;
  TermKeyPress press;
};

// Sees the bytes of every complete escape sequence that gives no key (the key tester shows them);
// none at start.
void SetUnknownSequenceHook(void (*hook)(std::string_view bytes));

class KeyDecoder {
 public:
  explicit KeyDecoder(const std::vector<CodeBinding>& codes = {});

  // A byte as the terminal sent it.
  void FeedByte(unsigned char byte, std::deque<KeyWord>& keys);
  void FeedBytes(std::string_view bytes, std::deque<KeyWord>& keys);

  // A key code of the curses library; codes without a binding are ignored.
  void FeedCode(int code, std::deque<KeyWord>& keys);

  // True while the input so far may still be the start of a longer sequence (a lone ESC, a cut
  // escape sequence or UTF-8 character).
  bool Pending() const { return state_ != State::kGround; }

  // The pause after pending input: decides what it was (a lone ESC is Esc, a cut sequence
  // nothing).
  void Flush(std::deque<KeyWord>& keys);

 private:
  enum class State { kGround, kEsc, kEscEsc, kCsi, kSs3, kLinuxFunction, kUtf8 };

  void Ground(unsigned char byte, std::deque<KeyWord>& keys);
  void StartUtf8(unsigned char lead, bool alt);
  static bool Emit(std::optional<TermKeyPress> press, bool alt, std::deque<KeyWord>& keys);
  // The bytes of the sequence that ends with final_byte, for the unknown-sequence hook.
  std::string SequenceBytes(char introducer, unsigned char final_byte) const;
  void Reset();

  std::unordered_map<int, TermKeyPress> codes_;
  State state_ = State::kGround;
  bool alt_ = false;       // the sequence came after a second ESC
  std::string collected_;  // parameters of an escape sequence, bytes of a UTF-8 character
  std::size_t utf8_length_ = 0;
};

}  // namespace nimbo::platform
