// NIMBO.INI as the program writes it with every default on 22.12.2026, in UTF-8.
#pragma once

namespace nimbo::testing {

// One string holds the whole expected text, its pieces joined by the compiler, so each line needs
// its own \r\n and a lost one would merge two entries. The \r\n before each section name makes the
// blank line that a save puts there. Order counts too, since a save writes entries as they were
// registered, not as a file listed them. Umlauts take two bytes here but one in code page 437:
// "JZÜ" is four bytes against three, so convert before comparing with a file in that encoding.
inline constexpr const char* kDefaultIni =
    "****************************************************************************\r\n"
    "*** Initialisierungsdatei für NIMBO 1.35 - (c) 2026 die nimbo-Entwickler ***\r\n"
    "****************************************************************************\r\n"
    "\r\n[Letzte Eingaben]\r\n"
    "Zeitraum Dauer=90\r\nJahreszeit=1\r\nStartdatum=1\r\nEndDatum=30\r\n"
    "\r\n[Eingabe-Formate]\r\n"
    "Zeitraum mit Datum=aus\r\nZeitraum mit Datum strenge Prüfung=EIN\r\n"
    "Seewetter mit Datum=EIN\r\nNovadi-Datumsformat=aus\r\n"
    "\r\n[Wetter für Tag 0]\r\n"
    "Temperatur=4\r\nWind mit Wx=5\r\nWind Zuschlag=-1\r\n"
    "\r\n[Wetterkontrolle]\r\n"
    "NAMenlose Tage=EIN\r\n1PRA=EIN\r\nFolgekorrektur im Wetter-Editor=EIN\r\n"
    "\r\n[JZÜ]\r\n"
    "Einflußbereich=40\r\nStärkefaktor=3\r\nZuschlag bei wärmerer Jahreszeit=3\r\n"
    "Abzug bei kälterer Jahreszeit=3\r\nAbstand 1PRA zum Sommerbeginn=0\r\n"
    "\r\n[System]\r\n"
    "Uhr-Anzeige=EIN\r\nFuzzy-Uhr=EIN\r\nDatums-Umrechnung=Auf Sonnenwende justiert\r\n"
    "Jahresrechnung nach=Hal (nH)\r\nRechnen bei Bedarf sofort starten=EIN\r\n"
    "\r\n[Drucker]\r\n"
    "Form Feed per Hand=aus\r\nSeitenlänge=64\r\nDrucker-Zeichensatz=Roman-8 (HP Laserjet)\r\n"
    "Abstand der Trennlinien=4\r\nGroßer Zeilenabstand=EIN\r\nEinrückung von links=7\r\n"
    "\r\n[Kalender]\r\n"
    "Beginn=1.1.1996\r\nEnde=22.12.2026\r\nZweispaltig=EIN\r\n"
    "Speichersparend (aber langsam)=aus\r\n";

}  // namespace nimbo::testing
