// Files under the DOS name rules: paths are code-page-437 texts with "/" (a typed "\" is read
// as "/"); an existing file is found whatever the letter case of its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"

namespace nimbo::platform {

// The path with every "\" turned into "/".
std::string SlashPath(std::string_view path);

// The working directory, ending in "/".
std::string CurrentDirectory();

// The full path: the working directory put in front of a relative path, "." and ".." folded.
// A final "/" stays.
std::string ExpandPath(std::string_view path);

// Splits a path after its last "/": the directory (with its "/", maybe empty) and the name.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts SplitDirectory(std::string_view path);
// The directory of a path as open and stat take it: "." for a name alone.
std::string OpenableDirectory(std::string_view path);

// The path of the existing entry whose name equals the path's name in any letter case, the
// directories taken as given; the exact name wins over other spellings.
[[nodiscard]] std::optional<std::string> FindExisting(std::string_view path);

// The path that opening or creating the path uses: the existing entry, else the path itself.
std::string ResolvePath(std::string_view path);

// True when a name matches a mask of "*" and "?" in any letter case. Name and mask are compared
// as name and extension (after the last "."): "*.*" takes every name, a mask without "." only
// names without extension.
bool WildcardMatch(std::string_view name, std::string_view mask);

struct DirEntry {
  std::string name;  // without directory
  std::int64_t size = 0;
  bool read_only = false;
};

// The regular files of the mask's directory whose names match the mask's name part; no
// directories, no dot files, no names that code page 437 cannot write. In directory order.
std::vector<DirEntry> SearchDirectory(std::string_view mask);

// A data file of the program: in the working directory (any letter case), else beside the
// installed program in share/nimbo/ (program: the path of the running binary), else in the
// source tree's data directory; the name alone when it is nowhere.
std::string FindDataFile(std::string_view name, std::string_view program,
                         std::string_view source_data_dir);

// The path of the running binary.
std::string ProgramPath();

// Renames a file, never over another one: false when the new name exists in any letter case or
// the rename fails; both files are then as they were.
[[nodiscard]] bool RenameWithoutReplacing(std::string_view from, std::string_view to);

// The size of a regular file, or nothing.
[[nodiscard]] std::optional<std::int64_t> FileSize(std::string_view path);

// The first bytes of a regular file, at most max of them; nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadFileHead(std::string_view path, std::size_t max);

// The system's error number behind the last failed open or read of a data file, by ReadFileHead
// or a LineReader (0 after a good open). A directory counts as EISDIR, a FIFO or a device (which
// would block or never end) as EINVAL, a file locked by another program as EWOULDBLOCK.
int LastReadError();

// Why a file could not be read, as one short German sentence in code page 437.
std::string ReadErrorText(int error);

// True when the path, as written, names a directory.
bool IsDirectory(std::string_view path);

// On a network drive every data file is held with an exclusive lock while it is open.
void SetExclusiveAccess(bool on);
bool ExclusiveAccess();

// The lines of a text as a LineReader reads them from a file.
std::vector<std::string> TextLines(std::string_view bytes, std::size_t max_length);

// Reads a text file line by line. CR LF or LF ends a line, the last line may lack its end;
// a longer line is cut and the rest of it skipped.
class LineReader {
 public:
  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  [[nodiscard]] int Open(std::string_view path);  // 0 or a DOS error
  bool IsOpen() const { return fd_ >= 0; }
  bool AtEnd();  // no byte left (also after a read error)
  [[nodiscard]] int ReadLine(std::string& line, std::size_t max_length);  // 0 or a DOS error
  [[nodiscard]] int Rewind();
  int Close();  // 0 or a DOS error; a file only read loses nothing when it fails

 private:
  bool Fill();
  int fd_ = -1;
  int error_ = 0;
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
};

// Writes a text file line by line, every line ended by CR LF. The file replaces an existing one
// only when it is closed without any error before (see AtomicFile).
class LineWriter {
 public:
  LineWriter() = default;
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter();

  [[nodiscard]] int Create(std::string_view path);  // 0 or a DOS error
  bool IsOpen() const { return file_.IsOpen(); }
  [[nodiscard]] int WriteLine(std::string_view line);
  [[nodiscard]] int Close();

 private:
  [[nodiscard]] int Flush();
  AtomicFile file_;
  std::string pending_;
  int error_ = 0;
};

}  // namespace nimbo::platform
