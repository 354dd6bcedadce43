// A fresh working directory for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nimbo::testing {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  // Writes a file in it with exactly these bytes.
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // The names of the entries in it (or in a folder of it), sorted.
  std::vector<std::string> Names(const std::string& folder = ".") const;
  // Whether its file system can hold a file without a name until it is linked (O_TMPFILE).
  bool HasUnnamedFiles() const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace nimbo::testing
