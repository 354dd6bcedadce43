/*
 * Splits paths into directory, name and extension and builds search masks from these parts.
 * CompleteMask fills the gaps with wildcards; MaskMatch compares two paths completed that way, and
 * FileCount searches with one. CompleteMask leaves the case of the directory alone.
 */
#include "base/file_names.h"

#include <algorithm>

#include "base/strings.h"
#include "platform/files.h"

namespace nimbo::base {

FileNameParts SplitFileName(std::string_view path) {
  const platform::PathParts parts = platform::SplitDirectory(platform::SlashPath(path));
  const std::size_t dot = parts.name.rfind('.');
  if (dot == std::string::npos) return {parts.directory, parts.name, {}};
  // The last dot counts: "A.B.TXT" gives "A.B" and ".TXT".
  return {parts.directory, parts.name.substr(0, dot), parts.name.substr(dot)};
}

std::string CompleteMask(std::string_view path) {
  FileNameParts parts = SplitFileName(path);
  if (parts.name.empty()) parts.name = "*";
  if (parts.extension.empty()) parts.extension = ".*";
  return parts.directory + UpStr(parts.name) + UpStr(parts.extension);
}

std::string DirOf(std::string_view path) { return SplitFileName(path).directory.substr(0, 79); }

bool MaskMatch(std::string_view name, std::string_view mask) {
  // A name without an extension is completed too: "README" becomes "README.*", which the mask
  // "*.TXT" does not match but "*.*" does.
  const FileNameParts file = SplitFileName(CompleteMask(platform::ExpandPath(name)));
  const FileNameParts pattern = SplitFileName(CompleteMask(platform::ExpandPath(mask)));
  return file.directory == pattern.directory &&
         (pattern.name == "*" || pattern.name == file.name) &&
         (pattern.extension == ".*" || pattern.extension == file.extension);
}

// Paths are not cut to a DOS length: a Linux path may be longer than 80 characters.
std::string ChangeExt(std::string_view name, std::string_view ext) {
  const std::string path(name);
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, the start of the name.
  const std::size_t name_start = platform::SlashPath(path).rfind('/') + 1;
  // The first dot counts here, unlike in SplitFileName: "A.B.TXT" with "BAK" becomes "A.BAK".
  const std::size_t dot = path.find('.', name_start);
  if (dot == std::string::npos) return path + "." + std::string(ext);
  return path.substr(0, dot + 1) + std::string(ext);
}

bool FileExists(std::string_view name) { return !platform::SearchDirectory(name).empty(); }

std::uint16_t FileCount(std::string_view mask) {
  const std::size_t count = platform::SearchDirectory(CompleteMask(mask)).size();
  return static_cast<std::uint16_t>(std::min<std::size_t>(count, 0xFFFF));
}

}  // namespace nimbo::base
