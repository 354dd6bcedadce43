#include "platform/terminfo_keys.h"

#include <array>
#include <string_view>

namespace nimbo::platform {
namespace {

using K = TermKey;

struct NamedKey {
  const char* name;
  TermKeyPress press;
};

// The key capabilities of their own: the cursor block (VT220 Find and Select are Home and End),
// Shift-Up and Shift-Down, the number block of the application mode.
constexpr NamedKey kPlainCapabilities[] = {
    {"kcuu1", {K::kUp}},          {"kcud1", {K::kDown}},
    {"kcub1", {K::kLeft}},        {"kcuf1", {K::kRight}},
    {"khome", {K::kHome}},        {"kend", {K::kEnd}},
    {"kpp", {K::kPgUp}},          {"knp", {K::kPgDn}},
    {"kich1", {K::kIns}},         {"kdch1", {K::kDel}},
    {"kfnd", {K::kHome}},         {"kslt", {K::kEnd}},
    {"kri", {K::kUp, kShiftMod}}, {"kind", {K::kDown, kShiftMod}},
    {"kcbt", {K::kBackTab}},      {"kcbt2", {K::kBackTab}},
    {"kbs", {K::kBackspace}},     {"kspd", {K::kSuspend}},
    {"kent", {K::kPadEnter}},     {"kbeg", {K::kPadCentre}},
    {"kp5", {K::kPadCentre}},     {"ka1", {K::kPad7}},
    {"ka2", {K::kPad8}},          {"ka3", {K::kPad9}},
    {"kb1", {K::kPad4}},          {"kb2", {K::kPad5}},
    {"kb3", {K::kPad6}},          {"kc1", {K::kPad1}},
    {"kc2", {K::kPad2}},          {"kc3", {K::kPad3}},
    {"kpZRO", {K::kPad0}},        {"kpADD", {K::kPadPlus}},
    {"kpSUB", {K::kPadMinus}},    {"kpMUL", {K::kPadTimes}},
    {"kpDIV", {K::kPadSlash}},    {"kpDOT", {K::kPadPoint}},
    {"kpCMA", {K::kPadComma}},
};

// The keys that have modifier forms: "k" + name is the Shift form, a digit 3 to 8 after it the
// xterm modifier parameter (3 Alt, 5 Ctrl, ...).
constexpr NamedKey kModifiedCapabilities[] = {
    {"UP", {K::kUp}},    {"DN", {K::kDown}}, {"LFT", {K::kLeft}}, {"RIT", {K::kRight}},
    {"HOM", {K::kHome}}, {"END", {K::kEnd}}, {"PRV", {K::kPgUp}}, {"NXT", {K::kPgDn}},
    {"IC", {K::kIns}},   {"DC", {K::kDel}},  {"FND", {K::kHome}}, {"SLT", {K::kEnd}},
};

// Modifiers of the function key capabilities kf1 to kf63, twelve at a time.
constexpr std::array<std::uint8_t, 6> kFunctionKeyMods = {
    0, kShiftMod, kCtrlMod, kCtrlMod | kShiftMod, kAltMod, kAltMod | kShiftMod,
};

void Bind(const TerminfoLookup& lookup, const std::string& name, TermKeyPress press,
          std::vector<CodeBinding>& bindings) {
  const TerminfoKey key = lookup(name);
  if (key.code <= 0) return;
  if (std::string_view(key.sequence).starts_with("\x1b[")) {
    if (const auto decoded = DecodeKeySequence(key.sequence)) press = *decoded;
  }
  bindings.push_back({key.code, press});
}

}  // namespace

std::vector<CodeBinding> BindTerminfoKeys(const TerminfoLookup& lookup) {
  std::vector<CodeBinding> bindings;
  for (int n = 1; n <= 63; ++n) {
    const auto key = static_cast<K>(static_cast<int>(K::kF1) + (n - 1) % 12);
    Bind(lookup, "kf" + std::to_string(n), {key, kFunctionKeyMods[(n - 1) / 12]}, bindings);
  }
  for (const NamedKey& named : kPlainCapabilities) Bind(lookup, named.name, named.press, bindings);
  for (const NamedKey& named : kModifiedCapabilities) {
    Bind(lookup, std::string("k") + named.name, {named.press.key, kShiftMod}, bindings);
    for (int parameter = 3; parameter <= 8; ++parameter) {
      Bind(lookup, "k" + std::string(named.name) + std::to_string(parameter),
           {named.press.key, static_cast<std::uint8_t>(parameter - 1)}, bindings);
    }
  }
  return bindings;
}

}  // namespace nimbo::platform
