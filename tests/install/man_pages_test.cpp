// The installed manual pages: man formats them without a warning, finds each by its language, and
// they describe every switch, command, option and environment variable of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "tests/install/installed_tree.h"
#include "tests/support/process.h"

namespace nimbo::install {
namespace {

struct Page {
  std::string path;  // below the prefix
  std::string switches;
  std::string environment;
};

const Page kPages[] = {
    {"/share/man/man1/nimbo.1", "SWITCHES", "ENVIRONMENT"},
    {"/share/man/de/man1/nimbo.1", "SCHALTER", "UMGEBUNGSVARIABLEN"},
};

// man of this machine, formatting as for a pipe of 80 columns.
testing::ProcessResult Man(const std::vector<std::string>& args, const std::string& locale,
                           std::vector<std::string> env = {}) {
  std::vector<std::string> command{"man"};
  command.insert(command.end(), args.begin(), args.end());
  env.insert(env.end(), {"LC_ALL=" + locale, "LANGUAGE=", "MANWIDTH=80", "MAN_KEEP_FORMATTING="});
  return testing::RunProcess("/usr/bin/env", command, env);
}

std::string Formatted(const Page& page) { return Man({"-l", Prefix() + page.path}, "C.UTF-8").out; }

// The lines from the heading (a line of exactly that text) to the next one at the same or a lower
// indent.
std::string Part(const std::string& text, const std::string& heading) {
  std::istringstream lines(text);
  std::string part;
  std::size_t indent = std::string::npos;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (indent != std::string::npos && first <= indent) break;
    if (indent == std::string::npos && line.substr(first) == heading) indent = first;
    if (indent != std::string::npos) part += line + "\n";
  }
  return part;
}

// The language of a formatted page by its first heading.
std::string Language(const testing::ProcessResult& man) {
  if (!Part(man.out, "NAME").empty()) return "en";
  return Part(man.out, "BEZEICHNUNG").empty() ? "" : "de";
}

// The word stands in the text, not only as a part of a longer word.
bool Names(const std::string& text, const std::string& word) {
  const auto inside = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool starts = at == 0 || (!inside(text[at - 1]) && text[at - 1] != '-');
    const std::size_t end = at + word.size();
    if (starts && (end == text.size() || !inside(text[end]))) return true;
  }
  return false;
}

// Every variable that the program's sources read with getenv.
std::set<std::string> EnvironmentVariables() {
  static const std::regex read(R"re(getenv\("([A-Za-z0-9_]+)"\))re");
  std::set<std::string> names;
  for (const char* folder :
       {"platform", "base", "tui", "config", "calendar", "weather", "printer", "shell"}) {
    const std::filesystem::path root = std::filesystem::path(NIMBO_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      const std::string code = testing::ReadFile(entry.path().string());
      for (auto it = std::sregex_iterator(code.begin(), code.end(), read);
           it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
      }
    }
  }
  return names;
}

TEST(ManPages, FormatWithoutAWarningInEveryLocale) {
  ASSERT_FALSE(Prefix().empty());
  for (const Page& page : kPages) {
    for (const char* locale : {"C", "C.UTF-8"}) {
      const testing::ProcessResult man = Man({"--warnings", "-l", Prefix() + page.path}, locale);
      EXPECT_EQ(man.exit_code, 0) << page.path << " " << locale;
      EXPECT_EQ(man.err, "") << page.path << " " << locale;
      EXPECT_NE(man.out.find("NIMBO(1)"), std::string::npos) << page.path << " " << locale;
    }
  }
}

TEST(ManPages, ManFindsTheEnglishPageAndTheGermanOneByItsLanguage) {
  ASSERT_FALSE(Prefix().empty());
  const std::string manpath = Prefix() + "/share/man";
  EXPECT_EQ(Language(Man({"-M", manpath, "nimbo"}, "C.UTF-8")), "en");
  EXPECT_EQ(Language(Man({"nimbo"}, "C", {"MANPATH=" + manpath})), "en");
  EXPECT_EQ(Language(Man({"-L", "de", "nimbo"}, "C.UTF-8", {"MANPATH=" + manpath})), "de");
}

TEST(ManPages, NameEverySwitchCommandAndOptionOfTheHelp) {
  ASSERT_FALSE(Prefix().empty());
  const std::vector<std::string> commands = Commands();
  ASSERT_GE(commands.size(), 4u);
  for (const Page& page : kPages) {
    const std::string text = Formatted(page);
    ASSERT_FALSE(text.empty()) << page.path;
    const std::string switches = Part(text, page.switches);
    for (const std::string& option : OptionsIn(HelpOf())) {
      if (std::find(commands.begin(), commands.end(), option) != commands.end()) continue;
      EXPECT_TRUE(Names(switches, option)) << page.path << " " << option;
    }
    for (const std::string& command : commands) {
      // Each command has its own part, which names every option of its help.
      const std::string part = Part(text, "nimbo " + command);
      EXPECT_FALSE(part.empty()) << page.path << " " << command;
      for (const std::string& option : OptionsIn(HelpOf(command))) {
        EXPECT_TRUE(Names(part, option)) << page.path << " " << command << " " << option;
      }
    }
  }
}

TEST(ManPages, DescribeEveryEnvironmentVariableTheProgramReads) {
  ASSERT_FALSE(Prefix().empty());
  const std::set<std::string> variables = EnvironmentVariables();
  ASSERT_TRUE(variables.count("NIMBO_JETZT") > 0);
  for (const Page& page : kPages) {
    const std::string environment = Part(Formatted(page), page.environment);
    for (const std::string& variable : variables) {
      EXPECT_TRUE(Names(environment, variable)) << page.path << " " << variable;
    }
  }
}

}  // namespace
}  // namespace nimbo::install
