/*
 * Builds a fixed set of good and damaged files in memory and puts it back into the working
 * directory on demand. The constructor first runs the program to write the good files, then
 * derives the spoilt ones from their bytes, and last writes the set out. From then on files_ is
 * the reference that each Renew compares the disk with. Relative names are used throughout, so the
 * working directory must stay the same.
 */
#include "tests/monkey/monkey_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "tests/support/process.h"

namespace nimbo::testing {
namespace {

namespace fs = std::filesystem;

// Kept apart from files_, because the program may rewrite its settings; Count therefore leaves
// NIMBO.INI out.
constexpr const char* kIni =
    "[Letzte Eingaben]\r\n"
    "Zeitraum Dauer=30\r\n"
    "Jahreszeit=2\r\n"
    "[Eingabe-Formate]\r\n"
    "Zeitraum mit Datum=EIN\r\n"
    "[Kalender]\r\n"
    "Beginn=1.1.1996\r\n"
    "Ende=15.3.1996\r\n";

// The batch commands that write the good files, each with the file it writes.
const std::vector<std::vector<std::string>>& Writers() {
  // The file name must stay the last argument: Make reads the result from args.back().
  static const std::vector<std::vector<std::string>> writers{
      {"wetter", "--tage", "30", "--jahreszeit", "herbst", "--seed", "3", "--speichern",
       "HERBST.AGW"},
      {"wetter", "--tage", "999", "--jahreszeit", "see", "--seed", "5", "--speichern", "SEE.AGW"},
      {"wetter", "--von", "12PRA", "--bis", "20RON", "--seed", "9", "--speichern", "DATUM.AGW"},
      {"kalender", "--von", "1.1.1996", "--bis", "31.3.1996", "--zweispaltig", "--speichern",
       "Q1.AGK"},
      {"kalender", "--von", "20.12.1643", "--bis", "10.1.1644", "--einspaltig", "--speichern",
       "ALT.AGK"},
  };
  return writers;
}

// Overwrites with 0xFF and keeps the length. The range stops at the end of the text: from 2, count
// 3 on four bytes changes only the last two.
std::string Flipped(std::string bytes, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < bytes.size() && i < from + count; ++i) bytes[i] = '\xFF';
  return bytes;
}

}  // namespace

MonkeyFiles::MonkeyFiles(const std::string& nimbo, const std::string& help_file) {
  Make(nimbo, help_file);
  Damage();
  Renew(false, false);
}

// Failures are recorded with EXPECT, so the remaining files are still made.
void MonkeyFiles::Make(const std::string& nimbo, const std::string& help_file) {
  files_["NIMBO.HLP"] = ReadFile(help_file);
  EXPECT_FALSE(files_["NIMBO.HLP"].empty()) << help_file;
  for (const std::vector<std::string>& args : Writers()) {
    const ProcessResult run = RunProcess(nimbo, args);
    EXPECT_EQ(run.exit_code, 0) << args.front() << ": " << run.err;
    files_[args.back()] = ReadFile(args.back());
    EXPECT_FALSE(files_[args.back()].empty()) << args.back();
  }
}

// Cut and spoilt copies: a header without its days, days cut short, a wrong signature, values
// that no dice give, an empty file, a calendar cut inside a line and one without its header.
void MonkeyFiles::Damage() {
  const std::string herbst = files_["HERBST.AGW"];
  const std::string see = files_["SEE.AGW"];
  const std::string q1 = files_["Q1.AGK"];
  // substr takes what there is when a file is shorter than the cut.
  files_["KOPF.AGW"] = herbst.substr(0, 20);
  files_["KURZ.AGW"] = see.substr(0, see.size() / 2 + 1);
  files_["FALSCH.AGW"] = Flipped(herbst, 2, 3);
  files_["BUNT.AGW"] = Flipped(herbst, 40, 60);
  files_["LEER.AGW"] = "";
  // An undamaged copy; only the lower-case name differs.
  files_["klein.agw"] = files_["DATUM.AGW"];
  files_["KURZ.AGK"] = q1.substr(0, q1.size() / 2 + 7);
  files_["KOPF.AGK"] = q1.substr(0, 30);
  files_["FALSCH.AGK"] = Flipped(q1, 0, 16);
  files_["ZEILE.AGK"] = Flipped(q1, 200, 500);
}

std::string MonkeyFiles::Renew(bool keep_ini, bool without_ini) {
  std::string problems;
  std::set<std::string> made;
  std::uintmax_t made_bytes = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path())) {
    const std::string name = entry.path().filename().string();
    if (files_.count(name) != 0 || name == "NIMBO.INI") continue;
    // Names are collected first and removed after the loop, so the directory does not change while
    // it is read. The set also sorts them, which decides who stays.
    made.insert(name);
    std::error_code error;
    const std::uintmax_t size = entry.file_size(error);
    if (!error) made_bytes += size;
  }
  if (made_bytes > kMaxNewBytes) {
    problems += "the program made " + std::to_string(made_bytes) + " bytes of files\n";
  }
  std::size_t kept = 0;
  for (const std::string& name : made) {
    std::error_code ignored;
    // With kKeptNew at 12 the thirteenth name is the first to go.
    if (++kept > kKeptNew) fs::remove_all(name, ignored);
  }
  for (const auto& [name, bytes] : files_) {
    // LEER.AGW is meant to be empty, so its existence is checked as well as its contents.
    if (ReadFile(name) != bytes || !fs::exists(name)) {
      std::error_code ignored;
      // remove_all also clears away a directory that has taken the file's name.
      fs::remove_all(name, ignored);
      std::ofstream(name, std::ios::binary) << bytes;
    }
  }
  // without_ini wins over keep_ini. With keep_ini alone, missing settings are still written
  // afresh.
  if (without_ini) {
    std::error_code ignored;
    fs::remove("NIMBO.INI", ignored);
  } else if (!keep_ini || !fs::exists("NIMBO.INI")) {
    std::ofstream("NIMBO.INI", std::ios::binary) << kIni;
  }
  return problems;
}

}  // namespace nimbo::testing
