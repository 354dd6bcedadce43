/*
 * Describes the settings file as a sequence of entries, each tying a key to a field of the
 * settings object or, for the two period dates, to a getter and a setter. The reader owns the
 * entries, while the fields they point to belong to the one object behind TheSettings(), which
 * lasts for the whole run. The order of the Put calls is the order of the written file. The batch
 * path at the end shows what registration needs: date objects and choice lists first, then the
 * entries, then the load.
 */
#include "config/settings_registration.h"

#include <utility>

#include "base/strings.h"
#include "calendar/date_object.h"
#include "calendar/ui/choice_lists.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "weather/forecast_state.h"

namespace nimbo::config {
namespace {

// Enough for a date with a four-digit year: 31.12.2026 has exactly ten characters.
constexpr std::size_t kDateTextCapacity = 10;

// Only the entry type is named by the caller; the arguments go on to its constructor, and the
// reader takes ownership.
template <class Entry, class... Args>
void Put(TIniReader& ini, Args&&... args) {
  ini.Add(std::make_unique<Entry>(std::forward<Args>(args)...));
}

// The keys below a head hold no link to it; only the order of the calls keeps them together.
void Section(TIniReader& ini, std::string_view head) { Put<TIniText>(ini, head); }

// The day number of a period date, read from and stored into the date object of the moment.
void PutDayNumber(TIniReader& ini, std::string_view key, calendar::TDatum* (*date)(),
                  std::uint16_t default_day) {
  // The lambdas keep the function, not the date object, and ask for the object at each call, so
  // the entry stays valid when the dates are made anew.
  Put<TIniInteger>(
      ini, key,
      [date] {
        const calendar::TDatum* d = date();
        // Without a date object the day reads as 0. A day above 32767 turns negative here and is
        // turned back by the setter: 40000 becomes -25536 and then 40000 again.
        return static_cast<std::int16_t>(d != nullptr ? d->HoleTag() : 0);
      },
      [date](std::int16_t n) {
        // With no date object the number is dropped, so the dates must exist before a load.
        if (calendar::TDatum* d = date()) d->SetTagDirect(static_cast<std::uint16_t>(n));
      },
      static_cast<std::int16_t>(default_day));
}

void PutBanner(TIniReader& ini) {
  // One star for each byte of the title, which matches its width because the text is in code page
  // 437, with one byte per character.
  const std::string stars(IniBannerTitle().size(), '*');
  Put<TIniText>(ini, stars);
  Put<TIniText>(ini, IniBannerTitle());
  Put<TIniText>(ini, stars);
}

void PutPeriod(TIniReader& ini, Settings& s, const Settings& d) {
  Section(ini, "[Letzte Eingaben]");
  Put<TIniWord>(ini, "Zeitraum Dauer", &s.zeitraum_dauer, d.zeitraum_dauer);
  Put<TIniByte>(ini, "Jahreszeit", &s.jahreszeit, d.jahreszeit);
  // The defaults of the two dates come from constants, as their values live in the date objects
  // and not in Settings.
  PutDayNumber(ini, "Startdatum", calendar::StartDatum, weather::kStartdatumDefault);
  PutDayNumber(ini, "EndDatum", calendar::EndDatum, weather::kEndDatumDefault);
  Section(ini, "[Eingabe-Formate]");
  Put<TIniBoolean>(ini, "Zeitraum mit Datum", &s.zeitraum_mit_datum, d.zeitraum_mit_datum);
  Put<TIniBoolean>(ini, "Zeitraum mit Datum strenge Prüfung"_cp, &s.strenge_pruefung,
                   d.strenge_pruefung);
  Put<TIniBoolean>(ini, "Seewetter mit Datum", &s.seewetter_mit_datum, d.seewetter_mit_datum);
  Put<TIniBoolean>(ini, "Novadi-Datumsformat", &s.novadi_datumsformat, d.novadi_datumsformat);
}

void PutWeather(TIniReader& ini, Settings& s, const Settings& d) {
  Section(ini, "[Wetter für Tag 0]"_cp);
  Put<TIniByte>(ini, "Temperatur", &s.tag0_temperatur, d.tag0_temperatur);
  Put<TIniByte>(ini, "Wind mit Wx", &s.tag0_wind_wx, d.tag0_wind_wx);
  // A signed entry, as this addend may be negative; the dialog allows -8 to 8.
  Put<TIniInteger>(ini, "Wind Zuschlag", &s.tag0_wind_zuschlag, d.tag0_wind_zuschlag);
  Section(ini, "[Wetterkontrolle]");
  Put<TIniBoolean>(ini, "NAMenlose Tage", &s.kontrolle_namenlose, d.kontrolle_namenlose);
  Put<TIniBoolean>(ini, "1PRA", &s.kontrolle_1pra, d.kontrolle_1pra);
  Put<TIniBoolean>(ini, "Folgekorrektur im Wetter-Editor", &s.folgekorrektur, d.folgekorrektur);
  Section(ini, "[JZÜ]"_cp);
  Put<TIniByte>(ini, "Einflußbereich"_cp, &s.jzue_einflussbereich, d.jzue_einflussbereich);
  Put<TIniByte>(ini, "Stärkefaktor"_cp, &s.jzue_staerkefaktor, d.jzue_staerkefaktor);
  Put<TIniByte>(ini, "Zuschlag bei wärmerer Jahreszeit"_cp, &s.jzue_zuschlag_waermer,
                d.jzue_zuschlag_waermer);
  Put<TIniByte>(ini, "Abzug bei kälterer Jahreszeit"_cp, &s.jzue_abzug_kaelter,
                d.jzue_abzug_kaelter);
  Put<TIniByte>(ini, "Abstand 1PRA zum Sommerbeginn", &s.abstand_sommerbeginn,
                d.abstand_sommerbeginn);
}

void PutSystem(TIniReader& ini, Settings& s, const Settings& d) {
  Section(ini, "[System]");
  Put<TIniBoolean>(ini, "Uhr-Anzeige", &s.uhr_anzeige, d.uhr_anzeige);
  Put<TIniBoolean>(ini, "Fuzzy-Uhr", &s.fuzzy_uhr, d.fuzzy_uhr);
  // The list pointer is taken once, at registration, so the list must already be built and must
  // outlive the entry.
  Put<TIniChoice>(ini, "Datums-Umrechnung", &s.umrechnung, calendar::UmrechnungListe(),
                  d.umrechnung);
  Put<TIniChoice>(ini, "Jahresrechnung nach", &s.jahresrechnung, calendar::JahresrechnungListe(),
                  d.jahresrechnung);
  Put<TIniBoolean>(ini, "Rechnen bei Bedarf sofort starten", &s.rechnen_sofort, d.rechnen_sofort);
  Section(ini, "[Drucker]");
  Put<TIniBoolean>(ini, "Form Feed per Hand", &s.form_feed_per_hand, d.form_feed_per_hand);
  Put<TIniByte>(ini, "Seitenlänge"_cp, &s.seitenlaenge, d.seitenlaenge);
  Put<TIniChoice>(ini, "Drucker-Zeichensatz", &s.zeichensatz, calendar::ZeichensatzListe(),
                  d.zeichensatz);
  Put<TIniByte>(ini, "Abstand der Trennlinien", &s.abstand_trennlinien, d.abstand_trennlinien);
  Put<TIniBoolean>(ini, "Großer Zeilenabstand"_cp, &s.grosser_zeilenabstand,
                   d.grosser_zeilenabstand);
  Put<TIniByte>(ini, "Einrückung von links"_cp, &s.einrueckung, d.einrueckung);
}

void PutCalendar(TIniReader& ini, Settings& s, const Settings& d) {
  Section(ini, "[Kalender]");
  Put<TIniString>(ini, "Beginn", &s.beginn, kDateTextCapacity, d.beginn);
  Put<TIniString>(ini, "Ende", &s.ende, kDateTextCapacity, d.ende);
  Put<TIniBoolean>(ini, "Zweispaltig", &s.zweispaltig, d.zweispaltig);
  Put<TIniBoolean>(ini, "Speichersparend (aber langsam)", &s.speichersparend, d.speichersparend);
}

}  // namespace

const std::string& IniBannerTitle() {
  return "*** Initialisierungsdatei für NIMBO 1.35 - (c) 2026 die nimbo-Entwickler ***"_cp;
}

void RegisterSettings(TIniReader& ini) {
  Settings& s = TheSettings();
  // Needed only during registration: the entries put the defaults into their variables and keep no
  // pointer to this copy.
  const Settings d = DefaultSettings();
  PutBanner(ini);
  PutPeriod(ini, s, d);
  PutWeather(ini, s, d);
  PutSystem(ini, s, d);
  PutCalendar(ini, s, d);
}

// Each step that can fail ends the function at once with false. A missing file is no failure: the
// variables then keep the defaults that registration gave them.
bool ReadSettingsReadOnly() {
  // The period's dates take "Startdatum" and "EndDatum".
  if (calendar::StartDatum() == nullptr && !calendar::RecreateDates(false)) return false;
  if (!calendar::BaueAuswahllisten()) return false;
  TIniReader* ini = TIniReader::Init(kIniName);
  if (ini == nullptr) return false;
  RegisterSettings(*ini);
  ini->LoadReadOnly();
  // The reader is no longer needed; as it cannot write, ending it leaves the file alone.
  ini->Done();
  // Done again after the load, because only now is it known which date format the settings ask
  // for.
  return calendar::RecreateDates(TheSettings().novadi_datumsformat);
}

}  // namespace nimbo::config
