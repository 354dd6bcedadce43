// Which key each key capability of a terminal description names, so that the key codes the
// curses library decodes by that description become PC keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace nimbo::platform {

// A key capability of the terminal description: the curses key code bound to its bytes (0 for
// none) and the bytes.
struct TerminfoKey {
  int code = 0;
  std::string sequence;
};

using TerminfoLookup = std::function<TerminfoKey(const std::string& name)>;

// The bindings of every key capability that the lookup finds: F1 to F12 as kf1 to kf12, with
// Shift kf13 to kf24, Ctrl kf25 to kf36, Ctrl-Shift kf37 to kf48, Alt kf49 to kf60; the cursor
// block with its modifier forms (kLFT5 Ctrl-Left, kUP3 Alt-Up, kLFT Shift-Left, ...) and the
// number block. A capability whose bytes are a CSI sequence that the decoder knows is bound to
// what the decoder makes of it, so that a key means the same whether the curses library or the
// decoder reads it.
std::vector<CodeBinding> BindTerminfoKeys(const TerminfoLookup& lookup);

}  // namespace nimbo::platform
