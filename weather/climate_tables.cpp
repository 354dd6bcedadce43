#include "weather/climate_tables.h"

#include <array>
#include <cstdint>

#include "base/numbers.h"

namespace nimbo::weather {
namespace {

using Table = std::array<std::array<std::int8_t, 20>, 5>;

// Drift of the weather situation, by season (1..5) and situation (1..20): added to a day's
// situation, it gives the next day's base.
constexpr Table kLageTabelle{{
    {-2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -1, -1, -1, -1, -1, -4, -3, 1, 5, 5},     // 1 Sommer
    {0, 0, 0, 0, 0, 0, -3, -3, -1, -1, -1, -1, -2, -2, -2, -2, -2, -4, -4, 2},         // 2 Herbst
    {-1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, -2, -3, -3, -4, -4, -2, -2, -2, -2},  // 3 Winter
    {0, 0, 0, 0, 0, 0, -3, -3, -1, -1, -1, -1, -2, -2, -2, -2, -2, -4, -4, 2},       // 4 Frühling
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -2, -2, 1, 3},  // 5 Wüste
}};

// Base wind force of a day, before its die is added.
constexpr Table kWindTabelle{{
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -2, 1, 0, 2, 4, 4},   // 1 Sommer
    {0, 0, 0, 0, 0, 0, 1, 1, -1, -1, -1, -1, -3, -3, -3, -1, -1, 2, 2, 4},         // 2 Herbst
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2},                  // 3 Winter
    {0, 0, 0, 0, 0, 0, 1, 1, -1, -1, -1, -1, -3, -3, -3, -1, -1, 2, 2, 4},         // 4 Frühling
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 1, 2, 1},  // 5 Wüste
}};

// Base temperature step of a day, before its die is added.
constexpr Table kTempTabelle{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0, 1, -1, -2, -2},           // 1 Sommer
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -2, -2, -3},      // 2 Herbst
    {-2, -2, -2, -2, -2, -2, -1, -1, -1, -1, -1, -1, 1, 1, 2, 2, 0, 0, 0, 0},  // 3 Winter
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -2, -2, -3},      // 4 Frühling
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -2, -3},          // 5 Wüste
}};

// Any situation counts as its value wrapped into 1..20, and a season without rows gives 0, so
// that no stored byte reads outside a table.
int LookUp(const Table& table, int season, int lage) {
  if (season < 1 || season > 5) return 0;
  return table[static_cast<std::size_t>(season - 1)][static_cast<std::size_t>(WrapLage(lage) - 1)];
}

}  // namespace

int WrapLage(int value) { return base::WrapL(value, 1, 20); }

int LageDrift(int season, int lage) { return LookUp(kLageTabelle, season, lage); }
int WindBasis(int season, int lage) { return LookUp(kWindTabelle, season, lage); }
int TempBasis(int season, int lage) { return LookUp(kTempTabelle, season, lage); }

}  // namespace nimbo::weather
