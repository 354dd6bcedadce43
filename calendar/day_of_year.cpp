/*
 * Converts between day numbers, month-code texts, Novadi texts and seasons. Numbers pass through
 * NormTag before they are written, and the texts are then looked up in two tables that the
 * compiler fills, one for each form. Reading goes the other way by arithmetic on the characters,
 * with 0 as the answer for a text that is no date.
 */
#include "calendar/day_of_year.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "base/strings.h"
#include "platform/cp437.h"

namespace nimbo::calendar {
namespace {

// Three letters for each month without separators, so month m starts at index (m - 1) * 3.
constexpr std::string_view kMonthCodes = "PRARONEFFTRABORHESFIRTSAPHEPERINGRAHNAM";

// Character i (1-based) of a text, or 0 beyond its end.
char At(std::string_view text, std::size_t i) {
  return i >= 1 && i <= text.size() ? text[i - 1] : 0;
}

bool DigitAt(std::string_view text, std::size_t i) { return base::IsDigit(At(text, i)); }

// A text of a few characters, made by the compiler.
class ShortText {
 public:
  // The length is not checked here. The tables are constexpr, so a text longer than kDayTextChunk
  // would fail to compile.
  constexpr void Put(char c) { chars_[size_++] = c; }
  constexpr void Put(std::string_view text) {
    for (const char c : text) Put(c);
  }
  constexpr void PutInt(int n) {
    if (n < 0) Put('-');
    std::array<char, 10> digits{};
    std::size_t count = 0;
    // Negating as unsigned also holds for the lowest int, and the test for count == 0 makes zero
    // come out as one digit.
    for (unsigned rest = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
         count == 0 || rest > 0; rest /= 10) {
      digits[count++] = static_cast<char>('0' + rest % 10);
    }
    while (count > 0) Put(digits[--count]);
  }
  constexpr std::string_view View() const { return {chars_.data(), size_}; }

 private:
  std::array<char, kDayTextChunk> chars_{};
  std::uint8_t size_ = 0;
};

// d is a normed day.
constexpr ShortText MakeDatumText(std::int32_t d) {
  ShortText out;
  // Rounded up, so that day 30 stays in month 1 and day 31 opens month 2. Day 365 gives month 13
  // and day 5, " 5NAM".
  const int m = (d + 29) / 30;
  const int t = d - (m - 1) * 30;
  // The day has one or two digits, so the text of day and code is 4 or 5 long.
  if (t >= 0 && t < 10) out.Put(' ');
  out.PutInt(t);
  if (m >= 1 && m <= 13) {
    out.Put(kMonthCodes.substr(static_cast<std::size_t>(m - 1) * 3, 3));
  } else {
    out.Put("   ");
  }
  return out;
}

// Counts from day 143 as 1, in five parts of 73 days: eight weeks of nine days and a closing day.
// Day 300 becomes 158, which is day 12 of part 3, hence week 18 and "3T18G". Day 142 becomes 365,
// the last closing day, "5RHEL".
constexpr ShortText MakeNovadiText(std::int32_t d) {
  ShortText out;
  if (d < kNovadiNewYear) d += kDaysPerYear;
  d -= kNovadiNewYear - 1;
  const int r = (d - 1) / 73 + 1;
  const int e = (d - 1) % 73 + 1;
  if (e == 73) {
    out.PutInt(r);
    out.Put("RHEL");
    return out;
  }
  const int w = (r - 1) * 8 + (e - 1) / 9 + 1;
  out.PutInt((e - 1) % 9 + 1);
  out.Put('T');
  if (w < 10) out.Put('0');
  out.PutInt(w);
  out.Put('G');
  return out;
}

// The texts of every day that NormTag gives (−363..365), made by the compiler: a calendar asks
// for them tens of thousands of times.
class DayTexts {
 public:
  // The remainder in NormTag keeps the sign of a negative number, so its results go down to -363;
  // the table needs a place for these too.
  static constexpr int kLowest = 2 - kDaysPerYear;

  constexpr explicit DayTexts(ShortText (*make)(std::int32_t)) {
    for (int d = kLowest; d <= kDaysPerYear; ++d) texts_[Index(d)] = make(d);
  }
  constexpr std::string_view Of(std::int32_t normed) const { return texts_[Index(normed)].View(); }

 private:
  static constexpr std::size_t Index(std::int32_t d) {
    return static_cast<std::size_t>(d - kLowest);
  }
  std::array<ShortText, 2 * kDaysPerYear - 1> texts_{};
};

constexpr DayTexts kDatumTexts(MakeDatumText);
constexpr DayTexts kNovadiTexts(MakeNovadiText);

}  // namespace

std::uint8_t JahreszeitVonTag(std::uint16_t d, int shift) {
  int b = NormTag(static_cast<std::uint16_t>(d + shift));
  // The last five days of the shifted year would come out as season 5; they count as summer.
  if (b > 360) b = 1;
  return static_cast<std::uint8_t>((b - 1) / 90 + 1);
}

std::int16_t JahreszeitBeginn(std::int32_t s, int shift) {
  s = base::WrapL(s, 1, 4);
  // The added year keeps the sum positive for shifts up to a year. With shift 10, autumn starts at
  // 91 + 365 - 10 = 446, folded to 81.
  return NormTag((s - 1) * 90 + 1 + kDaysPerYear - shift);
}

std::string MonatsKuerzel(int m) {
  if (m < 1 || m > 13) return "   ";
  return std::string(kMonthCodes.substr(static_cast<std::size_t>(m - 1) * 3, 3));
}

int MonatAusKuerzel(std::string_view text) {
  if (text.empty()) return 0;
  const std::size_t found = kMonthCodes.find(base::UpStr(text));
  if (found == std::string_view::npos) return 0;
  // The 1-based place of a code's third letter, a multiple of 3 only where a code really starts.
  // "RON" gives 6 and month 2; "RAR", found across two codes, gives 4 and is refused.
  const std::size_t p = found + 1 + 2;
  return p % 3 == 0 ? static_cast<int>(p / 3) : 0;
}

std::string DatumText(std::int32_t d) { return std::string(DatumTextView(d)); }

std::string_view DatumTextView(std::int32_t d) { return kDatumTexts.Of(NormTag(d)); }

int DatumAusText(std::string_view text) {
  if (!DigitAt(text, 1) && !DigitAt(text, 2)) return 0;
  // Padding puts the month code at the third character even for a one-digit day: "5NAM" becomes
  // "05NAM", 5 + 360 = 365.
  const std::string padded = base::PadLeft(base::Trim(text), 5, '0');
  const int month = MonatAusKuerzel(std::string_view(padded).substr(2, 3));
  if (month == 0) return 0;
  return base::StrByte(std::string_view(padded).substr(0, 2)) + (month - 1) * 30;
}

std::string NovadiText(std::int32_t d) { return std::string(NovadiTextView(d)); }

std::string_view NovadiTextView(std::int32_t d) { return kNovadiTexts.Of(NormTag(d)); }

int NovadiAusText(std::string_view text) {
  const std::string t = base::Trim(base::UpStr(text));
  int n = 0;
  if (At(t, 2) == 'R' && DigitAt(t, 1)) {
    n = (At(t, 1) - '0') * 73;
  } else if (DigitAt(t, 1) && DigitAt(t, 3) && At(t, 2) == 'T') {
    const int w = DigitAt(t, 4) ? (At(t, 3) - '0') * 10 + (At(t, 4) - '0') : At(t, 3) - '0';
    // Weeks run through the whole year, so the closing day after every eighth week is added:
    // "3T18G" is 17 * 9 + 2 + 3 = 158, and 142 further is day 300.
    n = (w - 1) * 9 + (w - 1) / 8 + (At(t, 1) - '0');
  } else {
    return 0;
  }
  return NormTag(n + kNovadiNewYear - 1);
}

int DayOfEitherForm(std::string_view text) {
  if (const int day = DatumAusText(text)) return NormTag(day);
  return NovadiAusText(text);
}

int MonthStepped(int d, int delta) {
  constexpr int kMonths = 13;  // the Nameless Days as the thirteenth
  const int day = NormTag(d);
  // Adding kMonths keeps the sum from going negative when stepping back. One month before 30 PRA
  // is month 12 here, the Nameless Days, where the day is cut to 5: 365.
  const int month = ((day - 1) / 30 + delta % kMonths + kMonths) % kMonths;  // 0 is PRA
  const int last = month == kMonths - 1 ? kDaysPerYear - 12 * 30 : 30;
  return month * 30 + std::min((day - 1) % 30 + 1, last);
}

std::string JahreszeitName(int j) {
  switch (j) {
    case 0:
      return "";
    case 1:
      return "Sommer";
    case 2:
      return "Herbst";
    case 3:
      return "Winter";
    case 4:
      return "Frühling"_cp;
    case 5:
      return "Wüstenwetter"_cp;
    case 6:
      return "Seewetter";
    default:
      return "Niederhöllen-Pandämonium"_cp;
  }
}

}  // namespace nimbo::calendar
