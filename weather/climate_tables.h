// The climate tables: by season (1..5) and weather situation (1..20), a day's drift of the
// situation, its base wind and its base temperature.
#pragma once

namespace nimbo::weather {

// A situation wrapped into 1..20: 0 is 20, 21 is 1, −3 is 17.
int WrapLage(int value);

// Each look-up takes the situation wrapped into 1..20 and gives 0 for a season outside 1..5
// (the sea and the codes without weather rules have no rows).
int LageDrift(int season, int lage);
int WindBasis(int season, int lage);
int TempBasis(int season, int lage);

}  // namespace nimbo::weather
