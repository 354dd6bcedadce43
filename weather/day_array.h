// The days of one forecast: situation, wind, temperature (at sea the wind direction) and season
// of every day of the period, with the day 0 before it that seeds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory_register.h"

namespace nimbo::weather {

// The season or climate of a day; 7 and above have no weather rules.
inline constexpr std::uint8_t kSommer = 1;
inline constexpr std::uint8_t kHerbst = 2;
inline constexpr std::uint8_t kWinter = 3;
inline constexpr std::uint8_t kFruehling = 4;
inline constexpr std::uint8_t kWueste = 5;
inline constexpr std::uint8_t kSee = 6;

class TZeitAry : public base::TRegObjekt {
 public:
  // The arrays for tage days; nothing when not all of them can be had ("Kein Speicher für 999
  // Tage!") or when the register refuses.
  static TZeitAry* Init(std::uint16_t tage);
  TZeitAry() : TRegObjekt("TZeitAry") {}
  ~TZeitAry() override;

  // The number of days N; the arrays hold days 0 .. N.
  std::uint16_t Count() const { return count_; }

  // The arrays anew for tage days, every element 0. False when memory gave fewer days: the
  // count then says how many (at least 0, day 0 alone).
  [[nodiscard]] bool SetDays(std::uint16_t tage);

  // The normalising stores: the situation wrapped into 1..20, wind and temperature limited to
  // 0..8 (at sea to 1..20 and 1..6). A day past the count is left alone.
  void SetLage(int day, int value);
  void SetWind(int day, int value);
  void SetTemp(int day, int value);

  // The raw elements, which may hold a value between two steps of the forecast.
  std::int8_t& Lage(int day) { return lage_[Index(day)]; }
  std::int8_t& Wind(int day) { return wind_[Index(day)]; }
  std::int8_t& Temperatur(int day) { return temperatur_[Index(day)]; }
  std::uint8_t& Jahreszeit(int day) { return jahreszeit_[Index(day)]; }
  std::int8_t Lage(int day) const { return lage_[Index(day)]; }
  std::int8_t Wind(int day) const { return wind_[Index(day)]; }
  std::int8_t Temperatur(int day) const { return temperatur_[Index(day)]; }
  std::uint8_t Jahreszeit(int day) const { return jahreszeit_[Index(day)]; }

  // Appends the count and the arrays (season, situation, wind, temperature) as the weather file
  // holds them.
  void WriteTo(std::string& bytes) const;
  // Takes such a block (a longer one is fine): all its days, or nothing changes when it is
  // short or memory lacks.
  [[nodiscard]] bool ReadFrom(std::string_view block);

 private:
  static std::size_t Index(int day) { return static_cast<std::size_t>(day); }
  bool Holds(int day) const { return day >= 0 && day <= count_; }
  void Release();

  std::uint16_t count_ = 0;
  std::size_t charged_ = 0;  // bytes of the heap budget that the arrays hold
  // Day 0 is always there, even when memory gave not even that.
  std::vector<std::int8_t> lage_ = {0};
  std::vector<std::int8_t> wind_ = {0};
  std::vector<std::int8_t> temperatur_ = {0};
  std::vector<std::uint8_t> jahreszeit_ = {0};
};

// The bytes of the block of n days.
constexpr std::size_t DayBlockSize(std::size_t n) { return 2 + 4 * (n + 1); }

}  // namespace nimbo::weather
