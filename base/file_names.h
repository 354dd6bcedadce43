// File names and masks under the DOS rules, on Linux paths: the directories stay as they are
// written, the name and extension are upper case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nimbo::base {

// Directory (with its "/"), name and extension (with its ".", after the last "." of the name).
struct FileNameParts {
  std::string directory;
  std::string name;
  std::string extension;
};
FileNameParts SplitFileName(std::string_view path);

// The path with its name and extension in upper case; an empty name becomes "*", an empty
// extension ".*".
std::string CompleteMask(std::string_view path);

// The directory part of a path, with its final "/".
std::string DirOf(std::string_view path);

// True when the full paths of name and mask lie in the same directory and the mask's name and
// extension are "*" / ".*" or equal to the name's.
bool MaskMatch(std::string_view name, std::string_view mask);

// The name up to its first "." (in the file name, not in a directory), followed by ext.
std::string ChangeExt(std::string_view name, std::string_view ext);

// True when a plain file matches the name (wildcards allowed; no directories, no dot files).
bool FileExists(std::string_view name);

// The number of plain files that match CompleteMask(mask).
std::uint16_t FileCount(std::string_view mask);

}  // namespace nimbo::base
