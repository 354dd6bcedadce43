/*
 * Installs the build once into a temporary directory and reads command and option names out of the
 * help that the installed program prints. The first call that needs the prefix runs the install,
 * and later calls share that one tree. Help text comes from running the installed binary, and
 * Commands picks its names out of that text. OptionsIn works on the text it is given and starts
 * nothing.
 */
#include "tests/install/installed_tree.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/support/process.h"

namespace nimbo::install {
namespace {

class InstalledTree {
 public:
  InstalledTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nimbo-prefix-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    directory_ = pattern;
    const std::string command =
        "cmake --install '" NIMBO_BUILD_DIR "' --prefix '" + directory_ + "' > /dev/null";
    // Set only when cmake exits with 0. directory_ is set before that, so the destructor also
    // removes a half-finished install.
    if (std::system(command.c_str()) == 0) prefix_ = directory_;
  }
  InstalledTree(const InstalledTree&) = delete;
  InstalledTree& operator=(const InstalledTree&) = delete;
  ~InstalledTree() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }

  const std::string& prefix() const { return prefix_; }

 private:
  std::string directory_;
  std::string prefix_;
};

}  // namespace

const std::string& Prefix() {
  static const InstalledTree tree;
  return tree.prefix();
}

std::string InstalledProgram() { return Prefix() + "/bin/nimbo"; }

std::string HelpOf(const std::string& command) {
  std::vector<std::string> args{"--help"};
  if (!command.empty()) args.insert(args.begin(), command);
  return testing::RunProcess(InstalledProgram(), args).out;
}

// The commands stand one a line below the heading that introduces them, each as the first word.
std::vector<std::string> Commands() {
  std::istringstream lines(HelpOf());
  std::vector<std::string> commands;
  bool listed = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    if (listed && words >> first) commands.push_back(first);
    // Set after the test above, so the heading's own first word is not taken for a command.
    listed = listed || line.find("Befehle") != std::string::npos;
  }
  return commands;
}

std::vector<std::string> OptionsIn(const std::string& help) {
  static const std::regex option(R"((^|[\s\[|(])(--[a-z0-9]+|/[A-Z?]+))");
  std::vector<std::string> options;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it) {
    // Group 2 leaves out the character before the option: "[--tage" gives "--tage".
    options.push_back((*it)[2]);
  }
  return options;
}

}  // namespace nimbo::install
