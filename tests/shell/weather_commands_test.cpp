#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "tests/shell/run_nimbo.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t Fields(const std::string& line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), ';')) + 1;
}

TEST(WetterCommand, TheListOfASeasonPeriod) {
  testing::TempDir dir;
  const auto run = Nimbo({"wetter", "--tage", "12", "--jahreszeit", "Frühling", "--seed", "3"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "12 Tage im Frühling");
  EXPECT_EQ(lines[1], "Nr Lage                         Wind               Temperatur");
  EXPECT_EQ(lines[2].substr(0, 4), "  1 ");
  EXPECT_EQ(lines[13].substr(0, 4), " 12 ");
  for (const std::string& line : lines) EXPECT_NE(line.back(), ' ') << line;
  // The same seed, from the option or the environment, gives the same weather.
  EXPECT_EQ(Nimbo({"wetter", "--tage", "12", "--jahreszeit", "4", "--seed", "3"}).out, run.out);
  EXPECT_EQ(Nimbo({"wetter", "--tage", "12", "--jahreszeit", "fruehling"}, {"NIMBO_SEED=3"}).out,
            run.out);
  EXPECT_NE(Nimbo({"wetter", "--tage", "12", "--jahreszeit", "4", "--seed", "4"}).out, run.out);
  const auto raw = Nimbo({"wetter", "--tage", "1", "--jahreszeit", "4", "--seed", "3", "--cp437"});
  EXPECT_EQ(Lines(raw.out)[0], "1 Tag im Fr\x81hling");
}

TEST(WetterCommand, CsvRowsForEveryDayFromDayZero) {
  testing::TempDir dir;
  const auto run =
      Nimbo({"wetter", "--tage", "999", "--jahreszeit", "1", "--seed", "7", "--format", "csv"});
  EXPECT_EQ(run.exit_code, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(lines[0], "Tag;Datum;Jahreszeit;Lage;Wind;Temperatur;Lagetext;Windtext;Temperaturtext");
  EXPECT_EQ(lines[1].substr(0, 5), "0;;1;");
  EXPECT_EQ(lines[1000].substr(0, 7), "999;;1;");
  for (const std::string& line : lines) ASSERT_EQ(Fields(line), 9u) << line;
  EXPECT_EQ(
      Nimbo({"wetter", "--tage", "999", "--jahreszeit", "1", "--seed", "7", "--format", "csv"}).out,
      run.out);

  // Dated: the date of day 0 is the day before the start; sea days give a direction.
  const auto dated = Lines(
      Nimbo({"wetter", "--von", "1PRA", "--bis", "2PRA", "--seed", "1", "--format", "csv"}).out);
  ASSERT_EQ(dated.size(), 4u);
  EXPECT_EQ(dated[1].substr(0, 9), "0;5NAM;1;");
  EXPECT_EQ(dated[2].substr(0, 11), "1;1PRA;1;8;");  // 1 PRA has its fixed weather
  const auto sea = Lines(Nimbo({"wetter", "--tage", "1", "--jahreszeit", "see", "--beginn", "3T07G",
                                "--seed", "2", "--format", "csv"})
                             .out);
  ASSERT_EQ(sea.size(), 3u);
  EXPECT_EQ(sea[2].substr(0, 10), "1;19FIR;6;");
}

TEST(WetterCommand, JsonAndMarkdown) {
  testing::TempDir dir;
  const auto json =
      Lines(Nimbo({"wetter", "--von", "90", "--bis", "91", "--seed", "5", "--format", "json"}).out);
  ASSERT_EQ(json.size(), 5u);
  EXPECT_EQ(json[0], "{\"beschreibung\": \"2 Tage von 30EFF bis 1TRA\", \"tage\": [");
  EXPECT_EQ(json[1].substr(0, 46), "  {\"Tag\": 0, \"Datum\": \"29EFF\", \"Jahreszeit\": 1");
  EXPECT_EQ(json[4], "]}");
  EXPECT_EQ(json[3].back(), '}');
  EXPECT_EQ(json[2].back(), ',');
  const auto markdown = Lines(
      Nimbo({"wetter", "--tage", "2", "--jahreszeit", "6", "--seed", "5", "--format", "markdown"})
          .out);
  ASSERT_EQ(markdown.size(), 6u);
  EXPECT_EQ(markdown[0], "2 Tage auf See");
  EXPECT_EQ(markdown[1], "");
  EXPECT_EQ(markdown[2], "| Nr | Datum | Lage | Wind | Richtung |");
  EXPECT_EQ(markdown[3], "|---:|---|---|---|---|");
  EXPECT_EQ(markdown[4].substr(0, 11), "| 1 | 1PRA ");
}

TEST(WetterCommand, SavesAFileThatZeigeShowsAsItWasPrinted) {
  testing::TempDir dir;
  for (const char* format : {"text", "csv", "json", "markdown"}) {
    const auto saved = Nimbo({"wetter", "--von", "300", "--bis", "20", "--seed", "9", "--format",
                              format, "--speichern", "w.agw"});
    EXPECT_EQ(saved.exit_code, 0);
    const std::string file = dir.Read("w.agw");
    ASSERT_EQ(file.size(), 32u + 4 * 86);
    EXPECT_EQ(file.substr(0, 13), "\x0CNimbo Wetter");
    const auto shown = Nimbo({"zeige", "W.AGW", "--format", format});
    EXPECT_EQ(shown.exit_code, 0);
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out, saved.out) << format;
  }
  const auto sea = Nimbo({"wetter", "--tage", "5", "--jahreszeit", "6", "--seed", "2",
                          "--speichern", "SEE.AGW", "--cp437"});
  EXPECT_EQ(Nimbo({"zeige", "see.agw", "--cp437"}).out, sea.out);
}

TEST(WetterCommand, BadInputGivesOneLineAndWritesNothing) {
  testing::TempDir dir;
  dir.Write("K.AGK", "4\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n1.1.1996\r\n");
  dir.Write("KALENDER.AGW", "3\r\nNimbo Kalender\r\nEIN\r\n1.1.1996\r\n1.1.1996\r\n");
  dir.Write("KURZ.AGW", std::string("\x0CNimbo Wetter\x01\x01", 15));
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"wetter"}, "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--tage", "5"},
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--von", "1"},
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--von", "1", "--bis", "2", "--beginn", "1"},
       "Bitte entweder --tage und --jahreszeit oder --von und --bis angeben.\n"},
      {{"wetter", "--tage", "0", "--jahreszeit", "1"}, "--tage erwartet 1 bis 999.\n"},
      {{"wetter", "--tage", "1000", "--jahreszeit", "1"}, "--tage erwartet 1 bis 999.\n"},
      {{"wetter", "--tage", "5x", "--jahreszeit", "1"}, "--tage erwartet 1 bis 999.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "7"}, "Unbekannte Jahreszeit: 7\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "Lenz"}, "Unbekannte Jahreszeit: Lenz\n"},
      {{"wetter", "--von", "366", "--bis", "2"}, "Kein gültiger Tag: 366\n"},
      {{"wetter", "--von", "1PRA", "--bis", "12XYZ"}, "Kein gültiger Tag: 12XYZ\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--beginn", "morgen"},
       "Kein gültiger Tag: morgen\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "-3"},
       "--seed erwartet eine Zahl, nicht: -3\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--seed", "18446744073709551616"},
       "--seed erwartet eine Zahl, nicht: 18446744073709551616\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--format", "xml"},
       "Unbekanntes Format: xml\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--morgen"}, "Unbekannte Angabe: --morgen\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "heute"}, "Unbekannte Angabe: heute\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--speichern", "fehlt/W.AGW"},
       "Konnte fehlt/W.AGW nicht speichern: Das Verzeichnis gibt es nicht.\n"},
      {{"wetter", "--tage", "5", "--jahreszeit", "1", "--speichern"},
       "Angabe ohne Wert: --speichern\n"},
      {{"zeige"}, "Bitte eine Wetterdatei angeben.\n"},
      {{"zeige", "K.AGK"}, "Die Datei ist kein Nimbo-Kalender!\n"},
      {{"zeige", "K.AGK", "--format", "csv"}, "Einen Kalender gibt es nur als Text.\n"},
      {{"zeige", "K.TXT"}, "Diese Datei ist kein NIMBO-Wetter!\n"},
      {{"zeige", "KALENDER.AGW"}, "Diese Datei ist kein NIMBO-Wetter!\n"},
      {{"zeige", "KURZ.AGW"}, "Konnte das Wetter nicht laden!\n"},
      {{"zeige", "FEHLT.AGW"}, "Konnte das Wetter nicht laden!\n"},
      {{"zeige", "KURZ.AGW", "--format", "pdf"}, "Unbekanntes Format: pdf\n"},
      {{"zeige", "KURZ.AGW", "K.AGK"}, "Unbekannte Angabe: K.AGK\n"},
  };
  for (const Case& c : cases) {
    const auto run = Nimbo(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, c.message);
  }
  const auto bad_seed = Nimbo({"wetter", "--tage", "5", "--jahreszeit", "1"}, {"NIMBO_SEED=x1"});
  EXPECT_EQ(bad_seed.exit_code, 2);
  EXPECT_EQ(bad_seed.out, "");
  EXPECT_EQ(bad_seed.err, "NIMBO_SEED erwartet eine Zahl, nicht: x1\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

}  // namespace
}  // namespace nimbo::shell
