// The monkey's working directory: the help file, the settings, good weather and calendar files
// written by the program itself, and damaged copies of them. Before each start the set is made
// whole again and what the program added is kept within bounds.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace nimbo::testing {

class MonkeyFiles {
 public:
  // Makes the set in the working directory with the program at nimbo (its batch commands).
  MonkeyFiles(const std::string& nimbo, const std::string& help_file);

  // Every file of the set as it was made; NIMBO.INI too, or gone with without_ini, or kept as
  // the program last wrote it with keep_ini. Of the files the program made, the first kKeptNew
  // by name stay. What is wrong is said, else the text is empty.
  std::string Renew(bool keep_ini, bool without_ini);

  std::size_t Count() const { return files_.size(); }

  static constexpr std::size_t kKeptNew = 12;
  static constexpr std::uintmax_t kMaxNewBytes = 16u << 20;

 private:
  void Make(const std::string& nimbo, const std::string& help_file);
  void Damage();

  std::map<std::string, std::string> files_;
};

}  // namespace nimbo::testing
