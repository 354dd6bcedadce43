#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace nimbo::platform {
namespace {

constexpr unsigned char kEscByte = 0x1B;

// The scan code of every ASCII byte on a US keyboard: the key that types it, for a control byte
// the letter typed with Ctrl. LF is a second Return, DEL a second Backspace.
constexpr std::array<std::uint8_t, 128> kUsScanCodes = {
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x0E, 0x0F, 0x1C, 0x25, 0x26, 0x1C, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x07, 0x0C,
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x0E,
};

// The key words of the keys that come as escape sequences: alone, with Shift, Ctrl and Alt.
// Keys that a terminal cannot send with Ctrl or Alt (Ctrl-Up, Alt-Up) stand in for the grey plus
// and minus, which it sends without them.
struct ModifiedKeyWords {
  KeyWord plain, shift, ctrl, alt;
};

// clang-format off
constexpr std::array<ModifiedKeyWords, kTermKeyCount> kTermKeyWords = {{
    {kF1, kShiftF1, kCtrlF1, kAltF1},
    {kF2, kShiftF2, kCtrlF2, kAltF2},
    {kF3, kShiftF3, kCtrlF3, kAltF3},
    {kF4, kShiftF4, kCtrlF4, kAltF4},
    {kF5, kShiftF5, kCtrlF5, kAltF5},
    {kF6, kShiftF6, kCtrlF6, kAltF6},
    {kF7, kShiftF7, kCtrlF7, kAltF7},
    {kF8, kShiftF8, kCtrlF8, kAltF8},
    {kF9, kShiftF9, kCtrlF9, kAltF9},
    {kF10, kShiftF10, kCtrlF10, kAltF10},
    {kF11, kShiftF11, kCtrlF11, kAltF11},
    {kF12, kShiftF12, kCtrlF12, kAltF12},
    {kUp, kUp, kCtrlGreyPlus, kAltGreyPlus},
    {kDown, kDown, kCtrlGreyMinus, kAltGreyMinus},
    {kLeft, kLeft, kCtrlLeft, kAltLeft},
    {kRight, kRight, kCtrlRight, kAltRight},
    {kHome, kHome, kCtrlHome, kAltHome},
    {kEnd, kEnd, kCtrlEnd, kAltEnd},
    {kPgUp, kPgUp, kCtrlPgUp, kAltPgUp},
    {kPgDn, kPgDn, kCtrlPgDn, kAltPgDn},
    {kIns, kIns, kCtrlIns, kAltIns},
    {kDel, kDel, kCtrlDel, kAltDel},
    {kShiftTab, kShiftTab, kShiftTab, kShiftTab},
    {kBackspace, kBackspace, kCtrlBackspace, kAltBackspace},
    {kCtrlZ, kCtrlZ, kCtrlZ, kAltZ},  // where the terminal names Ctrl-Z the suspend key
    // The number block: its digits and marks with their own scan codes.
    {0x5230, 0x5230, 0x5230, 0x0000},  // 0
    {0x4F31, 0x4F31, 0x4F31, 0x0000},  // 1
    {0x5032, 0x5032, 0x5032, 0x0000},  // 2
    {0x5133, 0x5133, 0x5133, 0x0000},  // 3
    {0x4B34, 0x4B34, 0x4B34, 0x0000},  // 4
    {0x4C35, 0x4C35, 0x4C35, 0x0000},  // 5
    {0x4D36, 0x4D36, 0x4D36, 0x0000},  // 6
    {0x4737, 0x4737, 0x4737, 0x0000},  // 7
    {0x4838, 0x4838, 0x4838, 0x0000},  // 8
    {0x4939, 0x4939, 0x4939, 0x0000},  // 9
    {0x4E2B, 0x4E2B, kCtrlGreyPlus, kAltGreyPlus},    // grey plus
    {0x4A2D, 0x4A2D, kCtrlGreyMinus, kAltGreyMinus},  // grey minus
    {0x372A, 0x372A, 0x9600, 0x3700},  // *
    {0xE02F, 0xE02F, 0x9500, 0xA400},  // /
    {0xE00D, 0xE00D, 0xE00A, 0xA600},  // Enter
    {0x532E, 0x532E, 0x532E, 0x0000},  // .
    {0x532C, 0x532C, 0x532C, 0x0000},  // , (the decimal key of German layouts)
    {0x0D3D, 0x0D3D, 0x0D3D, kAltEquals},  // =
    {0x4C00, 0x4C00, 0x8F00, 0x0000},  // 5 without Num Lock
}};
// clang-format on

using K = TermKey;

template <typename Name>
struct NamedPress {
  Name name;
  TermKeyPress press;
};

// clang-format off

// Function and cursor keys by the number of the VT220 form "CSI n ~", as xterm, rxvt and the
// Linux console send them; the codes 25 to 34 are the shifted F3 to F10 of rxvt and the Linux
// console.
constexpr NamedPress<int> kTildeKeys[] = {
    {1, {K::kHome}},  {2, {K::kIns}},   {3, {K::kDel}},   {4, {K::kEnd}},   {5, {K::kPgUp}},
    {6, {K::kPgDn}},  {7, {K::kHome}},  {8, {K::kEnd}},   {11, {K::kF1}},   {12, {K::kF2}},
    {13, {K::kF3}},   {14, {K::kF4}},   {15, {K::kF5}},   {17, {K::kF6}},   {18, {K::kF7}},
    {19, {K::kF8}},   {20, {K::kF9}},   {21, {K::kF10}},  {23, {K::kF11}},  {24, {K::kF12}},
    {25, {K::kF3, kShiftMod}},  {26, {K::kF4, kShiftMod}},  {28, {K::kF5, kShiftMod}},
    {29, {K::kF6, kShiftMod}},  {31, {K::kF7, kShiftMod}},  {32, {K::kF8, kShiftMod}},
    {33, {K::kF9, kShiftMod}},  {34, {K::kF10, kShiftMod}},
};

// Keys named by the final letter of a CSI sequence: the cursor keys, F1 to F4 (xterm with
// modifiers), the centre of the number block, Shift-Tab; a to d are rxvt's Shift-cursor keys.
constexpr NamedPress<char> kCsiLetters[] = {
    {'A', {K::kUp}},    {'B', {K::kDown}},  {'C', {K::kRight}},     {'D', {K::kLeft}},
    {'H', {K::kHome}},  {'F', {K::kEnd}},   {'E', {K::kPadCentre}}, {'G', {K::kPadCentre}},
    {'P', {K::kF1}},    {'Q', {K::kF2}},    {'R', {K::kF3}},        {'S', {K::kF4}},
    {'Z', {K::kBackTab}},
    {'a', {K::kUp, kShiftMod}},    {'b', {K::kDown, kShiftMod}},
    {'c', {K::kRight, kShiftMod}}, {'d', {K::kLeft, kShiftMod}},
};

// Keys named by the final letter of an SS3 sequence: as above, and the number block in its
// application mode (j to y, M Enter, X =); a to d are rxvt's Ctrl-cursor keys.
constexpr NamedPress<char> kSs3Letters[] = {
    {'A', {K::kUp}},        {'B', {K::kDown}},      {'C', {K::kRight}},     {'D', {K::kLeft}},
    {'H', {K::kHome}},      {'F', {K::kEnd}},       {'E', {K::kPadCentre}}, {'P', {K::kF1}},
    {'Q', {K::kF2}},        {'R', {K::kF3}},        {'S', {K::kF4}},        {'M', {K::kPadEnter}},
    {'X', {K::kPadEquals}}, {'j', {K::kPadTimes}},  {'k', {K::kPadPlus}},   {'l', {K::kPadComma}},
    {'m', {K::kPadMinus}},  {'n', {K::kPadPoint}},  {'o', {K::kPadSlash}},  {'p', {K::kPad0}},
    {'q', {K::kPad1}},      {'r', {K::kPad2}},      {'s', {K::kPad3}},      {'t', {K::kPad4}},
    {'u', {K::kPad5}},      {'v', {K::kPad6}},      {'w', {K::kPad7}},      {'x', {K::kPad8}},
    {'y', {K::kPad9}},
    {'a', {K::kUp, kCtrlMod}},    {'b', {K::kDown, kCtrlMod}},
    {'c', {K::kRight, kCtrlMod}}, {'d', {K::kLeft, kCtrlMod}},
};

// clang-format on

template <typename Name, std::size_t N>
std::optional<TermKeyPress> Find(const NamedPress<Name> (&table)[N], Name name) {
  for (const NamedPress<Name>& entry : table) {
    if (entry.name == name) return entry.press;
  }
  return std::nullopt;
}

// The numeric parameters of a sequence ("1;5"); nothing when they hold anything else (private
// markers, sub-parameters), which no key sends.
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  numbers.push_back(0);
  for (const char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() > 9999) return std::nullopt;
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The modifier bits of an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...; Meta folds
// into Alt).
std::uint8_t ModifierBits(int parameter) {
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  return static_cast<std::uint8_t>((bits & 7) | ((bits & 8) != 0 ? kAltMod : 0));
}

std::optional<TermKeyPress> DecodeCsi(std::string_view text, char final) {
  const auto numbers = Parameters(text);
  if (!numbers) return std::nullopt;
  const std::size_t count = numbers->size();
  const int first = count >= 1 && (*numbers)[0] > 0 ? (*numbers)[0] : 1;
  std::uint8_t mods = count >= 2 ? ModifierBits((*numbers)[1]) : 0;
  std::optional<TermKeyPress> press;
  switch (final) {
    case '~':
    case '^':
    case '@':
    case '$':
      press = Find(kTildeKeys, first);
      if (final == '^') mods |= kCtrlMod;
      if (final == '@') mods |= kCtrlMod | kShiftMod;
      if (final == '$') mods |= kShiftMod;
      break;
    default:
      press = Find(kCsiLetters, final);
      // Older terminals put the modifier into the first parameter: CSI 5 D.
      if (count == 1 && first > 1) mods = ModifierBits(first);
      break;
  }
  if (press) press->mods |= mods;
  return press;
}

std::optional<TermKeyPress> DecodeSs3(std::string_view text, char final) {
  const auto numbers = Parameters(text);
  if (!numbers) return std::nullopt;
  auto press = Find(kSs3Letters, final);
  if (press && !numbers->empty()) press->mods |= ModifierBits(numbers->back());
  return press;
}

std::optional<TermKeyPress> DecodeLinuxFunction(char final) {
  if (final < 'A' || final > 'E') return std::nullopt;
  return TermKeyPress{static_cast<TermKey>(static_cast<int>(TermKey::kF1) + (final - 'A'))};
}

bool IsParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool IsFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

bool AllParameters(std::string_view text) {
  for (const char c : text) {
    if (!IsParameterByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// rxvt ends its Shift forms with "$", which is no final byte by the standard.
bool IsRxvtShiftEnd(unsigned char b, std::string_view text) {
  return b == '$' && !text.empty() && AllParameters(text);
}

constexpr std::size_t kLongestParameters = 32;

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead < 0xE0) return 2;
  if (lead >= 0xE0 && lead < 0xF0) return 3;
  if (lead >= 0xF0 && lead < 0xF5) return 4;
  return 0;
}

}  // namespace

KeyWord KeyWordOf(TermKeyPress press) {
  const ModifiedKeyWords& words = kTermKeyWords[static_cast<std::size_t>(press.key)];
  if ((press.mods & kAltMod) != 0) return words.alt;
  if ((press.mods & kCtrlMod) != 0) return words.ctrl;
  if ((press.mods & kShiftMod) != 0) return words.shift;
  return words.plain;
}

KeyWord KeyWordOfByte(unsigned char byte) {
  if (byte >= 0x80) return 0;
  const unsigned char ch = byte == '\n' ? '\r' : byte == 0x7F ? 0x08 : byte;
  return static_cast<KeyWord>(kUsScanCodes[byte] << 8 | ch);
}

KeyWord AltKeyWordOfByte(unsigned char byte) {
  if (byte >= 0x80) return 0;
  const KeyWord scan = kUsScanCodes[byte];
  switch (byte) {
    case 0x00:
      return 0;
    case '-':
      return kAltGreyMinus;
    case '+':
      return kAltGreyPlus;
    case '=':
      return kAltEquals;
    case '_':
      return kAltSz;
    case ' ':
      return kSpace;
    case '\r':
    case '\n':
      return kAltReturn;
    case '\t':
      return kAltTab;
    case 0x08:
    case 0x7F:
      return kAltBackspace;
    default:
      break;
  }
  // The digit row: scan codes 2 to 10 are the keys 1 to 9, 11 the key 0.
  if (scan >= 0x02 && scan <= 0x0B) return AltDigit((scan - 1) % 10);
  return static_cast<KeyWord>(scan << 8);
}

std::optional<TermKeyPress> DecodeKeySequence(std::string_view sequence) {
  if (sequence.size() < 3 || static_cast<unsigned char>(sequence[0]) != kEscByte) {
    return std::nullopt;
  }
  const auto final = static_cast<unsigned char>(sequence.back());
  const std::string_view text = sequence.substr(2, sequence.size() - 3);
  if (sequence[1] == '[') {
    if (sequence.size() == 4 && sequence[2] == '[') return DecodeLinuxFunction(sequence[3]);
    if (!AllParameters(text)) return std::nullopt;
    if (!IsFinalByte(final) && !IsRxvtShiftEnd(final, text)) return std::nullopt;
    return DecodeCsi(text, static_cast<char>(final));
  }
  if (sequence[1] == 'O') {
    if (!AllParameters(text) || !IsFinalByte(final)) return std::nullopt;
    return DecodeSs3(text, static_cast<char>(final));
  }
  return std::nullopt;
}

namespace {

void (*unknown_sequence_hook)(std::string_view) = nullptr;

}  // namespace

void SetUnknownSequenceHook(void (*hook)(std::string_view bytes)) { unknown_sequence_hook = hook; }

std::string KeyDecoder::SequenceBytes(char introducer, unsigned char final_byte) const {
  std::string bytes(alt_ ? "\x1B\x1B" : "\x1B");
  bytes += introducer;
  return bytes + collected_ + static_cast<char>(final_byte);
}

KeyDecoder::KeyDecoder(const std::vector<CodeBinding>& codes) {
  // The first binding of a code counts.
  for (const CodeBinding& binding : codes) codes_.emplace(binding.code, binding.press);
}

void KeyDecoder::Reset() {
  state_ = State::kGround;
  alt_ = false;
  collected_.clear();
  utf8_length_ = 0;
}

bool KeyDecoder::Emit(std::optional<TermKeyPress> press, bool alt, std::deque<KeyWord>& keys) {
  if (!press) return false;
  if (alt) press->mods |= kAltMod;
  const KeyWord key = KeyWordOf(*press);
  if (key != 0) keys.push_back(key);
  return key != 0;
}

void KeyDecoder::StartUtf8(unsigned char lead, bool alt) {
  Reset();
  state_ = State::kUtf8;
  alt_ = alt;
  collected_ += static_cast<char>(lead);
  utf8_length_ = Utf8Length(lead);
}

void KeyDecoder::Ground(unsigned char byte, std::deque<KeyWord>& keys) {
  if (byte == kEscByte) {
    state_ = State::kEsc;
  } else if (byte < 0x80) {
    keys.push_back(KeyWordOfByte(byte));
  } else if (Utf8Length(byte) != 0) {
    StartUtf8(byte, false);
  }
  // Any other byte cannot start a character: it is dropped.
}

void KeyDecoder::FeedBytes(std::string_view bytes, std::deque<KeyWord>& keys) {
  for (const char c : bytes) FeedByte(static_cast<unsigned char>(c), keys);
}

void KeyDecoder::FeedByte(unsigned char byte, std::deque<KeyWord>& keys) {
  switch (state_) {
    case State::kGround:
      Ground(byte, keys);
      return;

    case State::kEsc:
      if (byte == kEscByte) {
        state_ = State::kEscEsc;
      } else if (byte == '[') {
        state_ = State::kCsi;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else if (byte >= 0x80) {
        Reset();
        if (Utf8Length(byte) != 0) StartUtf8(byte, true);
      } else {
        Reset();
        if (const KeyWord key = AltKeyWordOfByte(byte); key != 0) keys.push_back(key);
      }
      return;

    case State::kEscEsc:
      if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::kCsi : State::kSs3;
        alt_ = true;
        return;
      }
      // The first ESC was Esc on its own; the second one prefixes what follows.
      keys.push_back(KeyWordOfByte(kEscByte));
      state_ = State::kEsc;
      FeedByte(byte, keys);
      return;

    case State::kCsi:
    case State::kSs3: {
      const bool csi = state_ == State::kCsi;
      if (csi && byte == '[' && collected_.empty()) {
        state_ = State::kLinuxFunction;
      } else if (IsParameterByte(byte)) {
        if (collected_.size() < kLongestParameters) {
          collected_ += static_cast<char>(byte);
        } else {
          collected_ = "?";  // too long for any key: swallowed at its end
        }
      } else if (IsFinalByte(byte) || (csi && IsRxvtShiftEnd(byte, collected_))) {
        const auto press = csi ? DecodeCsi(collected_, static_cast<char>(byte))
                               : DecodeSs3(collected_, static_cast<char>(byte));
        const bool alt = alt_;
        const std::string bytes = SequenceBytes(csi ? '[' : 'O', byte);
        Reset();
        if (!Emit(press, alt, keys) && unknown_sequence_hook != nullptr)
          unknown_sequence_hook(bytes);
      } else if (csi && byte >= 0x20 && byte <= 0x2F) {
        collected_ = "?";  // intermediate bytes: no key sends them
      } else {
        // Not a sequence after all: ESC [ or ESC O typed alone were Alt-[ and Alt-O.
        if (collected_.empty()) {
          if (alt_) keys.push_back(KeyWordOfByte(kEscByte));
          keys.push_back(AltKeyWordOfByte(csi ? '[' : 'O'));
        }
        Reset();
        FeedByte(byte, keys);
      }
      return;
    }

    case State::kLinuxFunction: {
      const bool alt = alt_;
      const std::string bytes = SequenceBytes('[', '[') + static_cast<char>(byte);
      Reset();
      if (IsFinalByte(byte)) {
        if (!Emit(DecodeLinuxFunction(static_cast<char>(byte)), alt, keys) &&
            unknown_sequence_hook != nullptr) {
          unknown_sequence_hook(bytes);
        }
      } else {
        FeedByte(byte, keys);
      }
      return;
    }

    case State::kUtf8:
      if ((byte & 0xC0) != 0x80) {
        Reset();
        FeedByte(byte, keys);
        return;
      }
      collected_ += static_cast<char>(byte);
      if (collected_.size() == utf8_length_) {
        std::size_t pos = 0;
        const auto c = DecodeUtf8(collected_, pos);
        const bool alt = alt_;
        Reset();
        // Alt with a character that has no key of its own on a US keyboard gives nothing, and
        // so does the glyph of a control byte: a typed "←" must not act as Esc.
        if (c && !alt) {
          if (const auto b = Cp437FromUnicode(*c); b && *b >= 0x20) keys.push_back(*b);
        }
      }
      return;
  }
}

void KeyDecoder::FeedCode(int code, std::deque<KeyWord>& keys) {
  const auto found = codes_.find(code);
  if (found == codes_.end()) return;
  TermKeyPress press = found->second;
  switch (state_) {
    case State::kGround:
      break;
    case State::kEsc:
      press.mods |= kAltMod;
      break;
    case State::kEscEsc:
      keys.push_back(KeyWordOfByte(kEscByte));
      press.mods |= kAltMod;
      break;
    default:
      break;  // a cut sequence before it is dropped
  }
  Reset();
  Emit(press, false, keys);
}

void KeyDecoder::Flush(std::deque<KeyWord>& keys) {
  switch (state_) {
    case State::kEsc:
      keys.push_back(KeyWordOfByte(kEscByte));
      break;
    case State::kEscEsc:
      keys.push_back(KeyWordOfByte(kEscByte));
      keys.push_back(KeyWordOfByte(kEscByte));
      break;
    case State::kCsi:
    case State::kSs3:
      if (collected_.empty()) {
        if (alt_) keys.push_back(KeyWordOfByte(kEscByte));
        keys.push_back(AltKeyWordOfByte(state_ == State::kCsi ? '[' : 'O'));
      }
      break;
    default:
      break;
  }
  Reset();
}

}  // namespace nimbo::platform
