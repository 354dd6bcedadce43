/*
 * Finds, opens, reads and writes files for callers that pass code-page-437 paths. Most paths go
 * through FindExisting or ResolvePath, which settle the letter case, and then through OsPath,
 * which makes them UTF-8 for the system call. ReadFileHead and LineReader open through
 * OpenDataFile and leave the errno of a failure in the shared last_read_error. LineWriter gathers
 * text and hands it to an AtomicFile, which it commits or abandons at the end. LineReader and
 * TextLines cut lines with the same AssembleLine, so text on disk and in memory splits alike.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/dos_error.h"

namespace nimbo::platform {
namespace {

// Looked at only when OpenDataFile opens a file; a change does not touch files already open.
bool exclusive_access = false;
int last_read_error = 0;

std::string OsPath(std::string_view path) { return Cp437ToUtf8(SlashPath(path)); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperCp437(a[i]) != UpperCp437(b[i])) return false;
  }
  return true;
}

// Glob match of "*" and "?" on upper-cased bytes, with backtracking to the last "*".
bool GlobMatch(std::string_view text, std::string_view pattern) {
  // Only the last star is remembered. For "abcab" and "*ab" the first "ab" matches but text is
  // left over, so the star takes one character more each time until the final "ab" ends both.
  std::size_t t = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || UpperCp437(pattern[p]) == UpperCp437(text[t]))) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Name and extension (after the last "."); has_dot tells an empty extension from none.
struct NameExt {
  // Both views point into the text given to SplitExtension, which must outlive them.
  std::string_view name;
  std::string_view ext;
  bool has_dot = false;
};

NameExt SplitExtension(std::string_view file) {
  // The last dot counts: "a.tar.gz" gives "a.tar" and "gz", while "a." gives an empty extension
  // with has_dot set.
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return {file, {}, false};
  return {file.substr(0, dot), file.substr(dot + 1), true};
}

// Linux gives ENOENT for a missing file and for a missing directory alike, DOS has a code for
// each; a look at the directory tells them apart. That stat may change errno, so the number comes
// in as a parameter.
int OpenError(int error, std::string_view path, bool writing) {
  if (error == ENOENT) {
    const PathParts parts = SplitDirectory(SlashPath(path));
    struct stat dir {};
    if (!parts.directory.empty() && stat(OsPath(parts.directory).c_str(), &dir) != 0) {
      return kPathNotFound;
    }
  }
  return DosErrorFromErrno(error, writing);
}

// Opens a data file: only regular files (a FIFO or device would block or never end), held
// with an exclusive lock when the program runs from a network drive.
int OpenDataFile(std::string_view path, int flags, bool writing, int& fd) {
  last_read_error = 0;
  // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer; it is taken
  // off again below, once the file has proved regular.
  fd = open(OsPath(ResolvePath(path)).c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    last_read_error = errno;
    return OpenError(errno, path, writing);
  }
  struct stat info {};
  int result = 0;
  if (fstat(fd, &info) != 0) {
    last_read_error = errno;
    result = DosErrorFromErrno(errno, writing);
  } else if (!S_ISREG(info.st_mode)) {
    // Linux opens a directory for reading without an error, so the number has to be set here.
    last_read_error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    result = kAccessDenied;
  } else if (exclusive_access && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // LOCK_NB makes a lock held elsewhere fail at once instead of stopping the program.
    last_read_error = EWOULDBLOCK;
    result = kAccessDenied;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    last_read_error = errno;
    result = DosErrorFromErrno(errno, writing);
  }
  // A refused file is closed here, so a caller has a descriptor to close only after a result of 0.
  if (result != 0) {
    close(fd);
    fd = -1;
  }
  return result;
}

// Reads into bytes until they are full or the file ends; false after an error (its number kept).
bool ReadAll(int fd, char* bytes, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = read(fd, bytes + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      last_read_error = errno;
      return false;
    }
    // The file ended early: got stays below size, which is no error.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// One line from a source of bytes: up to the next LF, without a CR before it, cut at max_length
// characters (the rest of the line is skipped).
template <class More, class Next>
void AssembleLine(More more, Next next, std::string& line, std::size_t max_length) {
  line.clear();
  std::size_t raw_length = 0;
  char last = '\0';
  while (more()) {
    const char c = next();
    if (c == '\n') break;
    if (raw_length <= max_length) line += c;
    ++raw_length;
    last = c;
  }
  // The count runs on past the cut, because only the whole line shows whether a CR stood before
  // the LF. With max_length 3, "abcdef" and CR count 7, length is 6 and "abc" stays; "ab" and CR
  // count 3 and give "ab".
  const std::size_t length = last == '\r' ? raw_length - 1 : raw_length;
  line.resize(std::min(length, max_length));
}

}  // namespace

// A final LF opens no further line: "a\n" gives one line, "a\n\nb" three with an empty one in the
// middle, and an empty text none.
std::vector<std::string> TextLines(std::string_view bytes, std::size_t max_length) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  std::string line;
  while (pos < bytes.size()) {
    AssembleLine([&] { return pos < bytes.size(); }, [&] { return bytes[pos++]; }, line,
                 max_length);
    lines.push_back(line);
  }
  return lines;
}

std::string SlashPath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  std::string dir = Utf8ToCp437Lossy(buffer);
  // ExpandPath joins a relative path directly to this, so the slash must be there; the root
  // already has it.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Works on the text alone and follows no symbolic links: "/a/b/../c/" collects a and b, drops b at
// "..", adds c and gives "/a/c/". A ".." at the root is ignored.
std::string ExpandPath(std::string_view path) {
  std::string full = SlashPath(path);
  if (full.empty() || full.front() != '/') full = CurrentDirectory() + full;
  const bool trailing_slash = full.back() == '/';
  // The segments are views into full, which must stay unchanged until out is built.
  std::vector<std::string_view> segments;
  std::string_view rest(full);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string out;
  for (const std::string_view segment : segments) {
    out += '/';
    out += segment;
  }
  if (out.empty() || trailing_slash) out += '/';
  return out;
}

// Knows only "/", so a path that may hold "\" has to pass SlashPath first. "a/b/" gives an empty
// name.
PathParts SplitDirectory(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {{}, std::string(path)};
  return {std::string(path.substr(0, slash + 1)), std::string(path.substr(slash + 1))};
}

std::string OpenableDirectory(std::string_view path) {
  std::string directory = SplitDirectory(path).directory;
  return directory.empty() ? "." : directory;
}

std::optional<std::string> FindExisting(std::string_view path) {
  const std::string slashed = SlashPath(path);
  const PathParts parts = SplitDirectory(slashed);
  if (parts.name.empty()) return std::nullopt;
  struct stat info {};
  // The exact spelling is tried first and saves the directory scan. As lstat does not follow
  // links, a link whose target is gone still counts as existing.
  if (lstat(OsPath(slashed).c_str(), &info) == 0) return slashed;
  DIR* dir = opendir(parts.directory.empty() ? "." : OsPath(parts.directory).c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    const auto name = Utf8ToCp437(entry->d_name);
    if (name && SameIgnoringCase(*name, parts.name)) {
      // If several entries differ only in case, the first one that readdir gives wins.
      found = parts.directory + *name;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string ResolvePath(std::string_view path) {
  if (auto existing = FindExisting(path)) return *existing;
  return SlashPath(path);
}

bool WildcardMatch(std::string_view name, std::string_view mask) {
  const NameExt file = SplitExtension(name);
  const NameExt pattern = SplitExtension(mask);
  if (!GlobMatch(file.name, pattern.name)) return false;
  // So "*" takes "README" but not "a.txt", while "*.*" takes both, since its extension "*" also
  // matches an empty one.
  if (!pattern.has_dot) return file.ext.empty();
  return GlobMatch(file.ext, pattern.ext);
}

std::vector<DirEntry> SearchDirectory(std::string_view mask) {
  const PathParts parts = SplitDirectory(SlashPath(mask));
  std::vector<DirEntry> found;
  DIR* dir = opendir(parts.directory.empty() ? "." : OsPath(parts.directory).c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = readdir(dir)) {
    // This also drops "." and "..".
    if (entry->d_name[0] == '.') continue;
    const auto name = Utf8ToCp437(entry->d_name);
    if (!name || !WildcardMatch(*name, parts.name)) continue;
    struct stat info {};
    // Here stat follows links: a link to a regular file is listed, with the size and mode of its
    // target.
    if (stat(OsPath(parts.directory + *name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
      continue;
    }
    // Read-only means that no write bit is set for anyone: 0444 is, 0644 is not, whoever runs the
    // program.
    found.push_back({*name, static_cast<std::int64_t>(info.st_size), (info.st_mode & 0222) == 0});
  }
  closedir(dir);
  return found;
}

std::string ProgramPath() {
  char exe[PATH_MAX];
  // readlink writes no closing NUL, so the length comes from n.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return {};
  return Utf8ToCp437Lossy(std::string_view(exe, static_cast<std::size_t>(n)));
}

std::string FindDataFile(std::string_view name, std::string_view program,
                         std::string_view source_data_dir) {
  if (auto here = FindExisting(name)) return *here;
  if (!program.empty()) {
    // A program at "/usr/bin/x" leads to "/usr/bin/../share/nimbo/".
    const std::string bin = SplitDirectory(program).directory;
    if (auto installed = FindExisting(bin + "../share/nimbo/" + std::string(name)))
      return *installed;
  }
  if (!source_data_dir.empty()) {
    if (auto source = FindExisting(std::string(source_data_dir) + "/" + std::string(name)))
      return *source;
  }
  return std::string(name);
}

bool RenameWithoutReplacing(std::string_view from, std::string_view to) {
  // On a file system that tells case apart, the kernel would not see "A.TXT" as a clash with
  // "a.txt"; this look does. It also refuses a rename that changes only the case of a name.
  if (FindExisting(to)) return false;
  const std::string source = OsPath(ResolvePath(from));
  const std::string target = OsPath(to);
  // The kernel refuses an existing target itself, so no file can appear between look and act.
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // Just these two numbers lead on to the link method; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a second link fails on an existing name as well.
  if (link(source.c_str(), target.c_str()) != 0) return false;
  return unlink(source.c_str()) == 0;
}

std::optional<std::int64_t> FileSize(std::string_view path) {
  struct stat info {};
  if (stat(OsPath(ResolvePath(path)).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(info.st_size);
}

std::optional<std::string> ReadFileHead(std::string_view path, std::size_t max) {
  int fd = -1;
  if (OpenDataFile(path, O_RDONLY, false, fd) != 0) return std::nullopt;
  std::string bytes(max, '\0');
  std::size_t got = 0;
  const bool read_whole = ReadAll(fd, bytes.data(), max, got);
  close(fd);
  if (!read_whole) return std::nullopt;
  // An empty file gives an empty string, not nullopt.
  bytes.resize(got);
  return bytes;
}

int LastReadError() { return last_read_error; }

std::string ReadErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "Die Datei gibt es nicht.";
    case EINVAL:
      return "Das ist keine gewöhnliche Datei."_cp;
    default:
      return SaveErrorText(error);
  }
}

bool IsDirectory(std::string_view path) {
  struct stat info {};
  return !path.empty() && stat(OsPath(SlashPath(path)).c_str(), &info) == 0 &&
         S_ISDIR(info.st_mode);
}

void SetExclusiveAccess(bool on) { exclusive_access = on; }

bool ExclusiveAccess() { return exclusive_access; }

LineReader::~LineReader() { Close(); }

int LineReader::Open(std::string_view path) {
  Close();
  error_ = 0;
  start_ = end_ = 0;
  buffer_.resize(1 << 16);
  return OpenDataFile(path, O_RDONLY, false, fd_);
}

bool LineReader::Fill() {
  // After an error nothing more is read until Open or Rewind clears it.
  if (fd_ < 0 || error_ != 0) return false;
  for (;;) {
    const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      last_read_error = errno;
      error_ = DosErrorFromErrno(errno, false);
    }
    start_ = 0;
    end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return n > 0;
  }
}

// Fill overwrites the buffer from its start, so it may run only when every byte in it has been
// used.
bool LineReader::AtEnd() { return start_ == end_ && !Fill(); }

// AssembleLine asks AtEnd before each byte, which refills the buffer in the middle of a line when
// needed. At the end of the file the result is an empty line and 0, so only AtEnd tells that from
// a blank line.
int LineReader::ReadLine(std::string& line, std::size_t max_length) {
  AssembleLine([this] { return !AtEnd(); }, [this] { return buffer_[start_++]; }, line, max_length);
  return error_;
}

int LineReader::Rewind() {
  if (fd_ < 0) return kFileNotOpen;
  // The file offset is already past the buffered bytes, so they must be dropped along with the
  // seek.
  start_ = end_ = 0;
  error_ = 0;
  if (lseek(fd_, 0, SEEK_SET) < 0) return DosErrorFromErrno(errno, false);
  return 0;
}

int LineReader::Close() {
  if (fd_ < 0) return kFileNotOpen;
  const int result = close(fd_) == 0 ? 0 : DosErrorFromErrno(errno, false);
  // Linux frees the descriptor even when close reports an error; a second close could hit another
  // file.
  fd_ = -1;
  return result;
}

LineWriter::~LineWriter() { file_.Abandon(); }

int LineWriter::Create(std::string_view path) {
  pending_.clear();
  error_ = 0;
  return file_.Create(path);
}

// A result of 0 may mean only that the line is buffered: a failed write shows at a later line or
// in Close.
int LineWriter::WriteLine(std::string_view line) {
  if (!file_.IsOpen()) return kFileNotOpen;
  pending_ += line;
  pending_ += "\r\n";
  return pending_.size() >= (1 << 16) ? Flush() : error_;
}

// The first error sticks until the next Create; later text is thrown away unwritten.
int LineWriter::Flush() {
  if (error_ == 0) error_ = file_.Write(pending_);
  pending_.clear();
  return error_;
}

int LineWriter::Close() {
  if (!file_.IsOpen()) return kFileNotOpen;
  // A line that failed spoils the whole file: the old one stays.
  if (Flush() != 0) {
    file_.Abandon();
    return error_;
  }
  return file_.Commit();
}

}  // namespace nimbo::platform
