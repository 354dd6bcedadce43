// The program's lasting settings: one variable per key of NIMBO.INI, with its default.
#pragma once

#include <cstdint>
#include <string>

namespace nimbo::config {

// The defaults of the three choices, each a number of its list: printer character set 1..3,
// date conversion 1..4, year reckoning 1..4.
inline constexpr int kDefaultZeichensatz = 2;
inline constexpr int kDefaultUmrechnung = 2;
inline constexpr int kDefaultJahresrechnung = 1;

struct Settings {
  // [Letzte Eingaben]
  std::uint16_t zeitraum_dauer = 90;
  std::uint8_t jahreszeit = 1;
  // [Eingabe-Formate]
  bool zeitraum_mit_datum = false;
  bool strenge_pruefung = true;
  bool seewetter_mit_datum = true;
  bool novadi_datumsformat = false;
  // [Wetter für Tag 0]
  std::uint8_t tag0_temperatur = 4;
  std::uint8_t tag0_wind_wx = 5;
  std::int16_t tag0_wind_zuschlag = -1;
  // [Wetterkontrolle]
  bool kontrolle_namenlose = true;
  bool kontrolle_1pra = true;
  bool folgekorrektur = true;
  // [JZÜ]
  std::uint8_t jzue_einflussbereich = 40;
  std::uint8_t jzue_staerkefaktor = 3;
  std::uint8_t jzue_zuschlag_waermer = 3;
  std::uint8_t jzue_abzug_kaelter = 3;
  std::uint8_t abstand_sommerbeginn = 0;
  // [System]
  bool uhr_anzeige = true;
  bool fuzzy_uhr = true;
  std::uint8_t umrechnung = kDefaultUmrechnung;
  std::uint8_t jahresrechnung = kDefaultJahresrechnung;
  bool rechnen_sofort = true;
  // [Drucker]
  bool form_feed_per_hand = false;
  std::uint8_t seitenlaenge = 64;
  std::uint8_t zeichensatz = kDefaultZeichensatz;
  std::uint8_t abstand_trennlinien = 4;
  bool grosser_zeilenabstand = true;
  std::uint8_t einrueckung = 7;
  // [Kalender]
  std::string beginn = "1.1.1996";
  std::string ende;  // today, set by ResetSettings
  bool zweispaltig = true;
  bool speichersparend = false;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Today as day.month.year, four-digit year, no leading zeros: the default of "Ende".
std::string TodayDateText();

// Every setting at its default.
Settings DefaultSettings();

// The program's settings.
Settings& TheSettings();

// Every setting back to its default; "Ende" is today's date as day.month.year.
void ResetSettings();

}  // namespace nimbo::config
