// The installed bash completion, sourced in a plain bash without any other program: what it offers
// for a command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/install/installed_tree.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::install {
namespace {

using Words = std::vector<std::string>;

// One row of the table. The line begins with the program's name, and an empty last word stands for
// a cursor after a space.
struct Offer {
  Words line;  // the words up to the cursor, the last one being completed
  Words offered;
};

// Takes its words by value, so the caller's list keeps its order. Duplicates stay, so a word
// offered twice still fails a comparison.
Words Sorted(Words words) {
  std::sort(words.begin(), words.end());
  return words;
}

// What the completion function offers for each line, in the order of the lines. PATH leads
// nowhere, so that a program the completion would call shows as an error; the working directory
// is the home directory too.
std::vector<Words> Offers(const std::vector<Words>& lines) {
  // Exit code 3 means that the completion could not be sourced, 4 that it registered nothing for
  // nimbo. The function's name is cut from the output of complete -p: "complete -F f nimbo"
  // becomes "f nimbo", then "f". For each line, ask sets the variables that bash would set, passes
  // the command, the current word and the one before it, and prints the replies on one line,
  // separated by tabs. With the words nimbo, datum and an empty one, COMP_CWORD is 3 - 1 = 2.
  std::string script = "source '" + Prefix() +
                       "/share/bash-completion/completions/nimbo' || exit 3\n" +
                       "binding=$(complete -p nimbo) || exit 4\n"
                       "function=${binding#*-F }\n"
                       "function=${function%% *}\n"
                       "ask() {\n"
                       "  COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"\n"
                       "  COMP_POINT=${#COMP_LINE}; COMPREPLY=()\n"
                       "  \"$function\" nimbo \"${COMP_WORDS[COMP_CWORD]}\" "
                       "\"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
                       "  local IFS=$'\\t'; printf '%s\\n' \"${COMPREPLY[*]}\"\n"
                       "}\n";
  // The single quotes keep empty words and stop bash from expanding "~/" or "/?" before the
  // function sees them. A word must therefore not contain a single quote itself.
  for (const Words& line : lines) {
    script += "ask";
    for (const std::string& word : line) script += " '" + word + "'";
    script += "\n";
  }
  const testing::ProcessResult bash =
      testing::RunProcess("/bin/bash", {"--norc", "--noprofile", "-c", script},
                          {"PATH=/nowhere", "HOME=" + std::filesystem::current_path().string()});
  EXPECT_EQ(bash.exit_code, 0);
  EXPECT_EQ(bash.err, "");
  std::vector<Words> offers;
  std::istringstream out(bash.out);
  // A line without offers prints an empty line, which becomes an empty list here, so the replies
  // stay in step with the questions.
  for (std::string reply; std::getline(out, reply);) {
    Words words;
    std::istringstream fields(reply);
    for (std::string word; std::getline(fields, word, '\t');) words.push_back(word);
    offers.push_back(Sorted(words));
  }
  EXPECT_EQ(offers.size(), lines.size());
  // If the script stopped early, the list is filled up with empty entries, so callers can still
  // index it by line after the failure is reported.
  offers.resize(lines.size());
  return offers;
}

// The wanted words that are not offered.
Words Missing(const Words& offered, const Words& wanted) {
  // Works in one direction: words offered beyond the wanted ones are not reported.
  Words missing;
  for (const std::string& word : wanted) {
    if (std::find(offered.begin(), offered.end(), word) == offered.end()) missing.push_back(word);
  }
  return missing;
}

// Lays out files whose endings differ in kind and in case, so that the offers show which filter
// was used: zeige takes .agw and .AGK, --fortsetzen leaves B.AGK out, and --ical takes every file.
// The directory kampagne is offered along with them, so that one can go on into it.
class Completion : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty prefix the script would source a path starting at /share instead of the
    // installed tree.
    ASSERT_FALSE(Prefix().empty());
    for (const char* name : {"a.agw", "B.AGK", "c.Agw", "notizen.txt", "termine.ics"}) {
      dir_.Write(name, "");
    }
    std::filesystem::create_directory(dir_.path() / "kampagne");
    dir_.Write("kampagne/x.AGW", "");
    dir_.Write("kampagne/y.dat", "");
  }

  testing::TempDir dir_;
};

TEST_F(Completion, AnswersEachCommandLine) {
  // Six numbers and eight names: two of the six seasons can also be written without their umlaut.
  const Words seasons = {"1",      "2",      "3",        "4",         "5",     "6",      "sommer",
                         "herbst", "winter", "frühling", "fruehling", "wüste", "wueste", "see"};
  // Each list is complete, since the comparison is for equality: an empty one demands that nothing
  // is offered, as for the free value after --tage.
  const std::vector<Offer> table = {
      {{"nimbo", ""}, {"datum", "kalender", "wetter", "zeige", "--tasten", "--help", "--version"}},
      {{"nimbo", "k"}, {"kalender"}},
      {{"nimbo", "--"}, {"--tasten", "--help", "--version"}},
      {{"nimbo", "--version", ""}, {}},
      {{"nimbo", "/"}, {"/VERBOSE", "/MEM", "/TESTLAUF", "/?"}},
      {{"nimbo", "/MEM", ""}, {"/VERBOSE", "/MEM", "/TESTLAUF"}},
      {{"nimbo", "--tasten", ""}, {}},
      {{"nimbo", "datum", ""},
       {"--nachmittags", "--umrechnung", "--jahresrechnung", "--format", "--cp437", "--help"}},
      {{"nimbo", "kalender", "--format", "c"}, {"csv"}},
      {{"nimbo", "datum", "1.1.1996", "--j"}, {"--jahresrechnung"}},
      {{"nimbo", "datum", "--umrechnung", ""}, {"1", "2", "3", "4"}},
      {{"nimbo", "kalender", "--von", ""}, {}},
      {{"nimbo", "kalender", "--i"}, {"--ical"}},
      {{"nimbo", "kalender", "--ical", ""},
       {"a.agw", "B.AGK", "c.Agw", "kampagne", "notizen.txt", "termine.ics"}},
      {{"nimbo", "kalender", "--speichern", "kampagne/"}, {"kampagne/x.AGW", "kampagne/y.dat"}},
      {{"nimbo", "kalender", "--jahresrechnung", "3", "--z"}, {"--zweispaltig"}},
      {{"nimbo", "wetter", "--jahreszeit", ""}, seasons},
      {{"nimbo", "wetter", "--jahreszeit", "w"}, {"winter", "wüste", "wueste"}},
      {{"nimbo", "wetter", "--format", ""}, {"text", "csv", "json", "markdown"}},
      {{"nimbo", "wetter", "--tage", ""}, {}},
      {{"nimbo", "wetter", "--tage", "3", "--s"}, {"--seed", "--speichern"}},
      {{"nimbo", "wetter", "--speichern", "t"}, {"termine.ics"}},
      {{"nimbo", "wetter", "--fortsetzen", ""}, {"a.agw", "c.Agw", "kampagne"}},
      {{"nimbo", "zeige", ""}, {"a.agw", "B.AGK", "c.Agw", "kampagne"}},
      {{"nimbo", "zeige", "kampagne/"}, {"kampagne/x.AGW"}},
      {{"nimbo", "zeige", "~/kampagne/"}, {"~/kampagne/x.AGW"}},
      {{"nimbo", "wetter", "--fortsetzen", "~/"}, {"~/a.agw", "~/c.Agw", "~/kampagne"}},
      {{"nimbo", "zeige", "c"}, {"c.Agw"}},
      {{"nimbo", "zeige", "a.agw", "--"}, {"--format", "--cp437", "--drucken", "--help"}},
      {{"nimbo", "zeige", "--format", "j"}, {"json"}},
  };
  std::vector<Words> lines;
  for (const Offer& offer : table) lines.push_back(offer.line);
  // One bash answers the whole table, so offers[i] belongs to table[i].
  const std::vector<Words> offers = Offers(lines);
  for (std::size_t i = 0; i < table.size(); ++i) {
    std::string line;
    // The brackets make an empty last word visible in the message, as in [nimbo][datum][].
    for (const std::string& word : table[i].line) line += "[" + word + "]";
    EXPECT_EQ(offers[i], Sorted(table[i].offered)) << line;
  }
}

// What the installed program's help names is offered, whatever the table above knows.
TEST_F(Completion, OffersEveryCommandOptionAndValueOfTheHelp) {
  const Words commands = Commands();
  // With an empty list the loops below would check nothing and pass.
  ASSERT_GE(commands.size(), 4u);
  // The order fixes the positions used below: 0 for the commands, 1 for the slash switches, 2 + i
  // for the options of command i, and the last two for seasons and formats.
  std::vector<Words> lines = {{"nimbo", ""}, {"nimbo", "/"}};
  for (const std::string& command : commands) lines.push_back({"nimbo", command, "--"});
  const std::string weather = HelpOf("wetter");
  Words seasons;
  // Finds a digit from 1 to 6, a space and a capitalised word that ends at a blank or comma.
  static const std::regex season(R"(\b([1-6]) ([A-ZÄÖÜ][^\s,]*))");
  for (auto it = std::sregex_iterator(weather.begin(), weather.end(), season);
       it != std::sregex_iterator(); ++it) {
    std::string word = (*it)[2];
    // Only the first byte is lowered, which turns Wüste into wüste and leaves the bytes of the ü
    // alone. The cast to unsigned char is needed because tolower is undefined for negative values
    // other than EOF.
    word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    seasons.insert(seasons.end(), {(*it)[1], word});
  }
  // Six seasons, each giving its number and its name.
  ASSERT_EQ(seasons.size(), 12u) << weather;
  std::smatch formats;
  // The match refers into weather, which has to stay unchanged until the words are split. A help
  // text with "--format text|csv" would give text and csv.
  ASSERT_TRUE(std::regex_search(weather, formats, std::regex(R"(--format ([a-z|]+))")));
  Words format_words;
  std::istringstream split(formats[1]);
  for (std::string word; std::getline(split, word, '|');) format_words.push_back(word);
  lines.push_back({"nimbo", "wetter", "--jahreszeit", ""});
  lines.push_back({"nimbo", "wetter", "--format", ""});
  const std::vector<Words> offers = Offers(lines);

  Words main_switches;
  // Only the slash switches are kept, since they are compared with the offers for "/".
  for (const std::string& option : OptionsIn(HelpOf())) {
    if (option[0] == '/') main_switches.push_back(option);
  }
  EXPECT_EQ(Missing(offers[0], commands), Words{});
  EXPECT_EQ(Missing(offers[1], main_switches), Words{});
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // Such a command was still asked about above, so skipping it here leaves the index 2 + i right
    // for the others.
    if (commands[i].rfind("--", 0) == 0) continue;  // a command that is an option takes none
    EXPECT_EQ(Missing(offers[2 + i], OptionsIn(HelpOf(commands[i]))), Words{}) << commands[i];
  }
  // The seasons were asked second to last and the formats last.
  EXPECT_EQ(Missing(offers[offers.size() - 2], seasons), Words{});
  EXPECT_EQ(Missing(offers.back(), format_words), Words{});
}

}  // namespace
}  // namespace nimbo::install
