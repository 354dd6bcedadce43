// The file selection dialog: the matching files of a directory with an information column read
// from each file, and a name line for a name or a pattern; and its small form for short memory.
#pragma once

#include <string>
#include <string_view>

#include "tui/lister.h"

namespace nimbo::tui {

// The line builder of an extension (without dot, any letter case): the file kinds above the
// toolkit register theirs when they start; an extension without one gets the standard line.
void SetFileLineBuilder(std::string_view extension, FileLineBuilder builder);
FileLineBuilder FileLineBuilderFor(std::string_view extension);

// The first pattern of both dialogs, as a full path: the suggestion completed, its extension
// replaced; without a suggestion "*." + extension in the working directory. The name line shows
// a pattern of the working directory without the directory.
std::string FirstPattern(std::string_view name, std::string_view extension);

// A name as the dialogs show it: without the working directory when it lies there.
std::string ShownName(std::string_view path);

// Fills the lister with the files of the pattern, sorted, and places it in its box.
void ReadDirectory(TDirLister& lister, std::string_view pattern, std::string_view extension);

// The chosen file in upper case with the extension, or "" when the user cancels.
std::string SelectFile(std::string_view name, std::string_view extension);
std::string AskFileName(std::string_view name, std::string_view extension);
// A name to save under: from the file list while memory allows it, else typed; asked again
// while the user declines to overwrite. Empty when the user gives none.
std::string NameToSave(std::string_view suggestion, std::string_view extension);

}  // namespace nimbo::tui
